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

    auto fields() const { return std::tie(number, extensionCode, cvc); }
    bool operator==(const GiftcardMetaData &) const = default;
    friend size_t qHash(const GiftcardMetaData &model, size_t seed = 0) { return hashModel(model, seed); }
};

} // namespace palvik
