// CampaignSetSelectionRequest: what to add to and remove from a campaign's selection in one
// call, by side (CampaignSelectionRequest) and by kind of entry (CampaignProductSelectionRequest).
// Absent parts are left out; categories are never edited this way.
#pragma once

#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct CampaignProductSelectionRequestSchema;
struct CampaignProductSelectionSchema;
struct CampaignSelectionRequestSchema;
} // namespace api

struct CampaignProductSelectionRequest {
    std::optional<QList<QString>> productGroupUids;
    std::optional<QList<QString>> brandUids;
    std::optional<QList<QString>> productUids;

    api::CampaignProductSelectionSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(productGroupUids, brandUids, productUids); }
    bool operator==(const CampaignProductSelectionRequest &) const = default;
    template <std::same_as<CampaignProductSelectionRequest> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CampaignSelectionRequest {
    std::optional<CampaignProductSelectionRequest> include;
    std::optional<CampaignProductSelectionRequest> exclude;

    api::CampaignProductSelectionRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(include, exclude); }
    bool operator==(const CampaignSelectionRequest &) const = default;
    template <std::same_as<CampaignSelectionRequest> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CampaignSetSelectionRequest {
    std::optional<CampaignSelectionRequest> create;
    std::optional<CampaignSelectionRequest> delete_;

    api::CampaignSelectionRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(create, delete_); }
    bool operator==(const CampaignSetSelectionRequest &) const = default;
    template <std::same_as<CampaignSetSelectionRequest> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
