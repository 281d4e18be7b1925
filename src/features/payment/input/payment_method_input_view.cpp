// The method input step: its sections fixed from the first state, the amount field's checks and
// Enter, the lookup's overlay and banner, and the hand-over to the payment flow.
#include "features/payment/input/payment_method_input_view.h"

#include "api/device_context.h"
#include "app/device_manager.h"
#include "core/api_number_helpers.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/focus/focus_search.h"
#include "core/form_validator.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_dialog_footer_widget.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/payment/input/payment_foreign_cash_input_widget.h"
#include "features/payment/input/payment_param_form_widget.h"
#include "features/payment/input/payment_remaining_and_giftcard_details.h"
#include "features/payment/order_payment_cubit.h"
#include "features/payment/payment_dialog.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace palvik {

namespace {

std::function<QList<CurrencyDenomination>()> &denominationsReader() {
    static std::function<QList<CurrencyDenomination>()> reader;
    return reader;
}

QList<CurrencyDenomination> deviceDenominations() {
    if (const auto &reader = denominationsReader()) return reader();
    try {
        return DeviceManager::instance().deviceInfo().currencyDenominations;
    } catch (...) {
        return {};
    }
}

std::optional<QString> deviceCurrency() {
    try {
        if (const DeviceContext *device = DeviceContext::current()) return device->currencyCode();
    } catch (...) {
    }
    return std::nullopt;
}

bool canEdit(const PaymentInputState &state) {
    return state.paymentMethod.canEditAmount() && !state.fixedAmountToSettle;
}

// The amount checks that follow the live state: the sign and the maximum.
AmountValidation amountOptions(const PaymentInputState &state, bool withMax) {
    AmountValidation options;
    options.required = true;
    options.allowDecimal = !state.paymentMethod.useRounding;
    options.allowZero = state.grandTotal() == 0;
    const bool negative = state.remainingAmountToSettle() < 0;
    options.allowNegative = negative;
    options.forceNegative = negative;
    options.allowPercentageCharacter = true;
    if (withMax && state.hasMaxAmountToSettle()) options.maxAmount = double(state.maxRemainingAmountToSettle()) / 100.0;
    return options;
}

} // namespace

PaymentAmountInputWidget::PaymentAmountInputWidget(PaymentInputCubit &cubit, bool autofocus, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("PaymentAmountInput"));
    const PaymentInputState &state = cubit_.state();
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    enabled_ = canEdit(state);
    readOnly_ = state.grandTotal() == 0;
    prefilled_ = Price::fromInt(state.initialAmountToSettleValue()).displayableRaw();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (state.isLoyaltyPointsPayment()) {
        const QString label = state.remainingAmountToSettle() < 0 ? t.loyaltyPointsAmountUsedOnThisOrder()
                                                                  : t.loyaltyPointsBalance();
        RichTextBuilder line;
        line.spans = {SimpleRichTextX::normal(label + QStringLiteral(": ")),
                      SimpleRichTextX::semiBold(
                          formatDisplayNumber(double(state.paymentData.loyaltyPointsBalanceOnOrder) / 100.0))};
        line.style = text.bodyLarge;
        loyalty_ = line.build();
        loyalty_->setObjectName(QStringLiteral("PaymentLoyaltyLine"));
        column->addWidget(loyalty_);
    }

    const std::optional<QString> currency = deviceCurrency();
    AmountValidation fixed = amountOptions(state, false);
    GlobalAmountTextFieldArgs args;
    args.autofocus = autofocus && enabled_;
    args.initialValue = prefilled_;
    args.decoration = InputDecoration{.hint = t.amount(), .prefixText = currency, .suffixText = currency};
    args.textAlign = Qt::AlignCenter;
    args.enabled = enabled_;
    args.readOnly = readOnly_;
    args.required = true;
    args.allowDecimal = fixed.allowDecimal;
    args.allowZero = fixed.allowZero;
    args.allowNegative = fixed.allowNegative;
    args.forceNegative = fixed.forceNegative;
    args.allowPercentageCharacter = true;
    args.autovalidateMode = AutovalidateMode::onUserInteraction;
    QPointer<PaymentAmountInputWidget> self(this);
    args.validator = [self](const QString &value) -> std::optional<QString> {
        return self ? self->validateLive(value) : std::nullopt;
    };
    args.onChanged = [self](const QString &value) {
        if (self) self->cubit_.onAmountInputChanged(value);
    };
    args.onSubmitted = [self](const QString &value) {
        if (self) self->onEnter(value);
    };
    field_ = new GlobalAmountTextFieldWidget(args);
    field_->setObjectName(QStringLiteral("PaymentAmountField"));
    if (!enabled_) field_->focusNode()->setFocusPolicy(Qt::NoFocus);
    field_->focusNode()->installEventFilter(this);
    column->addWidget(field_);

    RichTextBuilder helper;
    helper.spans = {SimpleRichTextX::normal(t.paymentMethodAmountInputHelperTextPart1()),
                    SimpleRichTextX::semiBold(QStringLiteral(" ENTER ")),
                    SimpleRichTextX::normal(t.paymentMethodAmountInputHelperTextPart3())};
    helper.style = text.bodySmall;
    helper_ = helper.build();
    helper_->setObjectName(QStringLiteral("PaymentAmountHelper"));
    helper_->setVisible(false);
    column->addWidget(helper_);

    if (state.paymentMethod.isCash() && state.grandTotal() > 0) {
        denominations_ = new PaymentCashDenominationsWidget(deviceDenominations(), [self](qint64 denomination) {
            if (self) self->onDenomination(denomination);
        });
        column->addWidget(denominations_);
    }
}

std::optional<QString> PaymentAmountInputWidget::validateLive(const QString &text) const {
    const PaymentInputState &state = cubit_.state();
    if (std::optional<QString> error = FormValidator::ensureAmount(text, amountOptions(state, true))) return error;
    return FormValidator::ensurePaymentAmount(text, state.paymentMethod.isCash());
}

bool PaymentAmountInputWidget::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        helper_->setVisible(event->type() == QEvent::FocusIn);
    return QWidget::eventFilter(watched, event);
}

void PaymentAmountInputWidget::setPrefilled(const QString &text) {
    prefilled_ = text;
    field_->setText(text);
}

void PaymentAmountInputWidget::onEnter(const QString &value) {
    if (!enabled_ || readOnly_) return;
    if (value.trimmed().endsWith(u'%')) {
        const std::optional<QString> amount =
            percentageInputToAmountString(value.trimmed(), cubit_.state().remainingAmountToSettle(),
                                          cubit_.state().paymentMethod.useRounding);
        if (!amount) return;
        field_->setText(*amount);
        cubit_.onAmountInputChanged(*amount);
        field_->validate();
        return;
    }
    moveFocusInOrder(field_->focusNode(), true);
}

void PaymentAmountInputWidget::onDenomination(qint64 denomination) {
    if (!enabled_ || readOnly_) return;
    QString next;
    if (field_->text() == prefilled_) {
        next = Price::fromInt(denomination).displayableRaw();
    } else {
        qint64 current = 0;
        try {
            current = parseStringToApiDecimalValue(field_->text());
        } catch (...) {
        }
        next = Price::fromInt(current + denomination).displayableRaw();
    }
    field_->setText(next);
    cubit_.onAmountInputChanged(next);
}

void PaymentMethodInputView::setDenominationsReader(std::function<QList<CurrencyDenomination>()> reader) {
    denominationsReader() = std::move(reader);
}

PaymentMethodInputView::PaymentMethodInputView(OrderPaymentMethod paymentMethod,
                                               std::optional<qint64> fixedAmountToSettle,
                                               const PaymentFlowViewContext &context, QWidget *parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("PaymentMethodInputView"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *dialog = qobject_cast<PaymentDialog *>(context.dialog);
    Q_ASSERT(dialog);
    Repositories &repositories = dialog->repositories();
    cubit_ = new PaymentInputCubit(repositories.configRepository(), repositories.currencyRepository(),
                                   repositories.giftcardRepository(), fixedAmountToSettle, std::move(paymentMethod),
                                   context.flow.session(), this);
    const PaymentInputState first = cubit_->state();
    const OrderPaymentMethod &method = first.paymentMethod;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    header_ = new PaymentRemainingAndGiftcardDetails(method);
    outer->addWidget(header_);

    auto *body = new QWidget;
    QVBoxLayout *column = addPaymentScrollingColumn(body, 16);
    GlobalKeyboardTraversalConfig keys;
    keys.handleArrowDown = true;
    keys.handleArrowUp = true;
    outer->addWidget(new GlobalKeyboardTraversalWidget(body, keys), 1);

    if (method.paymentCode == PaymentMethodCodeENUM::invoice && !first.customerInternalNote.isEmpty()) {
        GlobalEditableNoteArgs note;
        note.note = first.customerInternalNote;
        note.isInternal = true;
        note_ = new GlobalEditableNoteWidget(note);
        column->addWidget(note_);
    }
    const bool agreement = first.showAgreementInput();
    const bool params = first.showPaymentMethodParametersInput();
    if (agreement) {
        agreement_ = new PaymentAgreementDropdownWidget(*cubit_);
        column->addWidget(agreement_);
    }
    if (params) {
        form_ = new PaymentParamFormWidget(*cubit_, !agreement);
        column->addWidget(form_);
    }
    QPointer<PaymentMethodInputView> self(this);
    if (method.isForeignCash()) {
        foreignCash_ = new PaymentForeignCashInputWidget(
            *cubit_, [self] { if (self) self->cancel(); },
            [self] {
                if (self && self->payButton()) self->payButton()->setFocus(Qt::OtherFocusReason);
            });
        column->addWidget(foreignCash_);
    } else {
        amount_ = new PaymentAmountInputWidget(*cubit_, !agreement && !params);
        column->addWidget(amount_);
    }
    column->addStretch();

    GlobalDialogFooterButtonArgs pay;
    // With nothing to type, the pay button holds the focus so that the keys reach this step.
    pay.autofocus = amount_ && !agreement && !params && !canEdit(first);
    pay.onPressed = [self] {
        if (self) self->submit();
    };
    GlobalDialogFooterButtonArgs cancelButton;
    cancelButton.label = t.cancel();
    cancelButton.onPressed = [self] {
        if (self) self->cancel();
    };
    footer_ = new GlobalDialogFooterWidget(pay, cancelButton);
    outer->addWidget(footer_);
    context_.footerFocus.primaryButton = footer_->mainButton();
    context_.footerFocus.secondaryButton = footer_->secondaryButton();

    new GlobalFormShortcuts(this, {.submit = [self] { if (self) self->submit(); },
                                   .close = [self] { if (self) self->cancel(); }});
    onState(first, first);
    cubit_->listen(this, [this](const PaymentInputState &previous, const PaymentInputState &current) {
        onState(previous, current);
    });
}

PaymentMethodInputView::~PaymentMethodInputView() {
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
        overlay && cubit_->state().giftcardDetails.isInProgress())
        overlay->hide();
    cubit_->close();
}

GlobalButtonBody *PaymentMethodInputView::payButton() const { return footer_ ? footer_->mainButton() : nullptr; }
GlobalButtonBody *PaymentMethodInputView::cancelButton() const {
    return footer_ ? footer_->secondaryButton() : nullptr;
}

void PaymentMethodInputView::onState(const PaymentInputState &previous, const PaymentInputState &current) {
    const AppLocalizations &t = AppLocalizations::current();
    header_->update(context_.payment.state().paymentData ? context_.payment.state().paymentData->customer
                                                         : current.paymentData.customer,
                    current.giftcardDetails.data, current.remainingAmountToSettle());
    QString label = t.pay();
    if (current.paymentData.options.type == PaymentTypeENUM::prePayment) label = t.prePay();
    else if (current.amountToSettle < 0) label = t.refundAsVerb();
    payButton()->setLabel(label);
    payButton()->setButtonDisabled(!current.canSubmit());

    const AsyncStatus was = previous.giftcardDetails.status;
    const AsyncStatus now = current.giftcardDetails.status;
    if (was == now) return;
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
    if (now == AsyncStatus::inProgress) {
        if (overlay) overlay->show();
        return;
    }
    if (overlay && was == AsyncStatus::inProgress) overlay->hide();
    if (now == AsyncStatus::error) GlobalBanner::showErrorBanner(current.giftcardDetails.error.value_or(QString()));
    if (now == AsyncStatus::complete && was == AsyncStatus::inProgress && amount_)
        amount_->setPrefilled(Price::fromInt(current.initialAmountToSettleValue()).displayableRaw());
}

void PaymentMethodInputView::submit() {
    const PaymentInputState &state = cubit_->state();
    if (!state.canSubmit() || (payButton() && payButton()->isButtonDisabled())) return;
    if (state.paymentMethod.isForeignCash()) {
        // The code goes in the method's first parameter; without one the settlement names no currency.
        if (state.amountToSettle <= 0 || state.paramKeyInputs.isEmpty() ||
            state.paramKeyInputs.first().second.isEmpty())
            return;
        ForeignCashCurrencyRow *row = foreignCash_ ? foreignCash_->selectedRow() : nullptr;
        if (!row || !row->hasRate() || !row->field()->validate()) return;
    }
    bool valid = true;
    if (form_ && !GlobalForm::validate(form_)) valid = false;
    if (amount_ && amount_->canEditAmount() && !amount_->field()->validate()) valid = false;
    if (!valid) return;
    PaymentInputArgs args;
    args.params = state.params();
    args.amountToSettle = state.amountToSettle;
    if (state.selectedAgreement) args.tenantPaymentMethodAgreementUid = state.selectedAgreement->tenantPaymentMethodAgreementUid;
    context_.flow.onValidPaymentMethodInputSubmitted(std::move(args), state.paymentMethod);
}

void PaymentMethodInputView::cancel() { context_.flow.onCancelPaymentMethodInput(); }

} // namespace palvik
