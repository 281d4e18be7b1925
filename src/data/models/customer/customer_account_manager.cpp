// CustomerAccountManager: reading it from its schema.
#include "data/models/customer/customer_account_manager.h"

#include "api/gen/account_manager_response_schema.h"

namespace palvik {

CustomerAccountManager
CustomerAccountManager::fromTeskalCore(const api::AccountManagerResponseSchema &schema) {
    return {schema.tenantUserUid, schema.displayName, schema.userCode};
}

} // namespace palvik
