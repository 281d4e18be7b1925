// Reading gift cards and writing their changes.
#include "data/models/giftcard/giftcard_details.h"

#include "api/gen/giftcard_details_response_schema.h"
#include "api/gen/giftcard_update_request.h"

namespace palvik {

GiftcardDetails GiftcardDetails::fromTeskalCore(const api::GiftcardDetailsResponseSchema &s) {
    return {s.balance, s.cardId, s.cardNumber,      s.brandId,     s.brandName,       s.issuerName,
            s.validTo, s.note,   fromApi(s.status), s.cvcRequired, s.legacyCardNumber};
}

api::GiftcardUpdateRequest GiftCardUpdate::toTeskalCore() const {
    api::GiftcardUpdateRequest schema;
    if (validTo) schema.validTo = validTo->toUtc();
    schema.active = active;
    schema.note = note;
    return schema;
}

} // namespace palvik
