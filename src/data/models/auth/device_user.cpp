// Reading device users; writing the account change.
#include "data/models/auth/device_user.h"

#include "api/gen/device_user_list_response.h"
#include "api/gen/device_user_response_schema.h"
#include "api/gen/tenant_user_update_request_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

DeviceUser DeviceUser::fromTeskalCore(const api::DeviceUserResponseSchema &s) {
    return {fromApi(s.accountType), s.displayName, s.firstname,    s.lastAccessed, s.lastname,
            s.tenantUserUid,        s.userCode,    s.languageCode, s.pinLocked,    s.pinLockedUntil};
}

QString DeviceUser::name() const {
    if (!displayName.isEmpty()) return displayName;
    return (firstname + QLatin1Char(' ') + lastname).trimmed();
}

DeviceUserListResponse DeviceUserListResponse::fromTeskalCore(const api::DeviceUserListResponse &s) {
    return {{fromTeskalCoreList<DeviceUser>(s.items), appPagingFromTeskalCore(s.paging)}};
}

api::TenantUserUpdateRequestSchema TenantUserUpdate::toTeskalCore() const {
    api::TenantUserUpdateRequestSchema schema;
    schema.password = password;
    schema.languageCode = languageCode;
    return schema;
}

} // namespace palvik
