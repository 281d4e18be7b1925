// The parameter form of the method input: fields per parameter type with their checks, the
// check-balance suffix, and the agreement drop-down.
#include "features/payment/input/payment_param_form_widget.h"

#include "core/day_boundaries.h"
#include "core/focus/focus_search.h"
#include "core/form_validator.h"
#include "core/input_formatters.h"
#include "core/time_source.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_date_form_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/global_phone_number_input_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace palvik {

namespace {

using ParamType = TenantPaymentMethodParameterTypeENUM;

bool sameParameters(const QList<PaymentMethodParameter> &a, const PaymentParamInputs &b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i].first)) return false;
    return true;
}

// The focus node of a built field.
QWidget *inputOf(QWidget *field) {
    if (auto *text = qobject_cast<GlobalTextFieldWidget *>(field)) return text->focusNode();
    if (auto *date = qobject_cast<GlobalDateFormFieldWidget *>(field)) return date->lineEdit();
    if (auto *phone = qobject_cast<GlobalPhoneNumberInputWidget *>(field)) return phone->lineEdit();
    return field;
}

constexpr int fadeMs = 300;

} // namespace

PaymentParamFormWidget::PaymentParamFormWidget(PaymentInputCubit &cubit, bool firstFieldAutofocus, QWidget *parent)
    : QWidget(parent), cubit_(cubit), column_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("PaymentParamFormWidget"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    rebuild(firstFieldAutofocus);
    cubit_.listen(this, [this](const PaymentInputState &previous, const PaymentInputState &current) {
        onState(previous, current);
    });
}

void PaymentParamFormWidget::onState(const PaymentInputState &, const PaymentInputState &current) {
    if (!sameParameters(built_, current.paramKeyInputs)) {
        // A required flag changed (the card's CVC rule): the fields are made anew, the focus kept.
        QWidget *focused = focusWidget();
        qsizetype at = -1;
        for (qsizetype i = 0; i < fields_.size(); ++i)
            if (focused && (fields_[i] == focused || fields_[i]->isAncestorOf(focused))) at = i;
        rebuild(false);
        if (at >= 0 && at < fields_.size()) inputOf(fields_[at])->setFocus(Qt::OtherFocusReason);
    } else {
        for (qsizetype i = 0; i < fields_.size(); ++i) {
            if (built_[i].type != ParamType::mobile) continue;
            const QString mobile = current.paramKeyInputs[i].second;
            auto *phone = qobject_cast<GlobalPhoneNumberInputWidget *>(fields_[i]);
            if (phone && mobile != mobileShown_ && mobile != phone->lastInternational()) {
                mobileShown_ = mobile;
                phone->setNumber(mobile, std::nullopt);
            }
        }
    }
    updateCheckBalance();
    if (current.hasGiftcard()) GlobalForm::validate(this);
}

void PaymentParamFormWidget::rebuild(bool autofocus) {
    while (QLayoutItem *item = column_->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    fields_.clear();
    built_.clear();
    const PaymentInputState &state = cubit_.state();
    for (qsizetype i = 0; i < state.paramKeyInputs.size(); ++i) {
        const PaymentMethodParameter &p = state.paramKeyInputs[i].first;
        built_ << p;
        QWidget *field = fieldFor(p, autofocus && i == 0);
        fields_ << field;
        column_->addWidget(field);
        if (!p.description.isEmpty()) {
            GlobalEditableNoteArgs note;
            note.note = p.description;
            column_->addWidget(new GlobalEditableNoteWidget(note));
        }
    }
    updateCheckBalance();
}

QWidget *PaymentParamFormWidget::fieldFor(const PaymentMethodParameter &parameter, bool autofocus) {
    const AppLocalizations &t = AppLocalizations::current();
    const PaymentInputState &state = cubit_.state();
    QPointer<PaymentParamFormWidget> self(this);
    const auto changed = [self, parameter](const QString &text) {
        if (self) startUnawaited(self->cubit_.onPaymentParameterChanged(parameter, text), self);
    };
    const auto next = [self](QWidget *from) {
        if (self && from) moveFocusInOrder(from, true);
    };
    const QString label = requiredFieldLabel(parameter.name, parameter.required).value_or(parameter.name);

    if (parameter.type == ParamType::date) {
        const DateTime today = startOfDate(TimeSource::current().now());
        GlobalDateFormFieldArgs args;
        args.label = label;
        args.invalidFormatText = t.invalidDate();
        args.outOfRangeText = t.invalidDate();
        args.firstDate = localMidnight(calendarDate(today).addDays(1));
        args.lastDate = localMidnight(calendarDate(today).addDays(365));
        args.initialDate = state.getInitialDateParamValue();
        args.autofocus = autofocus;
        auto *field = new GlobalDateFormFieldWidget(args);
        const QDate first = calendarDate(args.firstDate);
        const QDate last = calendarDate(args.lastDate);
        QPointer<GlobalDateFormFieldWidget> guard(field);
        field->setObjectName(QStringLiteral("PaymentParamDate"));
        // A date outside the limits is not taken.
        auto take = [changed, first, last](const std::optional<DateTime> &date) {
            if (!date) return;
            const QDate day = calendarDate(date->toLocal());
            if (day < first || day > last) return;
            changed(date->toLocal().toIso8601());
        };
        // The field's own callbacks are set once; re-wire through its text.
        QObject::connect(field->lineEdit(), &QLineEdit::textEdited, field, [take](const QString &text) {
            take(GlobalDateFormFieldWidget::parseDate(text));
        });
        QObject::connect(field->lineEdit(), &QLineEdit::returnPressed, field, [guard, next] {
            if (guard) next(guard->lineEdit());
        });
        return field;
    }
    if (parameter.type == ParamType::mobile) {
        GlobalPhoneNumberInputArgs args;
        args.phoneNumber = state.getInitialParamValue(parameter);
        mobileShown_ = args.phoneNumber.value_or(QString());
        args.label = label;
        args.hint = parameter.name;
        args.autofocus = autofocus;
        args.required = parameter.required;
        args.onChanged = changed;
        auto *field = new GlobalPhoneNumberInputWidget(args);
        QPointer<GlobalPhoneNumberInputWidget> guard(field);
        field->setObjectName(QStringLiteral("PaymentParamMobile"));
        return field;
    }

    GlobalTextFieldArgs args;
    args.label = label;
    args.hint = parameter.name;
    args.autofocus = autofocus;
    args.required = parameter.required;
    args.initialValue = state.getInitialParamValue(parameter);
    args.onChanged = changed;
    const bool digits = parameter.type == ParamType::integer || parameter.type == ParamType::modulus10 ||
                        parameter.type == ParamType::modulus11;
    if (digits) args.inputFormatters = {IntegerInputFormatter{}};
    if (parameter.type == ParamType::modulus10 && !state.paymentMethod.isGiftcardOrStoreCredit())
        args.validator = [](const QString &text) { return FormValidator::ensureValidModulus10(text); };
    if (parameter.type == ParamType::modulus11)
        args.validator = [](const QString &text) { return FormValidator::ensureValidModulus11(text); };
    const bool suffix = parameter.type == ParamType::text || parameter.type == ParamType::numeric ||
                        parameter.type == ParamType::unknown || parameter.type == ParamType::modulus10;
    if (suffix && parameter.isGiftcardNumberParameter()) {
        GlobalButtonTextArgs button;
        button.label = t.checkBalance();
        button.onPressed = [self] {
            if (self && self->cubit_.state().showCheckGiftcardBalanceButton())
                startUnawaited(self->cubit_.onCheckGiftcardBalance(), self);
        };
        button.compact = true;
        auto *check = new GlobalButtonText(button);
        check->setObjectName(QStringLiteral("PaymentCheckBalanceButton"));
        auto *effect = new QGraphicsOpacityEffect(check);
        check->setGraphicsEffect(effect);
        effect->setOpacity(0);
        checkBalance_ = check;
        args.suffixIcon = check;
    }
    auto *field = new GlobalTextFieldWidget(args);
    field->setObjectName(QStringLiteral("PaymentParam_") + parameter.key);
    QPointer<GlobalTextFieldWidget> guard(field);
    QObject::connect(field->lineEdit(), &QLineEdit::returnPressed, field, [guard, next] {
        if (guard) next(guard->focusNode());
    });
    return field;
}

void PaymentParamFormWidget::updateCheckBalance() {
    if (!checkBalance_) return;
    const bool shown = cubit_.state().showCheckGiftcardBalanceButton();
    checkBalance_->setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
    checkBalance_->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(checkBalance_->graphicsEffect());
    if (!effect || (effect->opacity() > 0.5) == shown) return;
    auto *fade = new QPropertyAnimation(effect, "opacity", checkBalance_);
    fade->setDuration(fadeMs);
    fade->setEndValue(shown ? 1.0 : 0.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

PaymentAgreementDropdownWidget::PaymentAgreementDropdownWidget(PaymentInputCubit &cubit, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PaymentAgreementDropdown"));
    const AppLocalizations &t = AppLocalizations::current();
    GlobalDropDownArgs<OrderPaymentMethodAgreement> args;
    args.items = cubit.state().paymentMethod.agreements;
    args.itemLabel = [](const OrderPaymentMethodAgreement &a) { return a.name; };
    args.value = cubit.state().selectedAgreement;
    args.label = requiredFieldLabel(t.paymentAgreement()).value_or(t.paymentAgreement());
    args.searchHintText = t.search();
    args.showSearch = true;
    args.variant = DropdownVariant::outlined;
    // No empty entry; the view leaves this control out of its validation, so the hand-over is
    // not stopped without a choice.
    args.isRequired = true;
    QPointer<PaymentInputCubit> holder(&cubit);
    QPointer<PaymentAgreementDropdownWidget> self(this);
    args.onChanged = [holder, self](const std::optional<OrderPaymentMethodAgreement> &agreement) {
        if (holder) holder->onAgreementSelected(agreement);
        if (self && agreement) self->justChosen_ = true;
    };
    dropdown_ = new GlobalDropDownButtonWidget<OrderPaymentMethodAgreement>(args);
    dropdown_->installEventFilter(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(dropdown_);
}

bool PaymentAgreementDropdownWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == dropdown_ && event->type() == QEvent::FocusIn && justChosen_) {
        justChosen_ = false;
        moveFocusInOrder(dropdown_, true);
    }
    if (watched == dropdown_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
            !dropdown_->isMenuOpen()) {
            moveFocusInOrder(dropdown_, key->key() == Qt::Key_Down);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace palvik
