// The store filter entry: the organisation's stores by name, the device's store first.
#include "core/ui/list/store_filter_list_item.h"

#include "api/device_context.h"
#include "core/ui/dropdowns/dropdown_selectors.h"
#include "data/repository/store_repository.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace palvik {

namespace {

QCoro::Task<QList<Store>> readStores(StoreRepository &stores) {
    const DeviceContext &device = requireDeviceContext();
    const QString tenantUid = device.tenantUid();
    const QString storeUid = device.storeUid();
    const QString organizationUid = device.organizationUid();
    const StoreListResponse response = co_await stores.listStores(tenantUid, std::nullopt, std::nullopt,
                                                                  QStringLiteral("name"), organizationUid);
    co_return StoreFilterListItem::ordered(response.items, storeUid);
}

} // namespace

StoreFilterListItem::StoreFilterListItem(StoreRepository &stores, StoreFilterListItemArgs args,
                                         QWidget *parent)
    : ReadyMadeFilterListItem(readStores(stores), entryArgs, std::move(args), parent) {}

QList<Store> StoreFilterListItem::ordered(QList<Store> stores, const QString &deviceStoreUid) {
    std::stable_sort(stores.begin(), stores.end(), [&](const Store &a, const Store &b) {
        const bool ownA = a.storeUid == deviceStoreUid, ownB = b.storeUid == deviceStoreUid;
        if (ownA != ownB) return ownA;
        return filterNameLess(a.name, b.name);
    });
    return stores;
}

ExpansionListFilterItemArgs<Store> StoreFilterListItem::entryArgs(const QList<Store> &stores,
                                                                  const StoreFilterListItemArgs &args) {
    ExpansionListFilterItemArgs<Store> a =
        ownerArgs(args.title.value_or(AppLocalizations::current().stores()), stores, args);
    a.autofocus = args.autofocus;
    a.label = [](const Store &store) { return store.name; };
    a.key = [](const Store &store) { return store.storeUid; };
    a.fallbackItem = selectWhere(&Store::storeUid, args.fallbackStoreUid)(stores);
    return a;
}

} // namespace palvik
