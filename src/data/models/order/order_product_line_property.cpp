// The order line properties and their key tests.
#include "data/models/order/order_product_line_property.h"

#include "api/gen/order_product_line_property_response_schema.h"
#include "api/gen/order_product_line_property_schema.h"

namespace palvik {

bool isCustomerConsentForRecurringPayment(const QString &key) {
    return key == u"CONSENT_TO_RECURRING_PAYMENT";
}
bool isDigitalActivationCode(const QString &key) { return key == u"DIGITAL_ACTIVATION_CODE"; }
bool isTeskalGiftcardNumber(const QString &key) { return key == u"TESKALGIFTCARD_NUMBER"; }
bool isInterStoreReservationOwner(const QString &key) { return key == u"INTER_STORE_RESERVATION"; }
bool isOrderItemReference(const QString &key) { return key == u"ORDERITEM_REFERENCE"; }

api::OrderProductLinePropertySchema OrderProductLineProperty::toTeskalCore() const {
    api::OrderProductLinePropertySchema schema;
    schema.key = key;
    schema.value = value;
    return schema;
}

OrderProductLinePropertyResponse
OrderProductLinePropertyResponse::fromTeskalCore(const api::OrderProductLinePropertyResponseSchema &schema) {
    return {schema.uid, schema.key, schema.value};
}

} // namespace palvik
