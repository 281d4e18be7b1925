// CustomerStore: reading it from its schema.
#include "data/models/customer/customer_store.h"

#include "api/gen/customer_store_response_schema.h"

namespace palvik {

CustomerStore CustomerStore::fromTeskalCore(const api::CustomerStoreResponseSchema &schema) {
    return {schema.name, schema.storeUid};
}

} // namespace palvik
