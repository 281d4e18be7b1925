// OrderServicesImpl: the orders area's own services, installed at start-up.
#pragma once

#include "features/orders/order_services.h"

namespace palvik {

class OrderServicesImpl final : public OrderServices {
public:
    ~OrderServicesImpl() override;

    QCoro::Task<std::optional<bool>> onOpenOrderDetailsDialog(QWidget *from, Order order,
                                                              OrderDetailsOpenOptions options) override;
    QWidget *createSoldNotDeliveredOrderSearchView(QWidget *parent) override;
    QCoro::Task<std::optional<Order>> openOrderDeliverDialog(QWidget *from, Order order,
                                                             std::optional<QString> deliveryUid) override;
    QCoro::Task<> openOrderReceiptPrintOrderView(QWidget *from, Order order, QString printerUid, OrderPrintTypeENUM type,
                                                 std::optional<QString> receiptUid) override;
    QCoro::Task<> openOrderReceiptSendToEmailView(QWidget *from, Order order, OrderEmailTypeENUM type,
                                                  std::optional<QString> receiptUid) override;
    bool showPrintReceiptButton(QWidget *from, const Order &order, std::optional<QString> receiptUid) override;
    bool showPrintGiftcardButton(QWidget *from, const Order &order) override;
    QCoro::Task<bool> printOrderAsPdf(QWidget *from, Order order, std::optional<QString> receiptUid,
                                      bool ignoreReceiptScope) override;
    QCoro::Task<std::optional<Order>> openOrderCreditDialog(QWidget *from, Order order) override;
    OrderDeliveryTileHandle createOrderDeliveryTile(OrderRepository &orderRepository,
                                                    TimeslotRepository &timeslotRepository,
                                                    OrderDeliveryTileArgs args) override;
    QCoro::Task<std::optional<OrderReceiptsDialogResult>> openOrderReceiptsDialog(QWidget *from, Order order) override;
    QCoro::Task<std::optional<ReceiptDetailsDialogResult>> openReceiptDetailsDialog(QWidget *from,
                                                                                    ReceiptDetailsDialogArgs args) override;
    QCoro::Task<std::optional<Order>> onOpenOrderSearchParked(QWidget *from) override;
    QCoro::Task<std::optional<Order>> onOpenOrderSearchConfirmed(QWidget *from) override;
    QCoro::Task<> onOpenOrderSearchSettled(QWidget *from, std::optional<QString> initialSearchText) override;
    QCoro::Task<> onOpenOrderSearchSoldNotDelivered(QWidget *from) override;
};

} // namespace palvik
