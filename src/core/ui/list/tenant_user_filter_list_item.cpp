// The sellers filter entry: the tenant's users by display name, the signed-in user first.
#include "core/ui/list/tenant_user_filter_list_item.h"

#include "api/device_context.h"
#include "core/ui/dropdowns/dropdown_selectors.h"
#include "core/user_manager.h"
#include "data/repository/tenant_repository.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace palvik {

namespace {

QString signedInUserUid() {
    const TenantUser *user = UserManager::instance().user().tenantUser.get();
    return user ? user->tenantUserUid : QString();
}

QCoro::Task<QList<TenantUser>> readUsers(TenantRepository &tenants, QString signedInUid) {
    const QString tenantUid = requireDeviceContext().tenantUid();
    const TenantUserListResponse response = co_await tenants.listUsers(tenantUid);
    co_return TenantUserFilterListItem::ordered(response.items, signedInUid);
}

} // namespace

TenantUserFilterListItem::TenantUserFilterListItem(TenantRepository &tenants,
                                                   TenantUserFilterListItemArgs args, QWidget *parent)
    : ReadyMadeFilterListItem(
          readUsers(tenants, signedInUserUid()),
          [uid = signedInUserUid()](const QList<TenantUser> &users, const TenantUserFilterListItemArgs &a) {
              return entryArgs(users, a, uid);
          },
          std::move(args), parent) {}

QList<TenantUser> TenantUserFilterListItem::ordered(QList<TenantUser> users, const QString &signedInUserUid) {
    std::stable_sort(users.begin(), users.end(), [&](const TenantUser &a, const TenantUser &b) {
        const bool meA = !signedInUserUid.isEmpty() && a.tenantUserUid == signedInUserUid;
        const bool meB = !signedInUserUid.isEmpty() && b.tenantUserUid == signedInUserUid;
        if (meA != meB) return meA;
        return filterNameLess(a.displayName, b.displayName);
    });
    return users;
}

ExpansionListFilterItemArgs<TenantUser>
TenantUserFilterListItem::entryArgs(const QList<TenantUser> &users, const TenantUserFilterListItemArgs &args,
                                    const QString &signedInUserUid) {
    ExpansionListFilterItemArgs<TenantUser> a = ownerArgs(AppLocalizations::current().sellers(), users, args);
    a.label = [](const TenantUser &user) { return user.displayName; };
    a.key = [](const TenantUser &user) { return user.tenantUserUid; };
    if (!signedInUserUid.isEmpty())
        a.fallbackItem = selectWhere(&TenantUser::tenantUserUid, std::optional(signedInUserUid))(users);
    return a;
}

} // namespace palvik
