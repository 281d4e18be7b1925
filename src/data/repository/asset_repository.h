// AssetRepository: the tenant's stored files: the record, its bytes, changes and removal.
#pragma once

#include "data/models/asset/asset_response.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class AssetRepository {
public:
    explicit AssetRepository(CoreApi &api) : api_(api) {}

    QCoro::Task<AssetResponse> createAsset(AssetCreateRequest request, QString tenantUid);
    // The bytes under the uid of a record created before.
    QCoro::Task<AssetResponse> uploadAsset(QString assetUid, QByteArray bytes, QString tenantUid);
    QCoro::Task<QByteArray> downloadAsset(QString assetUid, QString tenantUid);
    QCoro::Task<AssetResponse> updateAsset(QString assetUid, AssetUpdateRequest request, QString tenantUid);
    QCoro::Task<> deleteAsset(QString assetUid, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
