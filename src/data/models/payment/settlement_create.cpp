// The settlement requests as the backend takes them.
#include "data/models/payment/settlement_create.h"

#include "api/gen/order_settlement_create_schema.h"
#include "api/gen/order_settlement_update_schema.h"
#include "api/gen/payment_create_request.h"
#include "api/gen/settlement_create_request_schema.h"
#include "api/gen/settlement_parameter_request_schema.h"
#include "api/gen/settlement_refund_create_request_schema.h"

namespace palvik {
namespace {

std::optional<QList<api::SettlementParameterRequestSchema>>
written(const std::optional<QList<SettlementParameterRequest>> &parameters) {
    if (!parameters) return std::nullopt;
    return toTeskalCoreList(*parameters);
}

} // namespace

api::SettlementParameterRequestSchema SettlementParameterRequest::toTeskalCore() const {
    api::SettlementParameterRequestSchema schema;
    schema.key = key;
    schema.value = value;
    return schema;
}

api::OrderSettlementCreateSchema OrderSettlementCreate::toTeskalCore() const {
    api::OrderSettlementCreateSchema schema;
    schema.amount = amount;
    schema.parameters = written(parameters);
    schema.storePaymentMethodUid = storePaymentMethodUid;
    schema.tenantPaymentMethodAgreementUid = tenantPaymentMethodAgreementUid;
    return schema;
}

api::SettlementCreateRequestSchema SettlementCreate::toTeskalCore() const {
    api::SettlementCreateRequestSchema schema;
    schema.amount = amount;
    schema.settlementCode = settlementCode;
    schema.parameters = written(parameters);
    schema.tenantPaymentMethodAgreementUid = tenantPaymentMethodAgreementUid;
    return schema;
}

api::SettlementRefundCreateRequestSchema SettlementRefundCreate::toTeskalCore() const {
    api::SettlementRefundCreateRequestSchema schema;
    schema.amount = amount;
    schema.settlementCode = settlementCode;
    schema.parameters = written(parameters);
    schema.referencingSettlementUid = referencingSettlementUid;
    return schema;
}

api::OrderSettlementUpdateSchema SettlementUpdate::toTeskalCore() const {
    api::OrderSettlementUpdateSchema schema;
    schema.parameters = toTeskalCoreList(parameters);
    return schema;
}

api::PaymentCreateRequest SettlementPaymentCreate::toTeskalCore() const {
    api::PaymentCreateRequest schema;
    schema.amount = amount;
    schema.paidAt = paidAt;
    schema.externalReference = externalReference;
    return schema;
}

} // namespace palvik
