// The receipt details dialog.
#include "features/orders/receipt_details/receipt_details_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "app/device_manager.h"
#include "core/app_exception.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_hold_shortcut.h"
#include "core/text_theme.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/global_tooltip.h"
#include "core/ui/orders/global_order_customer_section_widget.h"
#include "core/ui/orders/global_order_info_section_widget.h"
#include "core/ui/orders/global_order_items_sections_widget.h"
#include "core/ui/orders/global_order_notes_section_widget.h"
#include "core/ui/orders/global_order_settlements_section_widget.h"
#include "core/ui/orders/global_order_totals_row_widget.h"
#include "core/ui/orders/global_receipt_tasks_section_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/orders/order_details_open/invoice_payments/payments_list_dialog.h"
#include "features/orders/order_details_open/invoice_payments/register_payment_dialog.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_dialog.h"
#include "features/orders/receipt_details/receipt_details_cubit.h"
#include "features/orders/widgets/ehf_invoice_section.h"
#include "features/orders/widgets/order_invoice_actions_widget.h"
#include "features/payment/payment_data.h"
#include "features/payment/payment_services.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t giftcardIcon = 0xE8F6;
constexpr QRgb completeText = 0xFF089F3F;
constexpr QRgb completeFill = 0xFFDAF1E2;

GlobalDialogArgs receiptFrame(const ReceiptResponse &receipt, std::function<void()> onClose) {
    GlobalDialogArgs args;
    args.header = new ReceiptDetailsHeaderWidget(receipt);
    args.fullWidth = true;
    args.expanded = true;
    args.contentPadding = {};
    args.onClose = std::move(onClose);
    args.child = new QWidget;
    return args;
}

GlobalButtonBody *actionButton(const QString &objectName, const QString &label, char32_t icon, bool autofocus,
                               std::function<void()> onPressed) {
    GlobalButtonArgs args;
    args.label = label;
    args.icon = icon;
    args.autofocus = autofocus;
    args.leftAligned = true;
    args.expandWidth = true;
    args.onPressed = std::move(onPressed);
    auto *button = new GlobalButtonSecondary(std::move(args));
    button->setObjectName(objectName);
    return button;
}

QList<QWidget *> childFocusStops(QWidget *in) {
    QList<QWidget *> out;
    if (in)
        for (QWidget *w : in->findChildren<QWidget *>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) out << w;
    return out;
}

} // namespace

// ---- header ----

ReceiptDetailsHeaderWidget::ReceiptDetailsHeaderWidget(const ReceiptResponse &receipt, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("receiptDetailsHeader"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build(receipt);
}

void ReceiptDetailsHeaderWidget::setReceipt(const ReceiptResponse &receipt) {
    if (shown_ == receipt) return;
    build(receipt);
}

void ReceiptDetailsHeaderWidget::build(const ReceiptResponse &receipt) {
    shown_ = receipt;
    if (row_) row_->deleteLater();
    const AppLocalizations &t = AppLocalizations::current();
    const TextStyle body = currentTextTheme().titleMedium;
    row_ = new QWidget(this);
    auto *row = new QHBoxLayout(row_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(plainLabel(t.receipt(), body));

    const QString voucher = receipt.voucherNumber;
    GlobalButtonTextArgs copy;
    copy.label = voucher;
    copy.compact = true;
    copy.onPressed = [voucher] {
        const AppLocalizations &l = AppLocalizations::current();
        GlobalClipboardCopyWithFeedbackWidget::copyWithFeedback(voucher, l.copiedFeedbackText(l.voucherNumber()));
    };
    auto *number = new GlobalButtonText(copy);
    number->setObjectName(QStringLiteral("receiptVoucherCopy"));
    GlobalTooltip::pressToCopy(number);
    voucher_ = number;
    row->addWidget(number);

    const bool complete = receipt.settleState == ReceiptStateENUM::complete;
    const ColorTheme &theme = currentColorTheme();
    GlobalChipArgs chip;
    chip.backgroundColor = complete ? QColor(completeFill) : theme.backgroundHighlight;
    chip.foregroundColor = complete ? QColor(completeText) : theme.onSurface;
    chip.child = GlobalChipWidget::textChild(label(receipt.settleState));
    chip.dense = true;
    auto *state = new GlobalChipWidget(chip);
    state->setObjectName(QStringLiteral("receiptStateChip"));
    row->addWidget(state);
    row->addWidget(plainLabel(t.order() + u' ' + receipt.orderNumber, body.withColor(theme.secondaryText)));
    row->addStretch(1);
    static_cast<QHBoxLayout *>(layout())->insertWidget(0, row_, 1);
}

QStringList ReceiptDetailsHeaderWidget::texts() const {
    QStringList out;
    if (!row_) return out;
    for (QLabel *l : row_->findChildren<QLabel *>())
        if (!l->text().isEmpty()) out << l->text();
    return out;
}

// ---- dialog ----

ReceiptDetailsDialog::ReceiptDetailsDialog(ReceiptDetailsDialogArgs args, Repositories &repositories,
                                           DeviceManager &device, QWidget *parent)
    : GlobalDialog(receiptFrame(args.receipt, [this] { closeWithResult(); }), parent), args_(std::move(args)),
      overlay_(this) {
    setObjectName(QString::fromLatin1(routeName));
    header_ = static_cast<ReceiptDetailsHeaderWidget *>(GlobalDialog::args().header);
    cubit_ = new ReceiptDetailsCubit(args_.customer, repositories.ehfRepository(), args_.order,
                                     repositories.orderRepository(), args_.receipt, repositories.receiptRepository(),
                                     device, this);
    QPointer<ReceiptDetailsCubit> c(cubit_);
    grossProfitHold_ = new GlobalHoldShortcut(ShortcutsHelper::defined().showContributionMargin,
                                              [c](bool held) {
                                                  if (c) c->onSetShowGrossProfit(held);
                                              },
                                              this);

    auto *row = new QHBoxLayout(body());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    leftScroll_ = new QScrollArea;
    leftScroll_->setObjectName(QStringLiteral("receiptDetailsLeftColumn"));
    leftScroll_->setWidgetResizable(true);
    leftScroll_->setFrameShape(QFrame::NoFrame);
    leftScroll_->viewport()->setAutoFillBackground(false);
    leftScroll_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(leftScroll_, 3);
    row->addWidget(new GlobalVDividerWidget);
    auto *actionsScroll = new QScrollArea;
    actionsScroll->setWidgetResizable(true);
    actionsScroll->setFrameShape(QFrame::NoFrame);
    actionsScroll->viewport()->setAutoFillBackground(false);
    actionsScroll->setFocusPolicy(Qt::NoFocus);
    actionsScroll->setWidget(buildActions());
    row->addWidget(actionsScroll, 1);

    cubit_->listen(this, [this](const ReceiptDetailsState &previous, const ReceiptDetailsState &current) {
        onState(previous, current);
    });
    rebuildLeft(cubit_->state());
    cubit_->onInit();
    // The first focus goes to Print / download once the dialog is placed (the route gives it
    // to the first stop, which is in the header).
    QPointer<ReceiptDetailsDialog> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->print_ && self->route()) self->print_->setFocus(Qt::OtherFocusReason);
    });
}

ReceiptDetailsDialog::~ReceiptDetailsDialog() { cubit_->close(); }

QCoro::Task<std::optional<ReceiptDetailsDialogResult>> ReceiptDetailsDialog::open(QWidget *from,
                                                                                  ReceiptDetailsDialogArgs args) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto *dialog = new ReceiptDetailsDialog(std::move(args), scope->repositories(), scope->deviceManager());
    co_return co_await GlobalDialog::open<ReceiptDetailsDialogResult>(from, dialog, QString::fromLatin1(routeName));
}

bool ReceiptDetailsDialog::stillShown() const { return !closing_ && route(); }

void ReceiptDetailsDialog::closeWithResult() {
    Route *r = route();
    if (!r || closing_) return;
    // The overlay goes first, so that nothing is left blocking the screen below.
    overlay_.set(false);
    closing_ = true;
    r->pop(std::any(ReceiptDetailsDialogResult{cubit_->state().wasUpdated}));
}

void ReceiptDetailsDialog::onState(const ReceiptDetailsState &previous, const ReceiptDetailsState &current) {
    header_->setReceipt(current.receipt);
    rebuildLeft(current);
    const AppLocalizations &t = AppLocalizations::current();
    const auto errorText = [&t](const std::optional<QString> &text) {
        return text && !text->isEmpty() ? *text : t.somethingWentWrong();
    };
    const AsyncState<> &send = current.sendEhfInvoiceState;
    if (send.status != previous.sendEhfInvoiceState.status) {
        if (send.isError()) {
            overlay_.set(false);
            GlobalBanner::showErrorBanner(errorText(send.error));
        } else if (send.isComplete()) {
            overlay_.set(false);
            GlobalBanner::showSuccessBanner(t.ehfInvoiceSendCompleteSuccessBannerText());
        }
    }
    if (current.updateSettlementState.isError() && !previous.updateSettlementState.isError())
        GlobalBanner::showErrorBanner(errorText(current.updateSettlementState.error));
    if (current.reloadReceiptState.isError() && !previous.reloadReceiptState.isError())
        GlobalBanner::showErrorBanner(errorText(current.reloadReceiptState.error));
}

void ReceiptDetailsDialog::rebuildLeft(const ReceiptDetailsState &state) {
    if (leftLook_ == state) return;
    leftLook_ = state;
    // The focus stays on the same stop of the column while its blocks are made again.
    QWidget *focused = QApplication::focusWidget();
    const qsizetype stop = left_ && left_->isAncestorOf(focused) ? childFocusStops(left_).indexOf(focused) : -1;
    const int scrolled = leftScroll_->verticalScrollBar()->value();
    QWidget *content = buildLeftContent(state);
    // The former blocks go later: one of them may be the button whose press led here.
    if (QWidget *former = leftScroll_->takeWidget()) {
        former->hide();
        former->deleteLater();
    }
    leftScroll_->setWidget(content);
    left_ = content;
    leftScroll_->verticalScrollBar()->setValue(scrolled);
    if (stop >= 0) {
        const QList<QWidget *> again = childFocusStops(content);
        if (!again.isEmpty()) again.value(stop, again.first())->setFocus(Qt::OtherFocusReason);
    }
}

QWidget *ReceiptDetailsDialog::buildLeftContent(const ReceiptDetailsState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    const ReceiptResponse &receipt = s.receipt;
    const Order &order = s.order;
    const bool readOnly = args_.readOnly;
    QPointer<ReceiptDetailsDialog> self(this);
    QPointer<ReceiptDetailsCubit> c(cubit_);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ReceiptDetailsLeftColumnWidget"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto *sideBySide = new QHBoxLayout;
    sideBySide->setSpacing(12);
    sideBySide->addWidget(new GlobalReceiptInfoSectionWidget(receipt), 1);
    // The receipt's own customer once it is paid and carries an address; else the order's.
    const bool receiptCustomer = receipt.settleState == ReceiptStateENUM::complete && !receipt.address.isEmpty();
    auto *customer = receiptCustomer
                         ? new GlobalOrderCustomerSectionWidget(receipt.customerUid, receipt.address,
                                                                receipt.customerContact)
                         : new GlobalOrderCustomerSectionWidget(order.customerUid, order.customerAddress,
                                                                order.customerContact);
    customer->setObjectName(QStringLiteral("receiptDetailsCustomer"));
    sideBySide->addWidget(customer, 1);
    layout->addLayout(sideBySide);

    if (!receipt.note.isEmpty()) {
        auto *notes = new GlobalOrderNotesSectionWidget(receipt.note, QString(), {});
        notes->setObjectName(QStringLiteral("receiptDetailsNote"));
        layout->addWidget(notes);
    }

    GlobalOrderTotalsRowArgs totals;
    totals.values = GlobalOrderTotalsValues::fromReceipt(receipt, order.vatFree);
    totals.showGrossProfit = s.showGrossProfit;
    totals.onShowGrossProfit = [c](bool on) {
        if (c) c->onSetShowGrossProfit(on);
    };
    totals.onShowSellerName = [c](bool on) {
        if (c) c->onSetShowSellerName(on);
    };
    totals.paid = receipt.settlementTotals.totals;
    if (receipt.settlementTotals.remaining >= 1) totals.remaining = receipt.settlementTotals.remaining;
    if (receipt.settlementTotals.change >= 1) totals.change = receipt.settlementTotals.change;
    layout->addWidget(new GlobalSectionWidget(t.totals(), new GlobalOrderTotalsRowWidget(std::move(totals))));

    GlobalOrderItemsSectionsArgs items;
    items.order = order;
    items.lines = receipt.items;
    items.groupingMode = OrderItemGroupingMode::settled;
    items.deliveries = args_.deliveries;
    items.stockInfo = args_.stockInfo;
    items.creditedOrders = args_.creditedOrders;
    items.showGrossProfit = s.showGrossProfit;
    items.showSellerName = s.showSellerName;
    items.onOpenOrder = [self](const Order &linked) {
        if (self) startUnawaited(self->onOpenLinkedOrder(linked), self);
    };
    auto *lines = new GlobalOrderItemsSectionsWidget(std::move(items));
    lines->setObjectName(QStringLiteral("receiptDetailsLines"));
    layout->addWidget(lines);

    GlobalOrderSettlementsSectionArgs settlements;
    settlements.settlements = receipt.settlements;
    settlements.showSellerName = s.showSellerName;
    settlements.showInvoiceAmounts = !s.tenantSendsInvoicesExternally;
    if (!readOnly)
        settlements.onDueDateChanged = [c](const Settlement &settlement, const DateTime &date) {
            if (c) startUnawaited(c->onSettlementDueDateUpdated(date, settlement.settlementUid));
        };
    settlements.extraContent = [self](const Settlement &settlement) -> QWidget * {
        if (!self || !settlement.isInvoice() || !settlement.isComplete()) return nullptr;
        return self->invoiceActionsFor(self->cubit_->state(), settlement);
    };
    auto *payments = new GlobalOrderSettlementsSectionWidget(std::move(settlements));
    payments->setObjectName(QStringLiteral("receiptDetailsSettlements"));
    layout->addWidget(payments);

    GlobalReceiptTasksSectionArgs tasks;
    tasks.tasks = s.tasks;
    tasks.retrying = s.retryTasksState.isInProgress();
    if (s.retryTasksState.isError()) {
        const QString text = s.retryTasksState.error.value_or(QString());
        tasks.retryError = text.isEmpty() ? t.receiptTasksRetryFailed() : text;
    }
    if (!readOnly)
        tasks.onRetry = [c] {
            if (c) startUnawaited(c->onRetryTasks());
        };
    auto *tasksSection = new GlobalReceiptTasksSectionWidget(std::move(tasks));
    tasksSection->setObjectName(QStringLiteral("receiptDetailsTasks"));
    layout->addWidget(tasksSection);
    layout->addStretch(1);
    return content;
}

QWidget *ReceiptDetailsDialog::invoiceActionsFor(const ReceiptDetailsState &s, const Settlement &settlement) {
    QPointer<ReceiptDetailsDialog> self(this);
    QPointer<ReceiptDetailsCubit> c(cubit_);
    const bool readOnly = args_.readOnly;
    const std::optional<Settlement> invoice = s.invoiceSettlement();
    OrderInvoiceActionsArgs a;
    a.settlement = settlement;
    a.showManualPayment = s.showInvoiceRegisterManualPaymentButton();
    a.showPayments = s.showInvoicePaymentsButton();
    if (s.hasEhfInvoice() && invoice && invoice->settlementUid == settlement.settlementUid) a.ehfStatus = s.ehfInvoice;
    a.ehfSending = s.sendEhfInvoiceState.isInProgress();
    if (!readOnly) {
        a.onPayInvoice = [self, settlement] {
            if (self) startUnawaited(self->onPayInvoice(settlement), self);
        };
        a.onRegisterManualPayment = [self, settlement] {
            if (self) startUnawaited(self->onRegisterPayment(settlement), self);
        };
        a.onResendEhf = [c] {
            if (c) startUnawaited(c->onSendEhfInvoice());
        };
    }
    a.onShowPayments = [self, settlement] {
        if (self) startUnawaited(self->onShowPayments(settlement), self);
    };
    a.onRefreshEhf = [c] {
        if (c) startUnawaited(c->onRefreshEhfStatus());
    };
    if (!a.ehfStatus.isIdle()) a.ehfSection = ehfSection_;
    auto *made = new OrderInvoiceActionsWidget(std::move(a));
    if (made->ehfSection()) ehfSection_ = made->ehfSection();
    return made;
}

QWidget *ReceiptDetailsDialog::buildActions() {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<ReceiptDetailsDialog> self(this);
    auto *actions = new QWidget;
    actions->setObjectName(QStringLiteral("ReceiptDetailsActionsColumnWidget"));
    auto *column = new QVBoxLayout(actions);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    print_ = actionButton(QStringLiteral("receiptDetailsPrint"), t.printOrDownload(), Icons::print, true, [self] {
        if (self) startUnawaited(self->openReceiptCopyDialog(OrderEmailTypeENUM::receipt), self);
    });
    column->addWidget(print_);
    if (cubit_->state().showGiftcardButton()) {
        giftcard_ = actionButton(QStringLiteral("receiptDetailsGiftcard"), t.giftcard(), giftcardIcon, false, [self] {
            if (self) startUnawaited(self->openReceiptCopyDialog(OrderEmailTypeENUM::giftcard), self);
        });
        column->addWidget(giftcard_);
    }
    column->addStretch(1);
    return actions;
}

QCoro::Task<> ReceiptDetailsDialog::onPayInvoice(Settlement settlement) {
    QPointer<ReceiptDetailsDialog> self(this);
    PaymentServices *payment = PaymentServices::current();
    if (!payment) co_return;
    PaymentDialogOptions options;
    options.type = PaymentTypeENUM::invoicePayment;
    options.settlement = settlement;
    options.order = cubit_->state().order;
    const std::optional<bool> paid = co_await payment->onOpenPaymentDialog(this, options);
    if (!self || !self->stillShown() || paid != true) co_return;
    GlobalBanner::showSuccessBanner(AppLocalizations::current().paymentCompleted());
    co_await self->cubit_->onReceiptChanged();
}

QCoro::Task<> ReceiptDetailsDialog::onRegisterPayment(Settlement settlement) {
    QPointer<ReceiptDetailsDialog> self(this);
    const Order order = cubit_->state().order;
    const std::optional<SettlementPayment> made = co_await RegisterPaymentDialog::open(this, order, settlement);
    if (!self || !self->stillShown() || !made) co_return;
    co_await self->cubit_->onReceiptChanged();
}

QCoro::Task<> ReceiptDetailsDialog::onShowPayments(Settlement settlement) {
    const Order order = cubit_->state().order;
    co_await PaymentsListDialog::open(this, order, settlement);
}

QCoro::Task<> ReceiptDetailsDialog::onOpenLinkedOrder(Order order) {
    OrderDetailsOpenOptions options;
    options.viewMode = true;
    co_await onOpenOrderDetailsDialog(this, order, options);
}

QCoro::Task<> ReceiptDetailsDialog::openReceiptCopyDialog(OrderEmailTypeENUM type) {
    const ReceiptDetailsState &s = cubit_->state();
    std::optional<Customer> customer = s.customer;
    const Order order = s.order;
    std::optional<QString> receiptUid = s.receipt.orderReceiptUid;
    co_await OrderReceiptCopyDialog::open(this, customer, order, type, receiptUid);
}

} // namespace palvik
