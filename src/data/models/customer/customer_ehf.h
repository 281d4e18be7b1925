// CustomerEHF: whether a customer's invoices go out as EHF, and to which EHF address; and the
// switch of the customer form that turns it on or off.
#pragma once

#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct CustomerEhfResponseSchema;
struct CustomerEhfSchema;
} // namespace api

struct CustomerEHF {
    bool enabled = false;
    QString address;

    static CustomerEHF fromTeskalCore(const api::CustomerEhfResponseSchema &schema);
    // A part left out keeps its value.
    CustomerEHF copyWith(std::optional<bool> enabled = std::nullopt,
                         std::optional<QString> address = std::nullopt) const;
    api::CustomerEhfSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(enabled, address); }
    bool operator==(const CustomerEHF &) const = default;
    template <std::same_as<CustomerEHF> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Switching off drops the address typed before; switching on keeps the address of the settings
// there are, else starts with none.
CustomerEHF toggled(const std::optional<CustomerEHF> &settings, bool enabled);

} // namespace palvik
