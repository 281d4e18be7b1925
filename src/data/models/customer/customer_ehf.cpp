// The EHF settings of a customer.
#include "data/models/customer/customer_ehf.h"

#include "api/gen/customer_ehf_response_schema.h"
#include "api/gen/customer_ehf_schema.h"

namespace palvik {

CustomerEHF CustomerEHF::fromTeskalCore(const api::CustomerEhfResponseSchema &schema) {
    return {schema.enabled, schema.address};
}

CustomerEHF CustomerEHF::copyWith(std::optional<bool> enabled, std::optional<QString> address) const {
    return {enabled.value_or(this->enabled), address ? std::move(*address) : this->address};
}

api::CustomerEhfSchema CustomerEHF::toTeskalCore() const {
    api::CustomerEhfSchema schema;
    schema.enabled = enabled;
    schema.address = address;
    return schema;
}

CustomerEHF toggled(const std::optional<CustomerEHF> &settings, bool enabled) {
    if (!enabled) return {false, QString()};
    if (settings) return settings->copyWith(true);
    return {true, QString()};
}

} // namespace palvik
