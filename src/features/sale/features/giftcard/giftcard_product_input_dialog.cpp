// The gift card product dialog.
#include "features/sale/features/giftcard/giftcard_product_input_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/api_number_helpers.h"
#include "core/color_theme.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/text_theme.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "data/models/product/store_product.h"
#include "data/repository/repositories.h"
#include "features/sale/features/giftcard/giftcard_create_cubit.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int dialogWidth = 450;
constexpr int spacing = 12;

GlobalDialogArgs giftcardFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().giftcard();
    frame.width = dialogWidth;
    frame.child = new QWidget;
    return frame;
}

QLabel *switchLabel(const QString &text) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

std::optional<QString> numberCheck(const QString &text) { return FormValidator::ensureNumber(text); }

} // namespace

GiftcardProductInputDialog::GiftcardProductInputDialog(GiftcardCreateCubit *cubit, bool openedAsReturn,
                                                       bool allowCredit, QWidget *parent)
    : GlobalDialog(giftcardFrame(), parent), cubit_(cubit), openedAsReturn_(openedAsReturn),
      allowCredit_(allowCredit) {
    setObjectName(QStringLiteral("GiftcardProductInputDialog"));
    cubit_->setParent(this);
    const AppLocalizations &l10n = AppLocalizations::current();
    const ColorTheme &colors = currentColorTheme();
    const TextTheme text = getTextTheme(colors, TextStyle{}, colors.setting);
    QPointer<GiftcardProductInputDialog> self(this);
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);

    GlobalAmountTextFieldArgs amount;
    amount.label = l10n.amount();
    amount.required = true;
    amount.autofocus = !cubit_->state().isReturn;
    amount.allowDecimal = false;
    amount.allowZero = false;
    amount.allowNegative = false;
    amount.textInputAction = TextInputAction::next;
    amount.onSubmitted = [self](const QString &) {
        if (!self) return;
        if (self->cubit_->state().showCardNumberInput()) self->focusLater(self->cardNumber_->focusNode());
        else self->submit();
    };
    amount_ = new GlobalAmountTextFieldWidget(std::move(amount));
    amount_->setObjectName(QStringLiteral("giftcardAmountField"));
    column->addWidget(amount_);

    switches_ = new QWidget;
    auto *switchColumn = new QVBoxLayout(switches_);
    switchColumn->setContentsMargins(0, 0, 0, 0);
    switchColumn->setSpacing(spacing);
    column->addWidget(switches_);

    GlobalTextFieldArgs number;
    number.label = l10n.giftcardNumber();
    number.required = true;
    number.requiredErrorText = l10n.fieldIsRequired();
    number.validator = numberCheck;
    number.autofocus = cubit_->state().isReturn;
    number.onSubmitted = [self](const QString &) {
        if (!self) return;
        if (self->cubit_->state().showCvcInput()) self->focusLater(self->cvc_->focusNode());
        else self->moveFocus(1);
    };
    cardNumber_ = new GlobalTextFieldWidget(std::move(number));
    cardNumber_->setObjectName(QStringLiteral("giftcardNumberField"));
    column->addWidget(cardNumber_);

    GlobalTextFieldArgs cvc;
    cvc.label = l10n.cvc();
    cvc.required = true;
    cvc.requiredErrorText = l10n.fieldIsRequired();
    cvc.validator = numberCheck;
    cvc.onSubmitted = [self](const QString &) {
        if (self) self->moveFocus(1);
    };
    cvc_ = new GlobalTextFieldWidget(std::move(cvc));
    cvc_->setObjectName(QStringLiteral("giftcardCvcField"));
    column->addWidget(cvc_);

    errorView_ = new QWidget;
    errorView_->setObjectName(QStringLiteral("giftcardErrorView"));
    auto *errorColumn = new QVBoxLayout(errorView_);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    auto *errorTitle = new QLabel(l10n.invalidGiftcardNumber());
    errorTitle->setTextFormat(Qt::PlainText);
    errorTitle->setWordWrap(true);
    errorTitle->setFont(text.titleSmall.toFont());
    errorText_ = new QLabel;
    errorText_->setTextFormat(Qt::PlainText);
    errorText_->setWordWrap(true);
    errorText_->setFont(text.bodyMedium.toFont());
    for (QLabel *label : {errorTitle, errorText_}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colors.error);
        label->setPalette(p);
        errorColumn->addWidget(label);
    }
    column->addWidget(errorView_);

    confirm_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.expandWidth = true});
    confirm_->setObjectName(QStringLiteral("giftcardConfirmButton"));
    column->addWidget(confirm_);

    KeyRouter &router = KeyRouter::instance();
    for (const ShortcutConfig &binding :
         {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        router.bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });
    router.bindAction(this, KeyCombination(Qt::Key_Up), [self] {
        if (self) self->moveFocus(-1);
    });
    router.bindAction(this, KeyCombination(Qt::Key_Down), [self] {
        if (self) self->moveFocus(1);
    });

    cubit_->listen(this, [this](const GiftcardCreateState &previous, const GiftcardCreateState &current) {
        if (previous.useExistingCardNumber != current.useExistingCardNumber ||
            previous.isReturn != current.isReturn)
            rebuildSwitches(current);
        onState(current);
    });
    rebuildSwitches(cubit_->state());
    onState(cubit_->state());
}

GiftcardProductInputDialog::~GiftcardProductInputDialog() { cubit_->close(); }

void GiftcardProductInputDialog::rebuildSwitches(const GiftcardCreateState &state) {
    const AppLocalizations &l10n = AppLocalizations::current();
    QLayout *layout = switches_->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    existingSwitch_ = nullptr;
    returnSwitch_ = nullptr;
    QPointer<GiftcardProductInputDialog> self(this);
    if (!state.isPayex) {
        existingSwitch_ = new GlobalTouchSwitchWidget(
            {.onChanged = [self](bool value) { if (self) self->setExistingCard(value); },
             .value = state.useExistingCardNumber,
             .label = switchLabel(l10n.createGiftCardDialogUseExistingCardNumberSwitch())});
        existingSwitch_->setObjectName(QStringLiteral("giftcardExistingCardSwitch"));
        layout->addWidget(existingSwitch_);
    }
    if (!openedAsReturn_ && allowCredit_) {
        returnSwitch_ = new GlobalTouchSwitchWidget(
            {.onChanged = [self](bool value) { if (self) self->setReturn(value); },
             .value = state.isReturn,
             .label = switchLabel(l10n.createGiftCardDialogReturnSwitch())});
        returnSwitch_->setObjectName(QStringLiteral("giftcardReturnSwitch"));
        layout->addWidget(returnSwitch_);
    }
    switches_->setVisible(existingSwitch_ || returnSwitch_);
}

void GiftcardProductInputDialog::setExistingCard(bool value) {
    if (cubit_->state().giftcardDetails.isInProgress()) return;
    cubit_->onUseExistingCardNumberChanged(value);
    if (value) {
        focusLater(cardNumber_->focusNode());
        return;
    }
    cardNumber_->setText(QString());
    cvc_->setText(QString());
    focusLater(amount_->focusNode());
}

void GiftcardProductInputDialog::setReturn(bool value) {
    if (cubit_->state().giftcardDetails.isInProgress()) return;
    cubit_->onReturnChanged(value);
    if (value) {
        focusLater(cardNumber_->focusNode());
        return;
    }
    amount_->setText(QString());
    cardNumber_->setText(QString());
    cvc_->setText(QString());
    focusLater(amount_->focusNode());
}

void GiftcardProductInputDialog::onState(const GiftcardCreateState &state) {
    const bool checking = state.giftcardDetails.isInProgress();
    amount_->setVisible(!state.isReturn);
    cardNumber_->setVisible(state.showCardNumberInput());
    cvc_->setVisible(state.showCvcInput());
    // What is being checked must stay what goes on the line.
    for (GlobalTextFieldWidget *field : {static_cast<GlobalTextFieldWidget *>(amount_), cardNumber_, cvc_})
        field->setReadOnly(checking);
    errorView_->setVisible(state.giftcardDetails.isError());
    errorText_->setText(state.giftcardDetails.error.value_or(QString()));
    confirm_->setWorking(checking);
    if (Route *r = route()) r->relayout();
    if (state.giftcardDetails.isComplete() && checked_) {
        const GiftcardProductInputResult result = *checked_;
        if (Route *r = route()) r->pop(result);
    }
    if (!checking) checked_.reset();
}

GiftcardProductInputResult GiftcardProductInputDialog::currentInput() const {
    const GiftcardCreateState &state = cubit_->state();
    GiftcardProductInputResult result;
    result.amount = amount_->text().trimmed().isEmpty() ? 0 : parseStringToApiDecimalValue(amount_->text());
    result.isReturn = state.isReturn;
    result.cardNumber = state.showCardNumberInput() ? cardNumber_->text() : QString();
    if (state.showCvcInput() && !cvc_->text().isEmpty()) result.cvc = cvc_->text();
    return result;
}

void GiftcardProductInputDialog::submit() {
    const GiftcardCreateState &state = cubit_->state();
    if (state.giftcardDetails.isInProgress()) return;
    bool valid = true;
    for (GlobalTextFieldWidget *field : {static_cast<GlobalTextFieldWidget *>(amount_), cardNumber_, cvc_})
        if (!field->isHidden()) valid = field->validate() && valid;
    if (!valid) {
        focusLater(state.isReturn ? cardNumber_->focusNode() : amount_->focusNode());
        return;
    }
    const GiftcardProductInputResult input = currentInput();
    if (!state.showCardNumberInput()) {
        if (Route *r = route()) r->pop(input);
        return;
    }
    checked_ = input;
    const std::optional<ExtendedGiftcardExtensionCodeENUM> code =
        state.isPayex ? std::optional(ExtendedGiftcardExtensionCodeENUM::payexGiftcard) : std::nullopt;
    cubit_->onGetGiftCardDetails(input.cvc, code, input.cardNumber);
}

QList<QWidget *> GiftcardProductInputDialog::controls() const {
    QList<QWidget *> out;
    if (!amount_->isHidden()) out << amount_->focusNode();
    if (existingSwitch_) out << existingSwitch_;
    if (returnSwitch_) out << returnSwitch_;
    if (!cardNumber_->isHidden()) out << cardNumber_->focusNode();
    if (!cvc_->isHidden()) out << cvc_->focusNode();
    out << confirm_;
    return out;
}

void GiftcardProductInputDialog::moveFocus(int step) {
    const QList<QWidget *> list = controls();
    qsizetype at = -1;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i] == focusWidget() || list[i]->isAncestorOf(focusWidget())) at = i;
    const qsizetype next = at < 0 ? 0 : std::clamp<qsizetype>(at + step, 0, list.size() - 1);
    list[next]->setFocus(Qt::OtherFocusReason);
}

void GiftcardProductInputDialog::focusLater(QWidget *target) {
    QPointer<QWidget> guard(target);
    QMetaObject::invokeMethod(
        this,
        [guard] {
            if (guard) guard->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

QCoro::Task<std::optional<GiftcardProductInputResult>> GiftcardProductInputDialog::open(QWidget *from, bool isReturn,
                                                                                        StoreProduct product) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    auto *cubit = new GiftcardCreateCubit(scope->repositories().giftcardRepository(), scope->deviceManager(),
                                          product.isPayexGiftcard(), isReturn);
    auto *dialog = new GiftcardProductInputDialog(cubit, isReturn, product.allowCredit);
    co_return co_await GlobalDialog::open<GiftcardProductInputResult>(from, dialog,
                                                                      QStringLiteral("GiftcardProductInputDialog"));
}

} // namespace palvik
