// GiftcardDetails: a gift card with its balance and status; GiftCardUpdate: a change of its end
// date, active flag or note.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct GiftcardDetailsResponseSchema;
struct GiftcardUpdateRequest;
} // namespace api

struct GiftcardDetails {
    qint64 balance = 0;
    qint64 cardId = 0;
    QString cardNumber;
    qint64 brandId = 0;
    QString brandName;
    QString issuerName;
    std::optional<DateTime> validTo;
    QString note;
    GiftcardStatusENUM status = GiftcardStatusENUM::unknown;
    bool cvcRequired = false;
    QString legacyCardNumber;

    static GiftcardDetails fromTeskalCore(const api::GiftcardDetailsResponseSchema &schema);

    bool active() const { return status == GiftcardStatusENUM::active; }
    bool canEditValidToDate() const { return validTo && active() && balance >= 1; }

    template <int = 0> auto fields() const {
        return std::tie(balance, cardId, cardNumber, brandId, brandName, issuerName, validTo, note, status,
                        cvcRequired, legacyCardNumber);
    }
    bool operator==(const GiftcardDetails &) const = default;
    template <std::same_as<GiftcardDetails> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Only what is set is sent.
struct GiftCardUpdate {
    std::optional<DateTime> validTo; // sent in UTC
    std::optional<bool> active;
    std::optional<QString> note;

    api::GiftcardUpdateRequest toTeskalCore() const;
    bool operator==(const GiftCardUpdate &) const = default;
};

} // namespace palvik
