// GiftCardFormData: what the gift card edit form holds: the card's number, its valid-to date,
// the active flag and the note, and the update it becomes.
#pragma once

#include "core/date_time.h"
#include "data/models/giftcard/giftcard_details.h"

#include <QString>
#include <optional>

namespace palvik {

struct GiftCardFormData {
    QString cardNumber;
    std::optional<DateTime> validTo;
    bool active = false;
    std::optional<QString> note;

    static GiftCardFormData fromGiftCardDetails(const GiftcardDetails &details);
    // An absent date keeps the one held.
    GiftCardFormData copyWith(std::optional<DateTime> validTo = std::nullopt) const;
    // The valid-to date in UTC.
    GiftCardUpdate toGiftCardUpdate() const;

    bool operator==(const GiftCardFormData &) const = default;
};

} // namespace palvik
