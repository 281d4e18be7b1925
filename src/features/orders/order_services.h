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

struct OrderDetailsOpenOptions {
    // No action column; receipts open read-only.
    bool hideActions = false;
    // A linked or foreign order: nothing can be edited and nothing opened in the sale.
    bool viewMode = false;
    bool showReadOnlyReceipts = false;
    std::function<void()> onServiceOrderChanged;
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

    // The receipt copy of a paid order: of its receipt when receiptUid is given, else of the
    // whole order. The print view of the receipt or gift card; ends when it closed.
    virtual QCoro::Task<> openOrderReceiptPrintOrderView(QWidget *from, Order order, QString printerUid,
                                                         OrderPrintTypeENUM type, std::optional<QString> receiptUid);
    // The send-by-e-mail view; ends when it closed.
    virtual QCoro::Task<> openOrderReceiptSendToEmailView(QWidget *from, Order order, OrderEmailTypeENUM type,
                                                          std::optional<QString> receiptUid);
    // The copy offers to print the receipt: a receipt printer, and a receipt or an order paid in
    // full without invoice.
    virtual bool showPrintReceiptButton(const Order &order, const std::optional<QString> &receiptUid);
    // The copy offers to print the gift card: a gift-card printer and a delivered own gift card.
    virtual bool showPrintGiftcardButton(const Order &order);
    // The receipt's PDF (the whole order's when the scope is ignored or there is no receipt)
    // through the system's print dialog; ends when that is done.
    virtual QCoro::Task<> printOrderAsPdf(QWidget *from, Order order, std::optional<QString> receiptUid,
                                          bool ignoreReceiptScope);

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
