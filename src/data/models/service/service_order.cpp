// A service case read from the backend, and whether it is late.
#include "data/models/service/service_order.h"

#include "api/gen/service_job_type_ref_schema.h"
#include "api/gen/service_order_asset_response.h"
#include "api/gen/service_order_checklist_answer_schema.h"
#include "api/gen/service_order_form_value_response_schema.h"
#include "api/gen/service_order_item_response_schema.h"
#include "api/gen/service_order_list_response.h"
#include "api/gen/service_order_response_schema.h"
#include "api/gen/service_order_totals_schema.h"
#include "core/time_source.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

ServiceOrderTotals ServiceOrderTotals::fromTeskalCore(const api::ServiceOrderTotalsSchema &schema) {
    return {schema.goodsTotal, schema.otherTotal, schema.grandTotal};
}

ServiceOrderItem ServiceOrderItem::fromTeskalCore(const api::ServiceOrderItemResponseSchema &schema) {
    ServiceOrderItem item;
    item.serviceOrderItemUid = schema.serviceOrderItemUid;
    item.serviceOrderUid = schema.serviceOrderUid;
    item.warehouseUid = schema.warehouseUid;
    item.warehouseName = schema.warehouseName;
    item.stockStoreUid = schema.stockStoreUid;
    item.tenantUserUid = schema.tenantUserUid;
    item.tenantUserDisplayName = schema.tenantUserDisplayName;
    item.productUid = schema.productUid;
    item.salesOrderUid = schema.salesOrderUid;
    item.quantity = schema.quantity;
    item.name = schema.name;
    item.sku = schema.sku;
    item.coverImage = ProductCoverImage::fromTeskalCore(schema.coverImage);
    item.priceOverride = schema.priceOverride;
    item.price = schema.price;
    item.costPrice = schema.costPrice;
    item.originalPrice = schema.originalPrice;
    item.discountReasonCode = schema.discountReasonCode;
    item.discountReference = schema.discountReference;
    item.totalPrice = schema.totalPrice;
    item.totalCostPrice = schema.totalCostPrice;
    item.serialNumber = schema.serialNumber;
    item.removedSerialNumber = schema.removedSerialNumber;
    item.note = schema.note;
    item.orderItemReferenceValue = schema.orderItemReferenceValue;
    item.createdAt = schema.createdAt;
    item.createdBy = schema.createdBy;
    item.lastModifiedAt = schema.lastModifiedAt;
    item.lastModifiedBy = schema.lastModifiedBy;
    return item;
}

ServiceOrderAsset ServiceOrderAsset::fromTeskalCore(const api::ServiceOrderAssetResponse &schema) {
    return {schema.assetUid,        schema.name,      schema.description,   schema.isPublic,
            schema.customerVisible, schema.publicUrl, schema.mimeType,      schema.size,
            schema.createdAt,       schema.createdBy, schema.tenantUserUid, schema.tenantUserDisplayName};
}

ServiceOrderFormValue
ServiceOrderFormValue::fromTeskalCore(const api::ServiceOrderFormValueResponseSchema &schema) {
    ServiceOrderFormValue value;
    value.serviceFormFieldUid = schema.serviceFormFieldUid;
    value.fieldKey = schema.fieldKey;
    value.label = schema.label;
    value.fieldType = fromApi(schema.fieldType);
    // The backend's null kind and a missing one both mean a question of the form's own.
    value.systemKind =
        schema.systemKind ? fromApi(*schema.systemKind) : ServiceFormFieldSystemKindENUM::customField;
    value.sensitive = schema.sensitive;
    value.value = schema.value;
    value.values = schema.values;
    value.redacted = schema.redacted;
    return value;
}

ServiceJobTypeRef ServiceJobTypeRef::fromTeskalCore(const api::ServiceJobTypeRefSchema &schema) {
    return {schema.serviceJobTypeUid, schema.name};
}

ServiceOrderChecklistAnswer
ServiceOrderChecklistAnswer::fromTeskalCore(const api::ServiceOrderChecklistAnswerSchema &schema) {
    return {schema.serviceJobTypeUid,
            schema.item,
            schema.checked,
            schema.tenantUserUid,
            schema.tenantUserDisplayName,
            schema.screenAccountTenantUserUid,
            schema.answeredAt};
}

ServiceOrder ServiceOrder::fromTeskalCore(const api::ServiceOrderResponseSchema &schema) {
    ServiceOrder order;
    order.serviceOrderUid = schema.serviceOrderUid;
    order.storeUid = schema.storeUid;
    order.workshopStoreUid = schema.workshopStoreUid;
    order.locationStoreUid = schema.locationStoreUid;
    order.createdFromStoreUid = schema.createdFromStoreUid;
    order.orderProductLineUid = schema.orderProductLineUid;
    order.orderUid = schema.orderUid;
    order.customerUid = schema.customerUid;
    order.customerName = schema.customerName;
    order.assignedUserUid = schema.assignedUserUid;
    order.assignedUserDisplayName = schema.assignedUserDisplayName;
    order.serviceTypeUid = schema.serviceTypeUid;
    order.serviceTypeName = schema.serviceTypeName;
    order.serviceStatusUid = schema.serviceStatusUid;
    order.serviceStatusName = schema.serviceStatusName;
    order.serviceState = fromApi(schema.serviceState);
    order.title = schema.title;
    order.serviceNumber = schema.serviceNumber;
    order.externalServiceNumber = schema.externalServiceNumber;
    order.externalSalesOrderNumber = schema.externalSalesOrderNumber;
    order.description = schema.description;
    order.priority = fromApi(schema.priority);
    order.estimatedPrice = schema.estimatedPrice;
    order.maxPrice = schema.maxPrice;
    order.readyAtEstimate = schema.readyAtEstimate;
    order.createdAt = schema.createdAt;
    order.createdBy = schema.createdBy;
    order.lastModifiedAt = schema.lastModifiedAt;
    order.lastModifiedBy = schema.lastModifiedBy;
    order.totals = ServiceOrderTotals::fromTeskalCore(schema.totals);
    order.items = fromTeskalCoreList<ServiceOrderItem>(schema.items);
    order.assets = fromTeskalCoreList<ServiceOrderAsset>(schema.assets);
    order.rmaOrderItemUid = schema.rmaOrderItemUid;
    order.rmaOrderUid = schema.rmaOrderUid;
    order.formValues = fromTeskalCoreList<ServiceOrderFormValue>(schema.formValues);
    order.intakeFormUid = schema.intakeFormUid;
    order.serviceJobTypes = fromTeskalCoreList<ServiceJobTypeRef>(schema.serviceJobTypes);
    order.checklistAnswers = fromTeskalCoreList<ServiceOrderChecklistAnswer>(schema.checklistAnswers);
    order.quotedPrice = schema.quotedPrice;
    order.quoteState = fromApi(schema.quoteState);
    order.paymentState = fromApi(schema.paymentState);
    order.amountDue = schema.amountDue;
    order.termsText = schema.termsText;
    order.termsUrl = schema.termsUrl;
    order.termsAccepted = schema.termsAccepted;
    order.coverage = fromApi(schema.coverage);
    order.productUid = schema.productUid;
    order.insuranceCompanyCustomerUid = schema.insuranceCompanyCustomerUid;
    order.deductible = schema.deductible;
    order.claimNumber = schema.claimNumber;
    return order;
}

bool ServiceOrder::isOverdue() const {
    if (!readyAtEstimate) return false;
    if (isReadyOrFinished(serviceState)) return false;
    return readyAtEstimate->isBefore(TimeSource::current().now());
}

ServiceOrderListResponse
ServiceOrderListResponse::fromTeskalCore(const api::ServiceOrderListResponse &schema) {
    return {{fromTeskalCoreList<ServiceOrder>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
