// The asset calls.
#include "data/repository/asset_repository.h"

#include "api/core_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<AssetResponse> AssetRepository::createAsset(AssetCreateRequest request, QString tenantUid) {
    return guardedModel<AssetResponse>(api_.createAsset(tenantUid, request.toTeskalCore()));
}

QCoro::Task<AssetResponse> AssetRepository::uploadAsset(QString assetUid, QByteArray bytes,
                                                        QString tenantUid) {
    return guardedModel<AssetResponse>(api_.uploadAsset(tenantUid, assetUid, bytes));
}

QCoro::Task<QByteArray> AssetRepository::downloadAsset(QString assetUid, QString tenantUid) {
    return guardedCall(api_.downloadAsset(tenantUid, assetUid));
}

QCoro::Task<AssetResponse> AssetRepository::updateAsset(QString assetUid, AssetUpdateRequest request,
                                                        QString tenantUid) {
    return guardedModel<AssetResponse>(api_.updateAsset(tenantUid, assetUid, request.toTeskalCore()));
}

QCoro::Task<> AssetRepository::deleteAsset(QString assetUid, QString tenantUid) {
    return guardedCall(api_.deleteAsset(tenantUid, assetUid));
}

} // namespace palvik
