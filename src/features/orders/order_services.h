// OrderServices: what other areas use of the orders area (the order details dialog, the order
// lists they embed, the delivery tiles of the change-delivery dialog, the receipt copy of a paid
// order). Each method's default opens the registry's placeholder of its dialog and
// answers none until the orders area installs its own; tests install recording fakes.
#pragma once

#include "data/models/enums/sale_enums.h"
#include "data/models/order/order.h"
#include "features/orders/order_delivery/order_delivery_tile.h"

#include <QString>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class OrderRepository;
class TimeslotRepository;
struct ReceiptDetailsDialogArgs;

struct OrderDetailsOpenOptions {
    // No action column; receipts open read-only.
    bool hideActions = false;
    // A linked or foreign order: nothing can be edited and nothing opened in the sale.
    bool viewMode = false;
    bool showReadOnlyReceipts = false;
    std::function<void()> onServiceOrderChanged;
};

// What the receipt details dialog answers when it closes.
struct ReceiptDetailsDialogResult {
    // Something of the order changed there: whoever shows the order reads it again.
    bool wasUpdated = false;
    bool operator==(const ReceiptDetailsDialogResult &) const = default;
};

// What the order's receipts list answers when a failed receipt's tasks were retried there and
// the receipt is complete now; closed otherwise, it answers none.
struct OrderReceiptsDialogResult {
    bool operator==(const OrderReceiptsDialogResult &) const = default;
};

class OrderServices {
public:
    virtual ~OrderServices() = default;

    // True when the order changed in the dialog, false when not, none when the dialog went
    // another way.
    virtual QCoro::Task<std::optional<bool>> onOpenOrderDetailsDialog(QWidget *from, Order order,
                                                                      OrderDetailsOpenOptions options);
    // The sold-not-delivered page's order list of the device's store; parent takes it.
    virtual QWidget *createSoldNotDeliveredOrderSearchView(QWidget *parent);
    // Hands items of the order out (those of one delivery when given); the order after it, or
    // none when closed without handing out.
    virtual QCoro::Task<std::optional<Order>> openOrderDeliverDialog(QWidget *from, Order order,
                                                                     std::optional<QString> deliveryUid);
    // The state holder of one delivery tile; none until the orders area installs its own (the
    // dialog then has no tile there).
    virtual OrderDeliveryTileHandle createOrderDeliveryTile(OrderRepository &orderRepository,
                                                            TimeslotRepository &timeslotRepository,
                                                            OrderDeliveryTileArgs args);

    // Copies of a sold order after a payment, limited to one receipt when its uid is given (not
    // blank). The print view prints on the printer at once and closes itself 2 seconds after
    // the print went out; both complete when their dialog closes.
    virtual QCoro::Task<> openOrderReceiptPrintOrderView(QWidget *from, Order order, QString printerUid,
                                                         OrderPrintTypeENUM type, std::optional<QString> receiptUid);
    virtual QCoro::Task<> openOrderReceiptSendToEmailView(QWidget *from, Order order, OrderEmailTypeENUM type,
                                                          std::optional<QString> receiptUid);
    // Whether the copy offers printing the receipt, or the gift cards, on a device printer.
    virtual bool showPrintReceiptButton(QWidget *from, const Order &order, std::optional<QString> receiptUid);
    virtual bool showPrintGiftcardButton(QWidget *from, const Order &order);
    // The A4 PDF through the system print dialog, with the loading overlay while it is fetched
    // and an error banner on failure; the whole order when ignoreReceiptScope. True when it was
    // printed, false when cancelled or failed.
    virtual QCoro::Task<bool> printOrderAsPdf(QWidget *from, Order order, std::optional<QString> receiptUid,
                                              bool ignoreReceiptScope);

    // One receipt of an order with what the caller already read of it; none when closed with
    // nothing for the caller to do.
    virtual QCoro::Task<std::optional<ReceiptDetailsDialogResult>> openReceiptDetailsDialog(QWidget *from,
                                                                                            ReceiptDetailsDialogArgs args);
    // The order searches of the device's store; the order chosen there, or none.
    virtual QCoro::Task<std::optional<Order>> onOpenOrderSearchParked(QWidget *from);
    virtual QCoro::Task<std::optional<Order>> onOpenOrderSearchConfirmed(QWidget *from);
    virtual QCoro::Task<> onOpenOrderSearchSettled(QWidget *from, std::optional<QString> initialSearchText = std::nullopt);
    virtual QCoro::Task<> onOpenOrderSearchSoldNotDelivered(QWidget *from);
    // The credit (return) of a settled order: the return order, or none when closed.
    virtual QCoro::Task<std::optional<Order>> openOrderCreditDialog(QWidget *from, Order order);
    // Every receipt of the order, in any store of the tenant, to print again or to retry the
    // tasks of a failed one.
    virtual QCoro::Task<std::optional<OrderReceiptsDialogResult>> openOrderReceiptsDialog(QWidget *from, Order order);

    // The installed services, or nullptr. The caller keeps ownership.
    static OrderServices *current();
    static void install(OrderServices *services);
    // The installed services, else the placeholders.
    static OrderServices &get();
};

// The one way to show an existing order.
inline QCoro::Task<std::optional<bool>> onOpenOrderDetailsDialog(QWidget *from, Order order,
                                                                 OrderDetailsOpenOptions options = {}) {
    return OrderServices::get().onOpenOrderDetailsDialog(from, std::move(order), std::move(options));
}

} // namespace palvik
