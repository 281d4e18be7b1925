// Reason: a discount, return or RMA reason of the tenant, and the page of them.
#pragma once

#include "core/app_paging.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct ReasonResponseSchema;
struct ReasonListResponse;
} // namespace api

struct Reason {
    QString code;
    QString description;
    bool requiresReference = false;

    static Reason fromTeskalCore(const api::ReasonResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(code, description, requiresReference); }
    bool operator==(const Reason &) const = default;
    template <std::same_as<Reason> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ReasonListResponse : BaseListResponse<Reason> {
    static ReasonListResponse fromTeskalCore(const api::ReasonListResponse &schema);
};

} // namespace palvik
