// AssetResponse: a stored file of the tenant; AssetCreateRequest and AssetUpdateRequest: the
// service workshop's new picture record and its renaming or visibility change.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/tenant_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct AssetResponseSchema;
struct AssetCreateRequestSchema;
struct AssetUpdateRequestSchema;
} // namespace api

struct AssetResponse {
    QString assetUid;
    QString name;
    QString description;
    AssetCategoryENUM category = AssetCategoryENUM::unknown;
    bool isPublic = false;
    bool customerVisible = false;
    QString publicUrl;
    QString mimeType;
    QString size; // as the backend writes it
    QList<QString> serviceOrderUids;
    QString createdBy;
    DateTime createdAt;
    QString lastModifiedBy;
    DateTime lastModifiedAt;

    static AssetResponse fromTeskalCore(const api::AssetResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(assetUid, name, description, category, isPublic, customerVisible, publicUrl, mimeType,
                        size, serviceOrderUids, createdBy, createdAt, lastModifiedBy, lastModifiedAt);
    }
    bool operator==(const AssetResponse &) const = default;
    template <std::same_as<AssetResponse> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct AssetCreateRequest {
    QString name;
    AssetCategoryENUM category = AssetCategoryENUM::service;
    QString assetUid; // chosen by the client, so the upload can follow under it
    QList<QString> serviceOrderUids;

    api::AssetCreateRequestSchema toTeskalCore() const;
    bool operator==(const AssetCreateRequest &) const = default;
};

// One of the two is set per request.
struct AssetUpdateRequest {
    std::optional<QString> name;
    std::optional<bool> customerVisible;

    api::AssetUpdateRequestSchema toTeskalCore() const;
    bool operator==(const AssetUpdateRequest &) const = default;
};

} // namespace palvik
