// TenantUserFilterListItem: the tenant's users as the sellers filter entry, read once when it
// is made; the signed-in user comes first and is what a checked "All" narrows to.
#pragma once

#include "core/ui/list/ready_made_filter_list_item.h"
#include "data/models/auth/tenant_user.h"

namespace palvik {

class TenantRepository;

struct TenantUserFilterListItemArgs {
    qint64 activeCount = 0;
    std::function<void(const QList<QString> &)> setSelection;
    std::function<bool(const TenantUser &)> isSelected;
    std::function<void(const TenantUser &)> toggle;
};

class TenantUserFilterListItem final
    : public ReadyMadeFilterListItem<TenantUser, TenantUserFilterListItemArgs> {
public:
    TenantUserFilterListItem(TenantRepository &tenants, TenantUserFilterListItemArgs args,
                             QWidget *parent = nullptr);

    // The signed-in user first (by tenant user uid; none when empty), then by display name.
    static QList<TenantUser> ordered(QList<TenantUser> users, const QString &signedInUserUid);

private:
    static ExpansionListFilterItemArgs<TenantUser> entryArgs(const QList<TenantUser> &users,
                                                             const TenantUserFilterListItemArgs &args,
                                                             const QString &signedInUserUid);
};

} // namespace palvik
