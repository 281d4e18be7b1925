// CustomerCredit: reading it from its schema.
#include "data/models/customer/customer_credit.h"

#include "api/gen/customer_credit_response_schema.h"

namespace palvik {

CustomerCredit CustomerCredit::fromTeskalCore(const api::CustomerCreditResponseSchema &schema) {
    return {schema.limit, schema.balance};
}

} // namespace palvik
