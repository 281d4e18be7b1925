// The values of one RMA order line and the requests made of them.
#include "features/rma_orders/rma_order_open/models/rma_order_item_form_data.h"

namespace palvik {

RMAOrderItemFormData RMAOrderItemFormData::fromRMAOrderItem(const RMAOrderItem &line) {
    RMAOrderItemFormData form;
    form.rmaOrderItemUid = line.rmaOrderItemUid;
    form.requestedQuantity = line.requestedQuantity;
    form.requestedUnitPrice = line.requestedUnitPrice;
    form.serialNumber = line.serialNumber;
    form.note = line.note;
    form.warehouseUid = line.warehouseUid;
    return form;
}

RMAOrderItemFormData RMAOrderItemFormData::copyWith(std::optional<qint64> quantity, std::optional<qint64> unitPrice,
                                                    std::optional<QString> newNote,
                                                    std::optional<QString> warehouse) const {
    RMAOrderItemFormData form = *this;
    if (quantity) form.requestedQuantity = *quantity;
    if (unitPrice) form.requestedUnitPrice = *unitPrice;
    if (newNote) form.note = *newNote;
    if (warehouse) form.warehouseUid = *warehouse;
    return form;
}

RMAOrderItemCreate RMAOrderItemFormData::toRMAOrderItemCreate(const QString &productUid) const {
    RMAOrderItemCreate request;
    request.requestedQuantity = requestedQuantity;
    request.requestedUnitPrice = requestedUnitPrice;
    request.productUid = productUid;
    request.serialNumber = serialNumber;
    request.note = note;
    request.warehouseUid = warehouseUid;
    return request;
}

RMAOrderItemUpdate RMAOrderItemFormData::toRMAOrderItemUpdate() const {
    RMAOrderItemUpdate request;
    request.requestedQuantity = requestedQuantity;
    request.requestedUnitPrice = requestedUnitPrice;
    request.serialNumber = serialNumber;
    request.note = note;
    request.warehouseUid = warehouseUid;
    return request;
}

} // namespace palvik
