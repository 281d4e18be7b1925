// The keyboard sale's exit menu.
#include "pages/sale/keyboard/features/exit_menu/order_exit_actions_dialog.h"

#include "core/ui/global_bounded_height_widget.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/orders/order_action_button_widget.h"
#include "features/sale/sale_state.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

OrderExitActionsInputs OrderExitActionsInputs::of(const SaleState &state) {
    OrderExitActionsInputs in;
    const std::optional<Order> &order = state.order.data;
    in.refund = order && order->orderTotals.grandTotal < 0;
    in.offer = order && order->type == OrderTypeENUM::offer;
    in.parkWithDateAllowed = order && order->orderCanBeParkedWithValidUntilDate();
    in.confirmInsteadOfPark = state.orderShouldBeConfirmedNotParked();
    in.discountAvailable = state.isOrderDiscountAvailable();
    in.deleteAllowed = order && order->isDeleteAllowed();
    in.offerAllowed = order && order->isOfferAllowed();
    in.prePaymentEnabled = state.isAddPrePaymentEnabled();
    in.refundablePrePayments = state.hasRefundablePrePayments();
    in.prePaymentRefundEnabled = state.isRefundPrePaymentEnabled();
    return in;
}

QList<OrderExitActionEntry> OrderExitActionsDialog::composition(const OrderExitActionsInputs &in) {
    using A = OrderActionENUM;
    QList<OrderExitActionEntry> out;
    const auto add = [&](A action, bool enabled = true) { out << OrderExitActionEntry{action, enabled}; };
    add(in.refund ? A::refund : A::pay);
    if (in.confirmInsteadOfPark) {
        add(A::closeAsConfirm);
    } else {
        add(A::park);
        if (in.parkWithDateAllowed) add(A::parkUntil);
        add(A::setAsConfirmed);
    }
    add(A::discount, in.discountAvailable);
    if (!in.refund && !in.offer) add(A::changeToOffer, in.offerAllowed);
    if (in.offer) {
        add(A::sendOfferToEmail);
        add(A::changeOfferExpirationDate);
        add(A::changeToOrder);
    } else {
        add(A::sendOrderToEmail);
    }
    add(A::printPdf);
    if (!in.refund) add(in.refundablePrePayments ? A::addPrePayment : A::prePayment, in.prePaymentEnabled);
    if (in.refundablePrePayments) add(A::refundPrePayment, in.prePaymentRefundEnabled);
    add(A::orderHandling);
    add(A::note);
    add(A::delete_, in.deleteAllowed);
    return out;
}

namespace {

GlobalDialogArgs exitMenuFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().choose();
    frame.child = new QWidget;
    return frame;
}

} // namespace

OrderExitActionsDialog::OrderExitActionsDialog(const OrderExitActionsInputs &inputs, int maxListHeight,
                                               QWidget *parent)
    : GlobalDialog(exitMenuFrame(), parent) {
    setObjectName(QString::fromLatin1(routeName));
    QPointer<OrderExitActionsDialog> self(this);
    for (const OrderExitActionEntry &entry : composition(inputs)) {
        auto *button = new OrderActionButtonWidget(buttons_.isEmpty(), entry.action, !entry.enabled,
                                                   [self](OrderActionENUM action) {
            if (!self) return;
            if (Route *r = self->route(); r && r->isPending()) r->pop(action);
        });
        button->setProperty("orderAction", int(entry.action));
        buttons_ << button;
    }
    list_ = new GlobalKeyboardTraversalListWidget(
        buttons_, {.gap = 12, .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    auto *bounded = new GlobalBoundedHeightWidget(qMax(120, maxListHeight));
    bounded->setObjectName(QStringLiteral("exitMenuBounds"));
    auto *boundedColumn = new QVBoxLayout(bounded);
    boundedColumn->setContentsMargins(0, 0, 0, 0);
    boundedColumn->addWidget(new GlobalFittingScrollArea(list_));
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bounded);
}

QCoro::Task<std::optional<OrderActionENUM>> OrderExitActionsDialog::open(QWidget *from, OrderExitActionsInputs inputs) {
    const int height = from && from->window() ? from->window()->height() : 960;
    auto *dialog = new OrderExitActionsDialog(inputs, height - heightReserve);
    co_return co_await GlobalDialog::open<OrderActionENUM>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
