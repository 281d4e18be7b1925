// The store drop-down: the organisation's stores, the user's display filter, the initial
// store reported once and re-keying on a new selected store.
#include "core/ui/dropdowns/future_store_dropdown_widget.h"

#include "api/device_context.h"
#include "core/form_validator.h"
#include "core/user_manager.h"
#include "data/models/auth/tenant_user.h"
#include "data/models/auth/teskal_user_x.h"
#include "data/repository/store_repository.h"
#include "l10n/app_localizations.h"

namespace palvik {

QList<Store> FutureStoreDropdownWidget::permittedStores(const QList<Store> &stores, const TeskalUser &user,
                                                        const QList<StoreRoleENUM> &requiredStoreRoles) {
    const TenantUser *tenantUser = user.tenantUser.get();
    const bool admin = tenantUser && tenantUser->role == TenantRoleENUM::admin;
    if (admin || requiredStoreRoles.isEmpty() || hasPermissionAny(user)) return stores;
    QList<Store> kept;
    for (const Store &store : stores) {
        const bool granted = tenantUser && std::any_of(tenantUser->storeAccess.begin(), tenantUser->storeAccess.end(),
                                                       [&](const TenantUserStoreAccess &access) {
                                                           return access.storeUid == store.storeUid &&
                                                                  requiredStoreRoles.contains(access.role);
                                                       });
        if (granted) kept << store;
    }
    return kept;
}

QCoro::Task<StoreListResponse> FutureStoreDropdownWidget::load(StoreRepository &stores, FutureStoreDropdownArgs args,
                                                               QPointer<FutureStoreDropdownWidget> self) {
    const TeskalUser user = UserManager::instance().user();
    StoreListResponse response = co_await stores.listStores(user.tenantUid, std::nullopt, std::nullopt, std::nullopt,
                                                            requireDeviceContext().organizationUid());
    response.items = permittedStores(response.items, user, args.requiredStoreRoles);
    // The store chosen at creation, reported once.
    if (self && args.onInitialStore)
        if (const auto store = selectWhere(&Store::storeUid, args.selectedStoreUid)(response.items))
            args.onInitialStore(*store);
    co_return response;
}

FutureStoreDropdownWidget::FutureStoreDropdownWidget(StoreRepository &stores, FutureStoreDropdownArgs args,
                                                     QWidget *parent)
    : QWidget(parent), args_(std::move(args)),
      keyed_(this, &Store::storeUid, args_.selectedStoreUid, [this] { return innerArgs(); }) {
    keyed_.start(load(stores, args_, QPointer(this)));
}

void FutureStoreDropdownWidget::setSelectedStoreUid(const std::optional<QString> &storeUid) {
    keyed_.setSelected(storeUid);
}

GlobalFutureDropDownArgs<Store> FutureStoreDropdownWidget::innerArgs() const {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalFutureDropDownArgs<Store> a;
    const QList<QString> excluded = args_.excludedStoreUids;
    a.excludeWhere = [excluded](const Store &store) { return excluded.contains(store.storeUid); };
    a.itemLabel = [](const Store &store) { return store.name; };
    a.label = requiredFieldLabel(args_.label.value_or(l10n.selectStore()), args_.isRequired);
    a.searchHintText = l10n.storeSearchHintText();
    a.emptyText = args_.emptyText;
    a.isRequired = args_.isRequired;
    a.autofocus = args_.autofocus;
    a.variant = args_.variant;
    a.onChanged = args_.onChanged;
    return a;
}

GlobalDropDownButtonWidget<Store> *FutureStoreDropdownWidget::dropDown() const { return keyed_.dropDown(); }

} // namespace palvik
