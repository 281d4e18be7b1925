// The purchase order requests as the backend takes them.
#include "data/models/purchase_and_receivement/purchase_order_requests.h"

#include "api/gen/purchase_order_create_schema.h"
#include "api/gen/purchase_order_create_schema_auto_order_proposal.h"
#include "api/gen/purchase_order_invoice_address_create_schema.h"
#include "api/gen/purchase_order_invoice_address_update_schema.h"
#include "api/gen/purchase_order_item_create_schema.h"
#include "api/gen/purchase_order_item_update_schema.h"
#include "api/gen/purchase_order_update_schema.h"
#include "api/gen/tenant_purchase_order_search_schema.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/store/store.h"

namespace palvik {

api::PurchaseOrderCreateSchemaAutoOrderProposal PurchaseOrderCreateAutoOrderProposal::toTeskalCore() const {
    api::PurchaseOrderCreateSchemaAutoOrderProposal schema;
    schema.warehouseUid = warehouseUid;
    schema.countReservedItems = countReservedItems;
    schema.honorTradeUnits = true;
    return schema;
}

PurchaseOrderCreateInvoiceAddress PurchaseOrderCreateInvoiceAddress::fromStoreAddress(const StoreAddress &a) {
    return {a.companyName, a.address, a.postalCode, a.city, a.countryCode, a.vatNumber, a.email};
}

api::PurchaseOrderInvoiceAddressCreateSchema PurchaseOrderCreateInvoiceAddress::toTeskalCore() const {
    api::PurchaseOrderInvoiceAddressCreateSchema schema;
    schema.companyName = companyName;
    schema.address = address;
    schema.postalCode = postalCode;
    schema.city = city;
    schema.countryCode = countryCode;
    schema.vatNumber = vatNumber;
    schema.email = email;
    return schema;
}

PurchaseOrderUpdateInvoiceAddress PurchaseOrderUpdateInvoiceAddress::fromPurchaseOrderInvoiceAddress(
    const std::optional<PurchaseOrderInvoiceAddress> &a) {
    if (!a) return {};
    return {a->companyName, a->address, a->postalCode, a->city, a->countryCode, a->vatNumber, a->email};
}

api::PurchaseOrderInvoiceAddressUpdateSchema PurchaseOrderUpdateInvoiceAddress::toTeskalCore() const {
    api::PurchaseOrderInvoiceAddressUpdateSchema schema;
    schema.companyName = companyName;
    schema.address = address;
    schema.postalCode = postalCode;
    schema.city = city;
    schema.countryCode = countryCode;
    schema.vatNumber = vatNumber;
    schema.email = email;
    return schema;
}

api::PurchaseOrderItemCreateSchema PurchaseOrderItemCreate::toTeskalCore() const {
    api::PurchaseOrderItemCreateSchema schema;
    schema.productUid = productUid;
    schema.quantityOrdered = quantityOrdered;
    schema.expectedDeliveryDate = expectedDeliveryDate;
    schema.supplierSku = supplierSku;
    schema.unitPrice = unitPrice;
    schema.note = note;
    return schema;
}

api::PurchaseOrderItemUpdateSchema PurchaseOrderItemUpdate::toTeskalCore() const {
    api::PurchaseOrderItemUpdateSchema schema;
    schema.expectedDeliveryDate = expectedDeliveryDate;
    schema.quantityOrdered = quantityOrdered;
    schema.supplierSku = supplierSku;
    schema.unitPrice = unitPrice;
    schema.note = note;
    schema.sortOrder = sortOrder;
    return schema;
}

api::PurchaseOrderCreateSchema PurchaseOrderCreate::toTeskalCore() const {
    api::PurchaseOrderCreateSchema schema;
    schema.deliveryAddress = deliveryAddress;
    schema.deliveryCity = deliveryCity;
    schema.deliveryName = deliveryName;
    schema.deliveryPostalCode = deliveryPostalCode;
    schema.supplierUid = supplierUid;
    schema.currency = currency;
    schema.exchangeRate = exchangeRate;
    if (items) schema.items = toTeskalCoreList(*items);
    if (autoOrderProposal) schema.autoOrderProposal = autoOrderProposal->toTeskalCore();
    if (invoiceAddress) schema.invoiceAddress = invoiceAddress->toTeskalCore();
    return schema;
}

api::PurchaseOrderUpdateSchema PurchaseOrderUpdate::toTeskalCore() const {
    api::PurchaseOrderUpdateSchema schema;
    schema.deliveryAddress = deliveryAddress;
    schema.deliveryCity = deliveryCity;
    schema.deliveryCountryCode = deliveryCountryCode;
    schema.deliveryName = deliveryName;
    schema.deliveryPostalCode = deliveryPostalCode;
    schema.note = note;
    if (status) schema.status = toApi(*status);
    schema.discountRate = discountRate;
    schema.freight = freight;
    schema.supplierUid = supplierUid;
    if (invoiceAddress) schema.invoiceAddress = invoiceAddress->toTeskalCore();
    schema.reserveAfter = reserveAfter;
    return schema;
}

api::TenantPurchaseOrderSearchSchema PurchaseOrderTenantSearch::toTeskalCore() const {
    api::TenantPurchaseOrderSearchSchema schema;
    schema.fromDateTime = fromDateTime;
    schema.toDateTime = toDateTime;
    schema.orderStatuses = toApiKnown(orderStatuses);
    schema.storeUids = storeUids;
    schema.organizationUids = organizationUids;
    schema.supplierUid = supplierUid;
    schema.query = query;
    schema.productUids = productUids;
    schema.hasConfirmedReceivements = hasConfirmedReceivements;
    return schema;
}

} // namespace palvik
