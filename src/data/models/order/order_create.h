// The plain request records that create and change orders and order lines: OrderCreate (a new
// order or a change of one), OrderItemCreate (a new line) and OrderItemUpdate (a change of a
// line). Only what is set is sent; an empty text is sent as it is, which is how a caller clears
// the customer, a serial number or the delivery of a line.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/order/order_address_create.h"
#include "data/models/order/order_item_link.h"
#include "data/models/order/order_product_line_property.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct OrderCreateRequestSchema;
struct OrderItemCreateSchema;
struct OrderItemUpdateSchema;
} // namespace api

struct OrderCreate {
    std::optional<QString> customerUid;
    std::optional<QString> customerContactUid;
    std::optional<OrderAddressCreate> customerAddress;
    std::optional<OrderAddressCreate> invoiceAddress;
    std::optional<QString> deviceIdentifier;
    std::optional<QString> note;
    std::optional<QString> internalNote;
    // unknown goes out as the backend's unknown value, which leaves the key out.
    std::optional<OrderTypeENUM> type;
    // Sent as "validUntil".
    std::optional<DateTime> overrideValidUntil;
    std::optional<bool> vatFree;

    api::OrderCreateRequestSchema toTeskalCore() const;
};

struct OrderItemCreate {
    QString productUid;
    std::optional<QString> discountReasonCode;
    std::optional<qint64> itemDiscountAmount;
    // Hundredths of a percent.
    std::optional<qint64> itemDiscountPercentage;
    std::optional<qint64> itemPrice;
    std::optional<OrderItemLink> orderItemLink;
    std::optional<QList<OrderProductLineProperty>> properties;
    // Hundredths; negative for a return line.
    qint64 quantityOrdered = 0;
    std::optional<QString> returnReasonCode;
    std::optional<QString> returnReference;
    std::optional<QString> serialnumber;
    std::optional<QString> warehouseUid;
    std::optional<SalesReservationTypeENUM> reservationType;
    std::optional<QString> deliveryUid;

    api::OrderItemCreateSchema toTeskalCore() const;
};

struct OrderItemUpdate {
    std::optional<qint64> itemPrice;
    std::optional<QString> note;
    std::optional<QList<OrderProductLineProperty>> properties;
    std::optional<qint64> quantityOrdered;
    std::optional<QString> serialnumber;
    std::optional<QString> warehouseUid;
    std::optional<QString> deliveryUid;
    std::optional<SalesReservationTypeENUM> reservationType;
    std::optional<QString> purchaseOrderItemUid;
    std::optional<qint64> sortOrder;
    std::optional<qint64> itemCostPrice;
    std::optional<QString> productName;

    api::OrderItemUpdateSchema toTeskalCore() const;
};

} // namespace palvik
