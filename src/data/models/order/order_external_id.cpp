// OrderExternalId: reading it from its schema.
#include "data/models/order/order_external_id.h"

#include "api/gen/external_id_schema.h"

namespace palvik {

OrderExternalId OrderExternalId::fromTeskalCore(const api::ExternalIdSchema &schema) {
    return {schema.key, schema.label.value_or(QString()), schema.value, fromApi(schema.visibility)};
}

} // namespace palvik
