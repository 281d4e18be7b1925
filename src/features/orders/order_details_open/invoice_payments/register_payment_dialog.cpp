// The register payment dialog.
#include "features/orders/order_details_open/invoice_payments/register_payment_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "app/device_manager.h"
#include "core/api_number_helpers.h"
#include "core/app_exception.h"
#include "core/banners/global_banner.h"
#include "core/keys/key_router.h"
#include "core/price.h"
#include "core/text_theme.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_form_field_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/orders/order_details_open/invoice_payments/register_payment_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"
#include "shortcuts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr QRgb outstandingRed = 0xFFD5110F;

GlobalDialogArgs registerFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().registerPayment();
    frame.child = new QWidget;
    return frame;
}

QString money(qint64 hundredths) { return toPrice(hundredths).displayable(); }

QWidget *keyValue(const QString &objectName, const QString &label, const QString &value, const TextStyle &style) {
    auto *row = new GlobalKeyValueWidget(label, value, style);
    row->setObjectName(objectName);
    return row;
}

} // namespace

RegisterPaymentDialog::RegisterPaymentDialog(OrderRepository &orderRepository, DeviceManager &device, Order order,
                                             Settlement settlement, QWidget *parent)
    : GlobalDialog(registerFrame(), parent), currencyCode_(device.currencyCode()) {
    setObjectName(QString::fromLatin1(routeName));
    const AppLocalizations &t = AppLocalizations::current();
    cubit_ = new RegisterPaymentCubit(std::move(order), std::move(settlement), orderRepository, device, this);
    const RegisterPaymentState &state = cubit_->state();
    const Settlement &s = state.settlement;
    QPointer<RegisterPaymentDialog> self(this);

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    const TextStyle body = currentTextTheme().bodyMedium;
    auto *facts = new QVBoxLayout;
    facts->setSpacing(4);
    QString orderText = state.order.orderNumber;
    if (!state.order.voucherNumber.isEmpty()) orderText += QStringLiteral(" (") + state.order.voucherNumber + u')';
    facts->addWidget(keyValue(QStringLiteral("registerPaymentOrder"), t.order(), orderText, body.withWeight(600)));
    facts->addWidget(keyValue(QStringLiteral("registerPaymentInvoiceAmount"), t.invoiceAmount(), money(s.amount), body));
    facts->addWidget(keyValue(QStringLiteral("registerPaymentPaidIn"), t.paidIn(), money(s.paymentAmount), body));
    facts->addWidget(keyValue(QStringLiteral("registerPaymentOutstanding"), t.outstanding(), money(s.balanceAmount()),
                              body.withColor(QColor(outstandingRed))));
    column->addLayout(facts);
    column->addWidget(new GlobalHDividerWidget);

    auto *fieldsRow = new QWidget;
    auto *fields = new QHBoxLayout(fieldsRow);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(20);
    GlobalAmountTextFieldArgs amount;
    amount.autofocus = true;
    amount.initialValue = toPrice(state.amount).displayableRaw();
    amount.label = t.amount();
    amount.suffixText = currencyCode_;
    amount.textAlign = Qt::AlignCenter;
    amount.required = true;
    amount.allowDecimal = true;
    amount.allowNegative = false;
    amount.allowZero = false;
    amount.selectAllOnFocus = true;
    // The amount is read from the field's text only: a text that does not parse counts as 0.
    amount.onChanged = [self](const QString &text) {
        if (self) self->cubit_->onAmountChanged(parseStringToApiDecimalValueOrNull(text).value_or(0));
    };
    amount.onSubmitted = [self](const QString &) {
        if (self) self->submit();
    };
    amount_ = new GlobalAmountTextFieldWidget(std::move(amount));
    amount_->setObjectName(QStringLiteral("registerPaymentAmount"));
    fields->addWidget(amount_, 1);

    const DateTime earliest = startOfLocalDay(s.createdAt);
    GlobalDateFormFieldArgs date;
    date.label = t.paid();
    date.invalidFormatText = t.invalidDate();
    date.outOfRangeText = t.dateCanEarliestBe(GlobalDateFormFieldWidget::textOf(earliest));
    date.firstDate = earliest;
    date.lastDate = DateTime::fromFields({9999, 12, 31}, false).value_or(earliest);
    date.initialDate = state.paidAt;
    date.required = false;
    date.onDateChanged = [self](const std::optional<DateTime> &day) {
        if (!self) return;
        // A half-typed date keeps the last complete one; only an empty field means none.
        if (day) self->cubit_->onPaidAtDateChanged(day);
        else if (self->paidAt_ && self->paidAt_->lineEdit()->text().trimmed().isEmpty())
            self->cubit_->onPaidAtDateChanged(std::nullopt);
    };
    paidAt_ = new GlobalDateFormFieldWidget(std::move(date));
    paidAt_->setObjectName(QStringLiteral("registerPaymentPaidAt"));
    fields->addWidget(paidAt_, 1);

    GlobalTextFieldArgs reference;
    reference.label = t.externalReference();
    reference.onChanged = [self](const QString &text) {
        if (self) self->cubit_->onExternalReferenceChanged(text);
    };
    reference.onSubmitted = [self](const QString &) {
        if (self) self->submit();
    };
    reference_ = new GlobalTextFieldWidget(std::move(reference));
    reference_->setObjectName(QStringLiteral("registerPaymentReference"));

    submit_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.expandWidth = true}, t.registerr());
    submit_->setObjectName(QStringLiteral("registerPaymentSubmit"));

    auto *form = new GlobalKeyboardTraversalListWidget(
        {fieldsRow, reference_, submit_},
        {.gap = 20, .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    column->addWidget(form);

    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });

    cubit_->listen(this, [self](const RegisterPaymentState &previous, const RegisterPaymentState &current) {
        if (self) self->onState(previous, current);
    });
    onState(cubit_->state(), cubit_->state());
}

RegisterPaymentDialog::~RegisterPaymentDialog() { cubit_->close(); }

void RegisterPaymentDialog::submit() {
    const RegisterPaymentState &state = cubit_->state();
    if (state.registerPaymentState.isInProgress()) return;
    if (!GlobalForm::validate(body()) || cubit_->state().amount <= 0) return;
    startUnawaited(cubit_->onSubmitted(), this);
}

void RegisterPaymentDialog::onState(const RegisterPaymentState &previous, const RegisterPaymentState &current) {
    const AsyncState<SettlementPayment> &now = current.registerPaymentState;
    submit_->setButtonDisabled(current.amount <= 0);
    submit_->setWorking(now.isInProgress());
    if (previous.registerPaymentState.status == now.status) return;
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this))
        now.isInProgress() ? overlay->show() : overlay->hide();
    if (now.isError()) {
        const QString text = now.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    } else if (now.isComplete() && now.data) {
        const SettlementPayment payment = *now.data;
        GlobalBanner::showSuccessBanner(AppLocalizations::current().orderPaymentRegistrationSuccessBannerText(
            money(payment.amount), currencyCode_));
        if (Route *r = route(); r && r->isPending()) r->pop(std::any(payment));
    }
}

QCoro::Task<std::optional<SettlementPayment>> RegisterPaymentDialog::open(QWidget *from, Order order,
                                                                         Settlement settlement) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto *dialog = new RegisterPaymentDialog(scope->repositories().orderRepository(), scope->deviceManager(),
                                             std::move(order), std::move(settlement));
    co_return co_await GlobalDialog::open<SettlementPayment>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
