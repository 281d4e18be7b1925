// The touch order panel's footer.
#include "pages/sale/touch/features/sale/order_open_footer_widget.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/color_theme.h"
#include "core/price.h"
#include "core/service_type_icons.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/orders/gross_profit_widget.h"
#include "core/ui/orders/hold_press_watcher.h"
#include "core/ui/orders/order_action_button_widget.h"
#include "features/orders/order_services.h"
#include "features/payment/payment_method_list_tile.h"
#include "features/payment/payment_services.h"
#include "features/sale/features/discount/sale_discount_dialog.h"
#include "features/sale/features/send_to_email/order_send_to_email_dialog.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/customer_actions.h"
#include "features/sale/ui_functions/open_sale_dialogs.h"
#include "features/sale/ui_functions/order_note_dialogs.h"
#include "features/sale/ui_functions/park_or_confirm_order.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int gap = 12;
constexpr QRgb paidColor = 0xFF089F3F;
constexpr QRgb prePaidColor = 0xFFF78707;

QLabel *plain(const QString &text = {}) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *bold(QFont::Weight weight = QFont::Bold) {
    QLabel *label = plain();
    QFont f = label->font();
    f.setWeight(weight);
    label->setFont(f);
    return label;
}

void setColor(QWidget *widget, const QColor &color) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    widget->setPalette(pal);
}

// A label and its value, right-aligned.
QWidget *amountRow(QLabel *label, QLabel *value) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addStretch(1);
    layout->addWidget(label);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(value);
    return row;
}

QString amount(qint64 hundredths) { return Price::fromInt(hundredths).displayable(); }

// The open order's payment, or the pre-payment ones, with the sale's add-customer action.
QCoro::Task<> openPayment(QWidget *from, PaymentTypeENUM type) {
    PaymentServices *payment = PaymentServices::current();
    AppScope *scope = AppScope::of(from);
    if (!payment || !scope) co_return;
    const SaleState &state = scope->saleCubit().state();
    PaymentDialogOptions options;
    options.type = type;
    if (type != PaymentTypeENUM::openOrder) {
        if (!state.order.data) co_return;
        options.order = *state.order.data;
    }
    if (type != PaymentTypeENUM::prePaymentRefund) {
        QPointer<QWidget> screen(from);
        options.onAddCustomer = [screen]() -> QCoro::Task<> {
            if (screen) co_await onAddCustomer(screen);
        };
    }
    co_await payment->onOpenPaymentDialog(from, std::move(options));
}

QCoro::Task<> openFeatured(QWidget *from, OrderPaymentMethod method) {
    PaymentServices *payment = PaymentServices::current();
    AppScope *scope = AppScope::of(from);
    if (!payment || !scope) co_return;
    std::optional<QList<OrderItem>> items = scope->saleCubit().state().selectedOrderItems();
    co_await payment->onFeaturedPaymentMethodSelected(from, std::move(method), std::move(items));
}

QCoro::Task<> openReceipts(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope || !scope->saleCubit().state().order.data) co_return;
    Order order = *scope->saleCubit().state().order.data;
    co_await OrderServices::get().openOrderReceiptsDialog(from, std::move(order));
}

QCoro::Task<> changeToOrder(QPointer<SaleCubit> sale) {
    if (sale) co_await sale->onChangeTypeToOrder();
}

QCoro::Task<> printPdf(QPointer<SaleCubit> sale) {
    if (sale) co_await sale->onPrintOrderAsPdf();
}

} // namespace

QList<QList<OrderPaymentMethod>> featuredPaymentMethodRows(QList<OrderPaymentMethod> methods) {
    if (methods.size() >= 3 && methods.size() % 2 == 1) methods.swapItemsAt(0, methods.size() - 1);
    return chunkList(methods, 2);
}

OrderOpenFooterWidget::OrderOpenFooterWidget(SaleCubit &sale, QWidget *parent) : QWidget(parent), sale_(&sale) {
    setObjectName(QStringLiteral("OrderOpenFooterWidget"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // Totals: the gross profit button and chip at the left, the amounts at the right.
    auto *totals = new QHBoxLayout;
    totals->setContentsMargins(0, 0, 0, 0);
    totals->setSpacing(8);
    margin_ = new GlobalButtonText({.label = t.contributionMarginAbbr().toUpper()});
    margin_->setObjectName(QStringLiteral("showOrderMarginButton"));
    QPointer<SaleCubit> held(&sale);
    // Held down: the figures show; lifted or cancelled: they go.
    new HoldPressWatcher(margin_, [held](bool down) {
        if (held) held->onSetDisplayGrossProfit(down);
    });
    totals->addWidget(margin_, 0, Qt::AlignTop);
    grossProfitHost_ = new QWidget;
    new QHBoxLayout(grossProfitHost_);
    grossProfitHost_->layout()->setContentsMargins(0, 0, 0, 0);
    totals->addWidget(grossProfitHost_, 0, Qt::AlignTop);
    totals->addStretch(1);
    auto *amounts = new QVBoxLayout;
    amounts->setSpacing(2);
    total_ = bold();
    total_->setObjectName(QStringLiteral("orderTotal"));
    QLabel *totalLabel = plain(t.total());
    totalLabel->setObjectName(QStringLiteral("orderTotalLabel"));
    amounts->addWidget(amountRow(totalLabel, total_));
    paid_ = bold();
    paidRow_ = amountRow(plain(t.paid()), paid_);
    setColor(paidRow_, QColor::fromRgba(paidColor));
    amounts->addWidget(paidRow_);
    prePaidRows_ = new QWidget;
    auto *pre = new QVBoxLayout(prePaidRows_);
    pre->setContentsMargins(0, 0, 0, 0);
    pre->setSpacing(2);
    prePaid_ = bold();
    QWidget *prePaidRow = amountRow(plain(t.prePaid()), prePaid_);
    setColor(prePaidRow, QColor::fromRgba(prePaidColor));
    pre->addWidget(prePaidRow);
    remaining_ = bold(QFont::DemiBold);
    pre->addWidget(amountRow(plain(t.prePaidRemaining()), remaining_));
    amounts->addWidget(prePaidRows_);
    totals->addLayout(amounts);
    column->addLayout(totals);

    blockLayout_ = new QVBoxLayout;
    blockLayout_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(blockLayout_);

    sale.listen(this, [this](const SaleState &, const SaleState &current) { onState(current); });
    onState(sale.state());
}

OrderOpenFooterWidget::Shown OrderOpenFooterWidget::shownOf(const SaleState &state) {
    Shown s;
    const std::optional<Order> &order = state.order.data;
    s.open = order.has_value();
    if (!order) return s;
    s.selection = state.isAnyOrderItemSelected();
    s.hasItems = !order->items.isEmpty();
    s.refund = order->orderTotals.grandTotal < 0;
    s.offer = order->type != OrderTypeENUM::order;
    s.orderState = order->orderState;
    s.deleteAllowed = order->isDeleteAllowed();
    s.offerAllowed = order->isOfferAllowed();
    s.confirmNotPark = state.orderShouldBeConfirmedNotParked();
    s.parkWithDate = order->orderCanBeParkedWithValidUntilDate();
    s.receipts = order->uniqueReceiptUids().size();
    s.showFeatured = state.showFeaturedPaymentMethods();
    if (s.showFeatured) {
        s.featured = state.featuredPaymentMethods();
        for (const OrderPaymentMethod &m : std::as_const(s.featured))
            s.featuredEnabled << state.isFeaturedPaymentMethodButtonEnabled(m);
    }
    s.prePaid = order->totalPrePaidAmount() >= 1;
    s.prePaymentShown = state.hasPrePaymentPaymentMethod() || order->totalPrePaidAmount() > 0;
    s.addPrePaymentEnabled = state.isAddPrePaymentEnabled();
    s.refundPrePaymentEnabled = state.isRefundPrePaymentEnabled();
    return s;
}

void OrderOpenFooterWidget::onState(const SaleState &state) {
    syncTotals(state);
    Shown shown = shownOf(state);
    if (shown_ && *shown_ == shown) return;
    shown_ = shown;
    rebuildButtons(shown);
}

void OrderOpenFooterWidget::syncTotals(const SaleState &state) {
    const std::optional<Order> &order = state.order.data;
    const qint64 grandTotal = order ? order->orderTotals.grandTotal : 0;
    margin_->setVisible(order && state.hasOrderLines());

    // The chip follows the held button; it is made again only for other figures.
    std::optional<std::pair<qint64, qint64>> figures;
    if (order && state.displayGrossProfit)
        figures = std::pair(order->orderTotals.grossProfitAmount, order->orderTotals.grossProfitPercentage);
    if (figures != grossProfitShown_) {
        grossProfitShown_ = figures;
        if (grossProfit_) grossProfit_->deleteLater();
        grossProfit_ = nullptr;
        if (figures) {
            grossProfit_ = new GrossProfitWidget(figures->first, figures->second);
            grossProfitHost_->layout()->addWidget(grossProfit_);
        }
    }

    total_->setText(amount(grandTotal));
    const QColor totalColor = grandTotal < 0 ? currentColorTheme().error : currentColorTheme().mainText;
    setColor(total_, totalColor);
    setColor(findChild<QLabel *>(QStringLiteral("orderTotalLabel")), totalColor);
    const qint64 settled = order ? order->settlementTotals.totals : 0;
    paidRow_->setVisible(settled > 0);
    paid_->setText(amount(settled));
    const qint64 prePaid = order ? order->totalPrePaidAmount() : 0;
    prePaidRows_->setVisible(prePaid > 0);
    prePaid_->setText(amount(prePaid));
    remaining_->setText(amount(order ? order->remainingAfterPrePayment() : 0));
}

QList<GlobalButtonBody *> OrderOpenFooterWidget::buttons() const {
    return block_ ? block_->findChildren<GlobalButtonBody *>() : QList<GlobalButtonBody *>{};
}

GlobalButtonBody *OrderOpenFooterWidget::button(const QString &label) const {
    for (GlobalButtonBody *b : buttons())
        if (b->label() == label) return b;
    return nullptr;
}

void OrderOpenFooterWidget::rebuildButtons(const Shown &shown) {
    // A button may be the one whose press led here: it goes after the press is done.
    if (block_) {
        block_->hide();
        blockLayout_->removeWidget(block_);
        block_->deleteLater();
    }
    block_ = nullptr;
    featuredRows_.clear();
    if (!shown.open) return;
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    column->addWidget(buildMainBlock(shown));
    if (shown.prePaymentShown) column->addWidget(buildPrePayment(shown));
    if (shown.showFeatured) column->addWidget(buildFeatured(shown));
    block_ = block;
    blockLayout_->addWidget(block);
}

QWidget *OrderOpenFooterWidget::buildMainBlock(const Shown &shown) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<OrderOpenFooterWidget> self(this);
    const auto run = [self](std::function<QCoro::Task<>(QWidget *)> action) {
        return [self, action] {
            if (self) startUnawaited(action(self), self);
        };
    };
    const bool sel = shown.selection;

    auto *block = new QWidget;
    auto *row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);

    auto *left = new QVBoxLayout;
    left->setSpacing(gap);
    left->addWidget(new GlobalButtonSecondary({.label = t.deletee(),
                                              .onPressed = run([](QWidget *from) { return onDeleteOrderDialog(from); }),
                                              .icon = OrderActionButtonWidget::iconFor(OrderActionENUM::delete_),
                                              .destructive = true,
                                              .expandWidth = true,
                                              .disabled = !shown.deleteAllowed || sel}));
    if (!shown.confirmNotPark) {
        GlobalButtonArgs park{.label = t.park(),
                              .onPressed = run([](QWidget *from) { return onParkOrConfirmOrder(from); }),
                              .expandWidth = true,
                              .disabled = sel};
        if (shown.parkWithDate && !sel) {
            GlobalButtonOptionsItem setDate{
                .label = t.setDate(), .onPressed = run([](QWidget *from) { return onParkOrConfirmOrder(from, false); })};
            park.moreOptions = MoreOptions{{setDate}, PopoverDirection::top};
        }
        left->addWidget(new GlobalButtonSecondary(std::move(park)));
    } else {
        left->addWidget(new GlobalButtonSecondary({.label = t.orderActionSaveAndClose(),
                                                   .onPressed = run([](QWidget *from) { return onSaveAndCloseOrder(from); }),
                                                   .expandWidth = true,
                                                   .disabled = sel}));
    }
    row->addLayout(left, 12);

    auto *right = new QVBoxLayout;
    right->setSpacing(gap);
    auto *top = new QHBoxLayout;
    top->setSpacing(gap);
    top->addWidget(new GlobalButtonSecondary(
                       {.label = t.discount(),
                        .onPressed = run([](QWidget *from) { return SaleDiscountDialog::open(from); }),
                        .expandWidth = true,
                        .disabled = !shown.hasItems || sel}),
                   3);

    QPointer<SaleCubit> sale = sale_;
    QList<GlobalButtonOptionsItem> more;
    more << GlobalButtonOptionsItem{.label = t.note(), .onPressed = run([](QWidget *from) { return onOpenOrderNoteDialog(from); })};
    if (!shown.offer) {
        if (shown.orderState != OrderOrderStateENUM::confirmed)
            more << GlobalButtonOptionsItem{.label = t.confirmOrder(), .onPressed = run([](QWidget *from) {
                                                return onParkOrConfirmOrder(from, true, true);
                                            })};
        more << GlobalButtonOptionsItem{.label = t.changeToOffer(),
                                        .onPressed = run([](QWidget *from) { return onOpenCreateOfferDialog(from); }),
                                        .disabled = !shown.offerAllowed};
        more << GlobalButtonOptionsItem{.label = t.sendToEmail(),
                                        .onPressed = run([](QWidget *from) { return OrderSendToEmailDialog::open(from); })};
    } else {
        more << GlobalButtonOptionsItem{.label = t.offerSendToEmailLabel(),
                                        .onPressed = run([](QWidget *from) { return OrderSendToEmailDialog::open(from); })};
        more << GlobalButtonOptionsItem{.label = t.orderOfferChangeExpirationDateLabel(),
                                        .onPressed = run([](QWidget *from) { return openOfferChangeExpirationDateDialog(from); })};
        more << GlobalButtonOptionsItem{.label = t.changeToOrder(), .onPressed = [self, sale] {
                                            if (self) startUnawaited(changeToOrder(sale), self);
                                        }};
    }
    more << GlobalButtonOptionsItem{.label = t.orderHandling(),
                                    .onPressed = run([](QWidget *from) { return onOpenAddOrderHandlingDialog(from); })};
    more << GlobalButtonOptionsItem{.label = t.printPdf(), .onPressed = [self, sale] {
                                        if (self) startUnawaited(printPdf(sale), self);
                                    }};
    if (shown.receipts > 0)
        more << GlobalButtonOptionsItem{.label = t.receipt() + QStringLiteral(" (") + QString::number(shown.receipts) +
                                                 QStringLiteral(")"),
                                        .onPressed = run([](QWidget *from) { return openReceipts(from); })};
    auto *moreButton = new GlobalButtonOptions({.items = more,
                                                .label = t.more(),
                                                .icon = Icons::moreVertical,
                                                .direction = PopoverDirection::top,
                                                .disabled = sel});
    moreButton->setObjectName(QStringLiteral("orderMoreButton"));
    moreButton->setSizePolicy(QSizePolicy::Expanding, moreButton->sizePolicy().verticalPolicy());
    top->addWidget(moreButton, 2);
    right->addLayout(top);

    const auto pay = run([](QWidget *from) { return openPayment(from, PaymentTypeENUM::openOrder); });
    const bool payDisabled = !shown.hasItems || sel;
    if (!shown.showFeatured) {
        right->addWidget(new GlobalButtonPrimary({.label = shown.refund ? t.refund() : t.payment(),
                                                  .onPressed = pay,
                                                  .large = true,
                                                  .destructive = shown.refund,
                                                  .expandWidth = true,
                                                  .disabled = payDisabled}));
    } else {
        auto *other = new GlobalButtonSecondary({.label = t.orderSelectOtherPaymentMethodButtonLabel(),
                                                 .onPressed = pay,
                                                 .large = true,
                                                 .expandWidth = true,
                                                 .disabled = payDisabled});
        other->setObjectName(QStringLiteral("otherPaymentMethodsButton"));
        right->addWidget(other);
    }
    row->addLayout(right, 21);
    return block;
}

QWidget *OrderOpenFooterWidget::buildPrePayment(const Shown &shown) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<OrderOpenFooterWidget> self(this);
    const auto open = [self](PaymentTypeENUM type) {
        return [self, type] {
            if (self) startUnawaited(openPayment(self, type), self);
        };
    };
    auto *block = new QWidget;
    auto *row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    const bool addEnabled = shown.addPrePaymentEnabled && !shown.selection;
    if (!shown.prePaid) {
        row->addWidget(new GlobalButtonSecondary({.label = t.prePayment(),
                                                  .onPressed = open(PaymentTypeENUM::prePayment),
                                                  .expandWidth = true,
                                                  .disabled = !addEnabled}));
        return block;
    }
    row->addWidget(new GlobalButtonSecondary({.label = t.addPrePayment(),
                                              .onPressed = open(PaymentTypeENUM::prePayment),
                                              .expandWidth = true,
                                              .disabled = !addEnabled}),
                   1);
    row->addWidget(new GlobalButtonSecondary({.label = t.refundPrePayment(),
                                              .onPressed = open(PaymentTypeENUM::prePaymentRefund),
                                              .expandWidth = true,
                                              .disabled = !shown.refundPrePaymentEnabled || shown.selection}),
                   1);
    return block;
}

QWidget *OrderOpenFooterWidget::buildFeatured(const Shown &shown) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<OrderOpenFooterWidget> self(this);
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("featuredPaymentMethods"));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    for (const QList<OrderPaymentMethod> &methods : featuredPaymentMethodRows(shown.featured)) {
        auto *row = new QHBoxLayout;
        row->setSpacing(gap);
        QList<GlobalButtonBody *> buttons;
        for (const OrderPaymentMethod &method : methods) {
            const qsizetype at = shown.featured.indexOf(method);
            const bool enabled = at >= 0 && shown.featuredEnabled.value(at) && !shown.selection;
            auto *button = new GlobalButtonPrimary(
                {.label = shown.refund ? t.refundWithPaymentMethod(method.name) : t.payWithPaymentMethod(method.name),
                 .onPressed =
                     [self, method] {
                         if (self) startUnawaited(openFeatured(self, method), self);
                     },
                 .icon = paymentMethodIcon(method.paymentCode),
                 .large = true,
                 .destructive = shown.refund,
                 .expandWidth = true,
                 .disabled = !enabled});
            row->addWidget(button, 1);
            buttons << button;
        }
        column->addLayout(row);
        featuredRows_ << buttons;
    }
    return block;
}

} // namespace palvik
