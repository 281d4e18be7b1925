// GiftcardMetaData: the key of a gift card look-up, built by the code that needs it.
#pragma once

#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {

struct GiftcardMetaData {
    QString number;
    std::optional<ExtendedGiftcardExtensionCodeENUM> extensionCode;
    std::optional<QString> cvc;

    template <int = 0> auto fields() const { return std::tie(number, extensionCode, cvc); }
    bool operator==(const GiftcardMetaData &) const = default;
    template <std::same_as<GiftcardMetaData> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
