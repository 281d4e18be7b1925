// The gift card edit form's data.
#include "features/giftcard/gift_card_form_data.h"

namespace palvik {

GiftCardFormData GiftCardFormData::fromGiftCardDetails(const GiftcardDetails &details) {
    GiftCardFormData data;
    data.cardNumber = details.cardNumber;
    data.validTo = details.validTo;
    data.active = details.active();
    data.note = details.note;
    return data;
}

GiftCardFormData GiftCardFormData::copyWith(std::optional<DateTime> date) const {
    GiftCardFormData data = *this;
    if (date) data.validTo = std::move(date);
    return data;
}

GiftCardUpdate GiftCardFormData::toGiftCardUpdate() const {
    GiftCardUpdate update;
    if (validTo) update.validTo = validTo->toUtc();
    update.active = active;
    update.note = note;
    return update;
}

} // namespace palvik
