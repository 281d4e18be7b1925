// The bodies of the service case writes.
#include "data/models/service/service_order_requests.h"

#include "api/gen/service_order_checklist_answer_request_schema.h"
#include "api/gen/service_order_checklist_submit_request_schema.h"
#include "api/gen/service_order_create_request_schema.h"
#include "api/gen/service_order_form_value_schema.h"
#include "api/gen/service_order_item_create_request_schema.h"
#include "api/gen/service_order_item_update_request_schema.h"
#include "api/gen/service_order_secret_create_request_schema.h"
#include "api/gen/service_order_update_request_schema.h"

namespace palvik {

namespace {

std::optional<DateTime> inUtc(const std::optional<DateTime> &value) {
    if (!value) return std::nullopt;
    return value->toUtc();
}

} // namespace

api::ServiceOrderFormValueSchema ServiceOrderFormValueRequest::toTeskalCore() const {
    api::ServiceOrderFormValueSchema schema;
    schema.serviceFormFieldUid = serviceFormFieldUid;
    schema.value = value;
    schema.values = values;
    return schema;
}

api::ServiceOrderSecretCreateRequestSchema ServiceOrderSecretCreate::toTeskalCore() const {
    api::ServiceOrderSecretCreateRequestSchema schema;
    schema.secretUid = secretUid;
    schema.label = label;
    schema.value = value;
    schema.serviceFormFieldUid = serviceFormFieldUid;
    return schema;
}

api::ServiceOrderCreateRequestSchema ServiceOrderCreate::toTeskalCore() const {
    // The body has no priority, status, location, needed-by time, assignee or RMA line: a new
    // case gets those from the backend and from their own calls.
    api::ServiceOrderCreateRequestSchema schema;
    schema.serviceOrderUid = serviceOrderUid;
    schema.customerUid = customerUid;
    schema.serviceTypeUid = serviceTypeUid;
    schema.orderProductLineUid = orderProductLineUid;
    schema.externalSalesOrderNumber = externalSalesOrderNumber;
    schema.title = title;
    schema.description = description;
    schema.estimatedPrice = estimatedPrice;
    schema.maxPrice = maxPrice;
    schema.readyAtEstimate = inUtc(readyAtEstimate);
    schema.formValues = toTeskalCoreList(formValues);
    schema.secrets = toTeskalCoreList(secrets);
    if (!serviceJobTypeUids.isEmpty()) schema.serviceJobTypeUids = serviceJobTypeUids;
    schema.coverage = toApi(coverage);
    schema.productUid = productUid;
    schema.insuranceCompanyCustomerUid = insuranceCompanyCustomerUid;
    schema.deductible = deductible;
    schema.claimNumber = claimNumber;
    return schema;
}

ServiceOrderCreate ServiceOrderCreate::copyWith(QString uid) const {
    ServiceOrderCreate copy = *this;
    copy.serviceOrderUid = std::move(uid);
    return copy;
}

api::ServiceOrderUpdateRequestSchema ServiceOrderUpdate::toTeskalCore() const {
    api::ServiceOrderUpdateRequestSchema schema;
    schema.customerUid = customerUid;
    schema.orderProductLineUid = orderProductLineUid;
    schema.externalSalesOrderNumber = externalSalesOrderNumber;
    schema.title = title;
    schema.description = description;
    schema.priority = toApi(priority);
    schema.maxPrice = maxPrice;
    // An empty holder leaves the member null; the facade keeps it when clearsReadyAtEstimate.
    if (readyAtEstimate) schema.readyAtEstimate = inUtc(readyAtEstimate->value);
    schema.rmaOrderItemUid = rmaOrderItemUid;
    if (formValues) schema.formValues = toTeskalCoreList(*formValues);
    schema.serviceJobTypeUids = serviceJobTypeUids;
    schema.coverage = toApi(coverage);
    schema.productUid = productUid;
    schema.insuranceCompanyCustomerUid = insuranceCompanyCustomerUid;
    schema.deductible = deductible;
    schema.claimNumber = claimNumber;
    return schema;
}

api::ServiceOrderItemCreateRequestSchema ServiceOrderItemCreate::toTeskalCore() const {
    api::ServiceOrderItemCreateRequestSchema schema;
    schema.productUid = productUid;
    schema.serviceOrderItemUid = serviceOrderItemUid;
    schema.warehouseUid = warehouseUid;
    schema.price = price;
    schema.discountReasonCode = discountReasonCode;
    schema.discountReference = discountReference;
    // A new line is always one piece.
    schema.quantity = 100;
    schema.serialNumber = serialNumber;
    schema.removedSerialNumber = removedSerialNumber;
    schema.note = note;
    schema.orderItemReferenceValue = orderItemReferenceValue;
    return schema;
}

api::ServiceOrderItemUpdateRequestSchema ServiceOrderItemUpdate::toTeskalCore() const {
    api::ServiceOrderItemUpdateRequestSchema schema;
    schema.price = price;
    schema.discountReasonCode = discountReasonCode;
    schema.discountReference = discountReference;
    schema.quantity = quantity;
    schema.removedSerialNumber = removedSerialNumber;
    return schema;
}

api::ServiceOrderChecklistAnswerRequestSchema ServiceOrderChecklistAnswerRequest::toTeskalCore() const {
    api::ServiceOrderChecklistAnswerRequestSchema schema;
    schema.serviceJobTypeUid = serviceJobTypeUid;
    schema.item = item;
    schema.checked = checked;
    return schema;
}

api::ServiceOrderChecklistSubmitRequestSchema ServiceOrderChecklistSubmitRequest::toTeskalCore() const {
    api::ServiceOrderChecklistSubmitRequestSchema schema;
    schema.serviceEventUid = serviceEventUid;
    schema.serviceJobTypeUid = serviceJobTypeUid;
    // Any outcome but the two writable ones is the backend's unknown, which stays out.
    schema.outcome = toApi(outcome);
    // A skipped checklist has no results, whatever the request holds.
    if (outcome == ServiceChecklistOutcomeENUM::completed) schema.results = toTeskalCoreList(results);
    schema.note = note;
    return schema;
}

} // namespace palvik
