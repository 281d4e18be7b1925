// The settlement details and the settlement completed step with its done countdown.
#include "features/payment/payment_flow_settlement_completed_view.h"

#include "api/device_context.h"
#include "app/device_manager.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/text_theme.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_divider_widget.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_payment_method_logo_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "features/orders/order_services.h"
#include "features/sale/sale_services.h"
#include "features/sale/start_unawaited.h"
#include "features/till/till_services.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"
#include "shortcuts.h"

#include <QTimer>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

QWidget *amountRow(const QString &text, qint64 amount, const QString &color) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *badge = plainLabel(QStringLiteral("\u2713"), currentTextTheme().titleMedium);
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 20px;").arg(color));
    layout->addWidget(badge);
    layout->addStretch();
    auto *column = new QVBoxLayout;
    QLabel *label = plainLabel(text, currentTextTheme().bodyMedium);
    label->setAlignment(Qt::AlignRight);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    column->addWidget(label);
    QString currency;
    try {
        currency = requireDeviceContext().currencyCode();
    } catch (...) {
    }
    QLabel *value = plainLabel((currency.isEmpty() ? QString() : currency + u' ') + Price::fromInt(amount).displayable(),
                               currentTextTheme().titleMedium);
    value->setAlignment(Qt::AlignRight);
    value->setStyleSheet(QStringLiteral("font-weight: 600;"));
    column->addWidget(value);
    layout->addLayout(column);
    return row;
}

bool hasCompleteInvoice(const PaymentData &data) { return data.order && data.order->hasInvoiceSettlement(); }

// The success views' follow-up actions: 260 wide, at the left, with their key's hint.
GlobalButtonSecondary *actionButton(const QString &label, std::function<void()> onPressed, const ShortcutConfig &hint,
                                    const QString &name, bool disabled = false) {
    GlobalButtonArgs named;
    named.fixedWidth = 260;
    named.leftAligned = true;
    named.disabled = disabled;
    GlobalButtonSecondary *button = GlobalButtonSecondary::withShortcutHint(label, std::move(onPressed), hint, named);
    button->setObjectName(name);
    return button;
}

} // namespace

QString SettlementDetails::settlementText(const Settlement &settlement, const PaymentData &data) {
    const AppLocalizations &t = AppLocalizations::current();
    if (data.options.type == PaymentTypeENUM::prePayment) return t.prePaid();
    if (settlement.amount < 0) return t.refunded();
    if (data.options.settlement) return t.incomingPayment();
    if (hasCompleteInvoice(data)) return t.invoiced();
    return t.paid();
}

QString SettlementDetails::completionTitle(bool isComplete, const PaymentData &data) {
    const AppLocalizations &t = AppLocalizations::current();
    if (data.options.type == PaymentTypeENUM::prePayment) return t.prePaymentWasCompletedText();
    if (data.options.type == PaymentTypeENUM::prePaymentRefund) return t.refundCompleted();
    if (!isComplete) return t.thePartialPaymentWasSettled();
    if (data.options.settlement) return t.paymentDialogIncomingPaymentCompletedTitle();
    if (hasCompleteInvoice(data)) return t.paymentDialogInvoiceSettlementCompletedTitle();
    return t.theOrderWasSettled();
}

SettlementDetails::SettlementDetails(bool isComplete, const Settlement &settlement, const PaymentData &data,
                                     QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("SettlementDetails"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(amountRow(settlementText(settlement, data), settlement.amount, QStringLiteral("#1b5e20")));
    const qint64 change = data.order ? data.order->settlementTotals.change : 0;
    if (change > 0) {
        column->addWidget(new GlobalHDividerWidget);
        column->addWidget(amountRow(AppLocalizations::current().currencyChange(), change, QStringLiteral("#43a047")));
    }
    QLabel *title = plainLabel(completionTitle(isComplete, data), currentTextTheme().titleLarge);
    title->setAlignment(Qt::AlignCenter);
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    title->setStyleSheet(QStringLiteral("font-weight: 600;"));
    column->addWidget(title);
}

PrintOrderAsPdfButton::PrintOrderAsPdfButton(Order order, std::optional<QString> receiptUid,
                                             std::optional<QString> label, bool ignoreReceiptScope, QWidget *parent)
    : QWidget(parent), order_(std::move(order)), receiptUid_(std::move(receiptUid)),
      ignoreReceiptScope_(ignoreReceiptScope) {
    setObjectName(QStringLiteral("PrintOrderAsPdfButton"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    GlobalButtonArgs args;
    args.label = label.value_or(AppLocalizations::current().print() + QStringLiteral(" (A4)"));
    args.fixedWidth = 260;
    args.leftAligned = true;
    args.onPressed = [this] { startUnawaited(onPressed()); };
    auto *button = new GlobalButtonSecondary(args);
    button_ = button;
    layout->addWidget(button);
    layout->addStretch();
}

QCoro::Task<> PrintOrderAsPdfButton::onPressed() {
    if (printing_) co_return;
    QPointer self(this);
    printing_ = true;
    button_->setButtonDisabled(true);
    QPointer<GlobalLoadingOverlayWidget> overlay = GlobalLoadingOverlayWidget::of(this);
    if (overlay) overlay->show();
    std::exception_ptr failure;
    try {
        co_await OrderServices::get().printOrderAsPdf(this, order_, receiptUid_, ignoreReceiptScope_);
    } catch (...) {
        failure = std::current_exception();
    }
    if (overlay) overlay->hide();
    if (!self) co_return;
    printing_ = false;
    if (button_) button_->setButtonDisabled(false);
    if (failure) GlobalBanner::showErrorBanner(exceptionMessage(failure));
}

PaymentFlowSettlementCompletedView::PaymentFlowSettlementCompletedView(const PaymentFlowSettlementCompletedState &step,
                                                                       const PaymentFlowViewContext &context,
                                                                       QWidget *parent)
    : QWidget(parent), context_(context), settlement_(step.settlement), data_(context.flow.session().data()) {
    setObjectName(QStringLiteral("PaymentFlowSettlementCompletedView"));
    const AppLocalizations &t = AppLocalizations::current();
    const CommonShortcuts &keys = ShortcutsHelper::defined();
    order_ = data_.order.value_or(Order{});
    paidOrderUid_ = order_.orderUid;
    invoicePayment_ = data_.options.settlement.has_value();
    unlinkedPayment_ = data_.options.type == PaymentTypeENUM::unlinkedPayment;
    orderItemsPayment_ = data_.options.isOrderItemsPayment();
    fullySettled_ = invoicePayment_ || data_.settleState() == OrderSettleStateENUM::complete;
    const DeviceInfo *device = nullptr;
    try {
        device = &DeviceManager::instance().deviceInfo();
    } catch (...) {
    }
    QString userStore;
    try {
        userStore = requireDeviceContext().storeUid();
    } catch (...) {
    }
    const Customer *customer = data_.customer ? &*data_.customer : nullptr;
    manualInvoiceSendingDisabled_ = device && device->isManualSendingOfInvoiceDisabled(customer);
    enableReceiptActions_ =
        enablesReceiptActions(invoicePayment_, order_.hasInvoiceSettlement(), manualInvoiceSendingDisabled_);
    ServiceCaseServices &cases = *ServiceCaseServices::current();
    offersHandOut_ = fullySettled_ && !unlinkedPayment_ &&
                     cases.serviceOrderSaleOffersHandOut(order_, userStore, device && device->tenantHasServiceExtension());
    const bool offersBackToCase = offersHandOut_ && !invoicePayment_ && !orderItemsPayment_;
    canPrintExchangeNote_ =
        !unlinkedPayment_ && !invoicePayment_ && device && device->hasExchangeNotePrinter() && fullySettled_;
    const bool hasReceipt = !settlement_.orderReceiptUid.isEmpty();
    if (hasReceipt && (invoicePayment_ || orderItemsPayment_)) receiptUid_ = settlement_.orderReceiptUid;
    if (offersBackToCase) backToServiceOrderUid_ = cases.serviceOrderUidForSale(paidOrderUid_);
    OrderServices &copy = OrderServices::get();
    const bool showPrintReceipt = copy.showPrintReceiptButton(this, order_, receiptUid_);
    const bool showPrintGiftcard = copy.showPrintGiftcardButton(this, order_);
    const bool deliveredGiftcard = order_.hasDeliveredTeskalGiftcard();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    const bool orderComplete = order_.settleState == OrderSettleStateENUM::complete;
    outer->addWidget(new SettlementDetails(orderComplete, settlement_, data_));
    if (fullySettled_) {
        if (offersHandOut_) {
            ServiceOrderHandOutOffersArgs args;
            args.salesOrderUid = paidOrderUid_;
            args.onHandOut = [this](ServiceOrderHandOutOffer offer) {
                startUnawaited(onServiceOrderHandOutPressed(std::move(offer)));
            };
            args.backToServiceOrderUid = backToServiceOrderUid_;
            args.onBackToServiceOrder = [this](ServiceOrderHandOutOffer link) { onBackToServiceOrderPressed(link); };
            args.backToServiceOrderHint = ShortcutsHelper::custom(Qt::Key_J, true).label();
            handOut_ = cases.createServiceOrderHandOutOffersWidget(this, std::move(args));
            outer->addWidget(handOut_);
            // The dialog may not close while a case is being handed out.
            connect(handOut_, &ServiceOrderHandOutOffersWidget::changed, this, [this] {
                if (!handOut_) return;
                if (handOut_->isHandingOut() != context_.flow.isHandOutInProgress())
                    context_.flow.setHandOutInProgress(handOut_->isHandingOut());
                updateHandOutBindings();
            });
        }
        QLabel *title = plainLabel(orderSettledTitle(), currentTextTheme().titleMedium);
        title->setObjectName(QStringLiteral("orderSettledTitle"));
        title->setTextInteractionFlags(Qt::TextSelectableByMouse);
        title->setAlignment(Qt::AlignCenter);
        outer->addWidget(title);
        const auto leftAligned = [&outer](QWidget *w) { outer->addWidget(w, 0, Qt::AlignLeft); };
        if (enableReceiptActions_) {
            leftAligned(actionButton(t.sendToEmail(), [this] { onSendOrderReceiptPressed(); },
                                     ShortcutsHelper::custom(Qt::Key_S, true), QStringLiteral("sendToEmail")));
            if (showPrintReceipt)
                leftAligned(printButton(AvailablePrintActionENUM::receipt,
                                        t.print() + QStringLiteral(" (") + t.receipt() + u')', keys.print,
                                        [this](QString uid) { return onPrintOrderReceipt(std::move(uid)); }));
            auto *pdf = new PrintOrderAsPdfButton(order_, receiptUid_, std::nullopt, false);
            pdfButtons_ << pdf;
            leftAligned(pdf);
        }
        if (deliveredGiftcard) {
            outer->addWidget(plainLabel(t.settlementRememberToSendGiftcardText(), currentTextTheme().bodyMedium));
            leftAligned(actionButton(t.sendGiftcard(), [this] { onSendGiftcardPressed(); },
                                     ShortcutsHelper::custom(Qt::Key_G, true), QStringLiteral("sendGiftcard")));
            if (showPrintGiftcard)
                leftAligned(printButton(AvailablePrintActionENUM::giftcardBarcode,
                                        t.orderCopyToCustomerDialogPrintGiftcardOptionLabel(),
                                        ShortcutsHelper::custom(Qt::Key_D, true),
                                        [this](QString uid) { return onPrintGiftcard(std::move(uid)); }));
        }
        if (canPrintExchangeNote_)
            leftAligned(printButton(AvailablePrintActionENUM::exchangenote, t.printActionExchangeNote(),
                                    ShortcutsHelper::custom(Qt::Key_B, true),
                                    [this](QString uid) { return onPrintExchangeNote(std::move(uid)); }));
        if (!order_.settlementGiftcardAndStoreCreditCardsMetaData().isEmpty()) {
            const bool giftcards = order_.hasSettlementsWithGiftcard();
            const bool storeCredit = order_.hasSettlementsWithStoreCredit();
            GlobalButtonTextArgs args;
            args.label = giftcards && storeCredit ? t.paymentDialogSuccessCheckBalanceGiftcardAndStoreCreditButton()
                         : giftcards              ? t.paymentDialogSuccessCheckBalanceGiftcardButton()
                                                  : t.paymentDialogSuccessCheckBalanceStoreCreditButton();
            args.icon = PaymentMethodLogos::creditCard;
            args.leftAligned = true;
            args.onPressed = [this] { onCheckBalancePressed(); };
            auto *balance = new GlobalButtonText(args);
            balance->setObjectName(QStringLiteral("checkBalance"));
            leftAligned(balance);
        }
    }
    outer->addStretch();
    if (fullySettled_) {
        auto *footer = new QHBoxLayout;
        footer->addStretch();
        const bool offersDelivery =
            (order_.interStorePurchaseOrder.has_value() || order_.hasPrePaymentSettlement()) &&
            !order_.hasNoUndeliveredItems();
        if (offersDelivery) {
            GlobalButtonArgs args;
            args.label = t.goTo(t.extradition());
            args.onPressed = [this] { onExit(true); };
            auto *deliver = new GlobalButtonSecondary(args);
            deliver->setObjectName(QStringLiteral("goToDelivery"));
            context_.footerFocus.secondaryButton = deliver;
            footer->addWidget(deliver);
        }
        GlobalButtonArgs named;
        named.autofocus = true;
        GlobalButtonPrimary *done = GlobalButtonPrimary::withShortcutHint(
            t.done(), [this] { onExit(); }, keys.submit, named);
        done_ = done;
        context_.footerFocus.primaryButton = done;
        footer->addWidget(done);
        outer->addLayout(footer);
        new GlobalFormShortcuts(this, {.submit = [this] { onExit(); }});
        // Fixed at opening, as the copy showed its buttons then.
        std::vector<ShortcutBinding> bindings;
        const auto bind = [&](const ShortcutConfig &key, std::function<void()> action) {
            bindings.push_back(key.bind(std::move(action)));
            fixedBindings_ << key.label();
        };
        if (enableReceiptActions_) {
            bind(ShortcutsHelper::custom(Qt::Key_S, true), [this] { onSendOrderReceiptPressed(); });
            if (showPrintReceipt)
                bind(keys.print, [this] {
                    startUnawaited(runPrintAction(AvailablePrintActionENUM::receipt,
                                                  [this](QString uid) { return onPrintOrderReceipt(std::move(uid)); }));
                });
        }
        if (deliveredGiftcard) bind(ShortcutsHelper::custom(Qt::Key_G, true), [this] { onSendGiftcardPressed(); });
        if (canPrintExchangeNote_)
            bind(ShortcutsHelper::custom(Qt::Key_B, true), [this] {
                startUnawaited(runPrintAction(AvailablePrintActionENUM::exchangenote,
                                              [this](QString uid) { return onPrintExchangeNote(std::move(uid)); }));
            });
        if (showPrintGiftcard)
            bind(ShortcutsHelper::custom(Qt::Key_D, true), [this] {
                startUnawaited(runPrintAction(AvailablePrintActionENUM::giftcardBarcode,
                                              [this](QString uid) { return onPrintGiftcard(std::move(uid)); }));
            });
        if (!bindings.empty()) new GlobalCallbackShortcuts(this, ShortcutsHelper::createBindings(std::move(bindings)));
        updateHandOutBindings();
        if (!invoicePayment_) startDoneCountdown();
    } else {
        QPointer self(this);
        stepBack_.start(2000, [self] {
            if (self) self->context_.flow.onResetOrExitPaymentFlow();
        });
    }
}

PaymentFlowSettlementCompletedView::~PaymentFlowSettlementCompletedView() {
    stepBack_.stop();
    focusLater_.stop();
    cancelDoneCountdown();
    if (flowAlive_) context_.flow.setHandOutInProgress(false);
    if (backToServiceOrderUid_) ServiceCaseServices::current()->onSaleLeft(paidOrderUid_);
}

// Ctrl+U and Ctrl+J follow the hand-out state.
void PaymentFlowSettlementCompletedView::updateHandOutBindings() {
    delete handOutShortcuts_.data();
    if (!handOut_) return;
    std::vector<ShortcutBinding> bindings;
    if (const std::optional<ServiceOrderHandOutOffer> offer = handOut_->shortcutOffer())
        bindings.push_back(ShortcutsHelper::defined().changeStatus.bind([this, offer = *offer] {
            startUnawaited(onServiceOrderHandOutPressed(offer));
        }));
    if (backToServiceOrderUid_)
        if (const std::optional<ServiceOrderHandOutOffer> billed = handOut_->billedCase(*backToServiceOrderUid_))
            bindings.push_back(ShortcutsHelper::custom(Qt::Key_J, true).bind([this, link = *billed] {
                onBackToServiceOrderPressed(link);
            }));
    if (!bindings.empty()) handOutShortcuts_ = new GlobalCallbackShortcuts(this, std::move(bindings));
}

QWidget *PaymentFlowSettlementCompletedView::printButton(AvailablePrintActionENUM action, const QString &label,
                                                         const ShortcutConfig &hint,
                                                         std::function<QCoro::Task<>(QString)> print) {
    bool hasPrinter = false;
    try {
        hasPrinter = DeviceManager::instance().deviceInfo().hasPrinterForAction(action);
    } catch (...) {
    }
    return actionButton(label, [this, action, print] { startUnawaited(runPrintAction(action, print)); }, hint,
                        QStringLiteral("print:") + QString::number(int(action)), !hasPrinter);
}

QCoro::Task<> PaymentFlowSettlementCompletedView::runPrintAction(AvailablePrintActionENUM action,
                                                                 std::function<QCoro::Task<>(QString)> print) {
    QPointer self(this);
    stopDoneCountdown();
    const std::optional<QString> printer = co_await TillServices::current()->onSelectPrinterForAction(this, action);
    if (!self || !printer || !isVisible()) co_return;
    QCoro::Task<> printing = print(*printer);
    co_await std::move(printing);
}

QCoro::Task<> PaymentFlowSettlementCompletedView::onPrintOrderReceipt(QString printerUid) {
    co_await OrderServices::get().openOrderReceiptPrintOrderView(this, order_, printerUid, OrderPrintTypeENUM::receipt,
                                                                 receiptUid_);
}

QCoro::Task<> PaymentFlowSettlementCompletedView::onPrintGiftcard(QString printerUid) {
    co_await OrderServices::get().openOrderReceiptPrintOrderView(this, order_, printerUid, OrderPrintTypeENUM::giftcard,
                                                                 std::nullopt);
}

QCoro::Task<> PaymentFlowSettlementCompletedView::onPrintExchangeNote(QString printerUid) {
    co_await onOpenExchangeNotePrintDialog(this, order_, printerUid, settlement_.orderReceiptUid);
}

void PaymentFlowSettlementCompletedView::onSendOrderReceiptPressed() {
    stopDoneCountdown();
    startUnawaited(
        OrderServices::get().openOrderReceiptSendToEmailView(this, order_, OrderEmailTypeENUM::receipt, receiptUid_));
}

void PaymentFlowSettlementCompletedView::onSendGiftcardPressed() {
    stopDoneCountdown();
    startUnawaited(
        OrderServices::get().openOrderReceiptSendToEmailView(this, order_, OrderEmailTypeENUM::giftcard, std::nullopt));
}

void PaymentFlowSettlementCompletedView::onCheckBalancePressed() {
    stopDoneCountdown();
    const bool giftcards = order_.hasSettlementsWithGiftcard();
    const bool storeCredit = order_.hasSettlementsWithStoreCredit();
    const GiftcardDialogMode mode = giftcards && storeCredit ? GiftcardDialogMode::unknown
                                    : giftcards              ? GiftcardDialogMode::giftcard
                                                             : GiftcardDialogMode::storeCredit;
    startUnawaited(TillServices::current()->openGiftcardDialog(this, mode,
                                                               order_.settlementGiftcardAndStoreCreditCardsMetaData()));
}

QCoro::Task<> PaymentFlowSettlementCompletedView::onServiceOrderHandOutPressed(ServiceOrderHandOutOffer offer) {
    QPointer self(this);
    stopDoneCountdown();
    const bool handedOut = co_await ServiceCaseServices::current()->onHandOutServiceOrder(this, offer);
    if (!self || !handedOut || !isVisible()) co_return;
    focusLater_.start(20, [self] {
        if (self && self->done_) self->done_->setFocus(Qt::OtherFocusReason);
    });
}

namespace {
// Runs on after the view is gone: only what it took hold of before leaving. Once the dialog's
// page is gone, after the frame that took it away.
void returnToServiceOrderAfterClose(QPointer<Route> dialogPage, QPointer<RouteHost> root, QString uid) {
    if (!root) return;
    const auto afterFrame = [root, uid] {
        QTimer::singleShot(0, root.data(), [root, uid] {
            if (root && root->isVisible())
                startUnawaited(ServiceCaseServices::current()->onReturnToServiceOrder(root, uid));
        });
    };
    if (dialogPage)
        QObject::connect(dialogPage.data(), &QObject::destroyed, root.data(), afterFrame);
    else
        afterFrame();
}
} // namespace

void PaymentFlowSettlementCompletedView::onBackToServiceOrderPressed(ServiceOrderHandOutOffer link) {
    if (backToCaseRan_ || (handOut_ && handOut_->isHandingOut())) return;
    backToCaseRan_ = true;
    Route *page = context_.dialog ? Route::of(context_.dialog) : nullptr;
    QPointer<Route> dialogPage(page);
    QPointer<RouteHost> root(page ? page->host() : RouteHost::of(this));
    const QString uid = link.serviceOrderUid;
    returnToServiceOrderAfterClose(dialogPage, root, uid);
    onExit();
}

QString PaymentFlowSettlementCompletedView::orderSettledTitle() const {
    return orderSettledTitle(invoicePayment_, hasCompleteInvoice(data_), manualInvoiceSendingDisabled_);
}

QString PaymentFlowSettlementCompletedView::orderSettledTitle(bool invoicePayment, bool hasCompleteInvoice,
                                                              bool manualInvoiceSendingDisabled) {
    const AppLocalizations &t = AppLocalizations::current();
    if (invoicePayment) return t.settlementDoesCustomerWantInvoicePaymentReceiptText();
    if (!hasCompleteInvoice) return t.settlementDoesCustomerWantReceiptText();
    if (manualInvoiceSendingDisabled) return t.settlementInvoiceSentExternallyText();
    return t.settlementDoesCustomerWantInvoiceText();
}

void PaymentFlowSettlementCompletedView::onExit(bool openDeliverDialog) {
    cancelDoneCountdown();
    const std::optional<bool> invoice = invoicePayment_ ? std::optional<bool>(true) : std::nullopt;
    const std::optional<bool> deliver = openDeliverDialog ? std::optional<bool>(true) : std::nullopt;
    context_.flow.onResetOrExitPaymentFlow(invoice, std::nullopt, std::nullopt, deliver);
}

void PaymentFlowSettlementCompletedView::startDoneCountdown() {
    cancelDoneCountdown();
    secondsLeft_ = countdownSeconds;
    QPointer self(this);
    countdown_.startRepeating(1000, [self] {
        if (self) self->onTick();
    });
    // Input anywhere in the application, dialogs over this one included.
    qApp->installEventFilter(this);
    watching_ = true;
    updateDoneLabel();
}

void PaymentFlowSettlementCompletedView::onTick() {
    if (!isVisible()) {
        cancelDoneCountdown();
        return;
    }
    if (isSellerActionOpen()) {
        stopDoneCountdown();
        return;
    }
    if (secondsLeft_ > 1) {
        --secondsLeft_;
        updateDoneLabel();
        return;
    }
    cancelDoneCountdown();
    onExit();
}

bool PaymentFlowSettlementCompletedView::isSellerActionOpen() const {
    const PaymentFlowStack &steps = context_.flow.state();
    if (steps.isEmpty() || stepKind(steps.last()) != PaymentFlowStepKind::settlementCompleted) return true;
    // A dialog over the payment dialog.
    if (Route *page = context_.dialog ? Route::of(context_.dialog) : nullptr)
        if (page->host() && page->host()->topRoute() != page) return true;
    return std::any_of(pdfButtons_.cbegin(), pdfButtons_.cend(),
                       [](const QPointer<PrintOrderAsPdfButton> &b) { return b && b->isPrinting(); });
}

void PaymentFlowSettlementCompletedView::stopDoneCountdown() {
    if (!countdown_.isActive()) return;
    cancelDoneCountdown();
    updateDoneLabel();
}

void PaymentFlowSettlementCompletedView::cancelDoneCountdown() {
    countdown_.stop();
    if (watching_) {
        qApp->removeEventFilter(this);
        watching_ = false;
    }
}

void PaymentFlowSettlementCompletedView::updateDoneLabel() {
    if (!done_) return;
    const QString done = AppLocalizations::current().done();
    done_->setLabel(countdown_.isActive() ? done + QStringLiteral(" (") + QString::number(secondsLeft_) + u')' : done);
}

bool PaymentFlowSettlementCompletedView::eventFilter(QObject *watched, QEvent *event) {
    // Never consumes: the input goes where it was meant to.
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat()) stopDoneCountdown();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::NativeGesture:
        stopDoneCountdown();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

PaymentFlowPrePaymentSettlementCompletedView::PaymentFlowPrePaymentSettlementCompletedView(
    const PaymentFlowPrePaymentSettlementCompletedState &step, const PaymentFlowViewContext &context, QWidget *parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("PaymentFlowPrePaymentSettlementCompletedView"));
    const AppLocalizations &t = AppLocalizations::current();
    const PaymentData &data = context.flow.session().data();
    order_ = data.order.value_or(Order{});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->addWidget(new SettlementDetails(true, step.settlement, data));
    outer->addWidget(actionButton(t.sendToEmail(), [this] { onSendOrderReceiptPressed(); },
                                  ShortcutsHelper::custom(Qt::Key_S, true), QStringLiteral("sendToEmail")),
                     0, Qt::AlignLeft);
    bool receiptPrinter = false;
    try {
        receiptPrinter = DeviceManager::instance().deviceInfo().hasReceiptPrinter();
    } catch (...) {
    }
    std::vector<ShortcutBinding> bindings;
    if (receiptPrinter) {
        outer->addWidget(actionButton(t.print() + QStringLiteral(" (") + t.receipt() + u')',
                                      [this] { startUnawaited(onPrintReceiptShortcut()); },
                                      ShortcutsHelper::defined().print, QStringLiteral("printReceipt")),
                         0, Qt::AlignLeft);
        bindings.push_back(ShortcutsHelper::defined().print.bind([this] { startUnawaited(onPrintReceiptShortcut()); }));
    }
    bindings.push_back(ShortcutsHelper::custom(Qt::Key_S, true).bind([this] { onSendOrderReceiptPressed(); }));
    new GlobalCallbackShortcuts(this, std::move(bindings));
    if (!step.settlement.orderReceiptUid.isEmpty())
        outer->addWidget(new PrintOrderAsPdfButton(order_, step.settlement.orderReceiptUid,
                                                   t.orderReceiptTaskTypePrintReceipt() + QStringLiteral(" (A4)"), false));
    outer->addWidget(new PrintOrderAsPdfButton(order_, std::nullopt, t.printOrder() + QStringLiteral(" (A4)"), true));
    outer->addStretch();
    auto *footer = new QHBoxLayout;
    footer->addStretch();
    PaymentFlowCubit *flow = &context.flow;
    if (data.options.type == PaymentTypeENUM::prePayment) {
        GlobalButtonArgs args;
        args.label = t.continueWithOrder();
        args.onPressed = [flow] { flow->onResetOrExitPaymentFlow(std::nullopt, true, true); };
        auto *keep = new GlobalButtonSecondary(args);
        continue_ = keep;
        context_.footerFocus.secondaryButton = keep;
        footer->addWidget(keep);
    }
    GlobalButtonArgs focused;
    focused.autofocus = true;
    GlobalButtonPrimary *done = GlobalButtonPrimary::withShortcutHint(
        t.done(), [flow] { flow->onResetOrExitPaymentFlow(std::nullopt, true); }, ShortcutsHelper::defined().submit,
        focused);
    done_ = done;
    context_.footerFocus.primaryButton = done;
    footer->addWidget(done);
    outer->addLayout(footer);
    new GlobalFormShortcuts(this, {.submit = [flow] { flow->onResetOrExitPaymentFlow(std::nullopt, true); }});
}

void PaymentFlowPrePaymentSettlementCompletedView::onSendOrderReceiptPressed() {
    startUnawaited(
        OrderServices::get().openOrderReceiptSendToEmailView(this, order_, OrderEmailTypeENUM::receipt, std::nullopt));
}

QCoro::Task<> PaymentFlowPrePaymentSettlementCompletedView::onPrintReceiptShortcut() {
    QPointer self(this);
    const std::optional<QString> printer =
        co_await TillServices::current()->onSelectPrinterForAction(this, AvailablePrintActionENUM::receipt);
    if (!self || !printer || !isVisible()) co_return;
    const Order order = order_;
    co_await OrderServices::get().openOrderReceiptPrintOrderView(this, order, *printer, OrderPrintTypeENUM::receipt,
                                                                 std::nullopt);
}

} // namespace palvik
