// Reading assets and writing the asset requests.
#include "data/models/asset/asset_response.h"

#include "api/gen/asset_create_request_schema.h"
#include "api/gen/asset_response_schema.h"
#include "api/gen/asset_update_request_schema.h"

namespace palvik {

AssetResponse AssetResponse::fromTeskalCore(const api::AssetResponseSchema &s) {
    return {
        s.assetUid,       s.name,          s.description, fromApi(s.category), s.isPublic,  s.customerVisible,
        s.publicUrl,      s.mimeType,      s.size,        s.serviceOrderUids,  s.createdBy, s.createdAt,
        s.lastModifiedBy, s.lastModifiedAt};
}

api::AssetCreateRequestSchema AssetCreateRequest::toTeskalCore() const {
    api::AssetCreateRequestSchema schema;
    schema.name = name;
    schema.category = toApi(category);
    schema.assetUid = assetUid;
    schema.serviceOrderUids = serviceOrderUids;
    return schema;
}

api::AssetUpdateRequestSchema AssetUpdateRequest::toTeskalCore() const {
    api::AssetUpdateRequestSchema schema;
    schema.name = name;
    schema.customerVisible = customerVisible;
    return schema;
}

} // namespace palvik
