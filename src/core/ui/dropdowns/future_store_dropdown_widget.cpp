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

#include <QVBoxLayout>

namespace palvik {

namespace {

QCoro::Task<StoreListResponse> ready(StoreListResponse response) { co_return response; }

} // namespace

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

QCoro::Task<StoreListResponse> FutureStoreDropdownWidget::load(StoreRepository &stores,
                                                               std::optional<QString> selectedStoreUid) {
    QPointer self(this);
    const TeskalUser user = UserManager::instance().user();
    const QList<StoreRoleENUM> roles = args_.requiredStoreRoles;
    const std::function<void(const Store &)> onInitialStore = args_.onInitialStore;
    const auto read = read_;
    StoreListResponse response = co_await stores.listStores(user.tenantUid, std::nullopt, std::nullopt, std::nullopt,
                                                            requireDeviceContext().organizationUid());
    response.items = permittedStores(response.items, user, roles);
    *read = response;
    if (self && onInitialStore && selectedStoreUid)
        for (const Store &store : response.items)
            if (store.storeUid == *selectedStoreUid) {
                onInitialStore(store);
                break;
            }
    co_return response;
}

FutureStoreDropdownWidget::FutureStoreDropdownWidget(StoreRepository &stores, FutureStoreDropdownArgs args,
                                                     QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    makeInner(load(stores, args_.selectedStoreUid));
}

void FutureStoreDropdownWidget::setSelectedStoreUid(const std::optional<QString> &storeUid) {
    if (storeUid.value_or(QString()) == args_.selectedStoreUid.value_or(QString())) return;
    args_.selectedStoreUid = storeUid;
    // Before the list arrives the pending read's drop-down takes the new choice when it is built.
    if (!read_->has_value()) return;
    makeInner(ready(**read_));
}

void FutureStoreDropdownWidget::makeInner(QCoro::Task<StoreListResponse> future) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalFutureDropDownArgs<Store> a;
    const QList<QString> excluded = args_.excludedStoreUids;
    a.excludeWhere = [excluded](const Store &store) { return excluded.contains(store.storeUid); };
    // Read when the list is there, so a choice changed while reading is the one taken.
    const QPointer<FutureStoreDropdownWidget> self(this);
    a.initialValueSelector = [self](const QList<Store> &list) -> std::optional<Store> {
        if (!self || !self->args_.selectedStoreUid) return std::nullopt;
        for (const Store &store : list)
            if (store.storeUid == *self->args_.selectedStoreUid) return store;
        return std::nullopt;
    };
    a.itemLabel = [](const Store &store) { return store.name; };
    a.label = requiredFieldLabel(args_.label.value_or(l10n.selectStore()), args_.isRequired);
    a.searchHintText = l10n.storeSearchHintText();
    a.emptyText = args_.emptyText;
    a.isRequired = args_.isRequired;
    a.autofocus = args_.autofocus;
    a.variant = args_.variant;
    a.onChanged = args_.onChanged;
    delete inner_;
    inner_ = new GlobalFutureDropDownButtonWidget<Store, StoreListResponse>(std::move(future), std::move(a), this);
    layout()->addWidget(inner_);
}

GlobalDropDownButtonWidget<Store> *FutureStoreDropdownWidget::dropDown() const {
    return inner_ ? inner_->findChild<GlobalDropDownButtonWidget<Store> *>() : nullptr;
}

} // namespace palvik
