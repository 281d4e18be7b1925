// The seams the client models fill.
#include "data/models/client_model_seams.h"

#include "api/global_user_auth_http_middleware.h"
#include "core/teskal_user.h"
#include "data/models/auth/tenant_user.h"

namespace palvik {

void installClientModelSeams() {
    TeskalUser::setTenantUserEquality([](const TenantUser &a, const TenantUser &b) { return a == b; });
    GlobalUserAuthHTTPMiddleware::setTenantUserUidReader(
        [](const TenantUser &user) { return user.tenantUserUid; });
}

} // namespace palvik
