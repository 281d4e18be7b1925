// Reading and writing a customer's accounting configuration.
#include "data/models/accounting/accounting_configs.h"

#include "api/gen/accounting_configs_customer_schema.h"
#include "api/gen/accounting_configs_full_customer_response_schema.h"

namespace palvik {

AccountingConfigs AccountingConfigs::fromTeskalCore(const api::AccountingConfigsCustomerSchema &schema) {
    return {schema.ledgerNumber};
}

api::AccountingConfigsCustomerSchema AccountingConfigs::toTeskalCore() const {
    api::AccountingConfigsCustomerSchema schema;
    schema.ledgerNumber = ledgerNumber;
    return schema;
}

AccountingConfigsFullCustomerResponse AccountingConfigsFullCustomerResponse::fromTeskalCore(
    const api::AccountingConfigsFullCustomerResponseSchema &schema) {
    return {AccountingConfigs::fromTeskalCore(schema.accounting), Customer::fromTeskalCore(schema.customer)};
}

} // namespace palvik
