// Equality of the signed-in user.
#include "core/teskal_user.h"

namespace palvik {

namespace {
TeskalUser::TenantUserEquality &tenantUserEquality() {
    static TeskalUser::TenantUserEquality equality;
    return equality;
}

bool sameTenantUser(const std::shared_ptr<const TenantUser> &a, const std::shared_ptr<const TenantUser> &b) {
    if (a == b) return true;
    if (!a || !b || !tenantUserEquality()) return false;
    return tenantUserEquality()(*a, *b);
}
} // namespace

bool TeskalUser::operator==(const TeskalUser &other) const {
    return tenantUid == other.tenantUid && storeUid == other.storeUid && userName == other.userName &&
           password == other.password && languageCode == other.languageCode &&
           sameTenantUser(tenantUser, other.tenantUser);
}

void TeskalUser::setTenantUserEquality(TenantUserEquality equality) {
    tenantUserEquality() = std::move(equality);
}

} // namespace palvik
