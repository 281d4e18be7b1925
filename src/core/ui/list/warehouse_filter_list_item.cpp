// The warehouse filter entry: the reserve access of the device's store, its own warehouses
// first, and the labels of other stores' warehouses.
#include "core/ui/list/warehouse_filter_list_item.h"

#include "api/device_context.h"
#include "core/ui/dropdowns/dropdown_selectors.h"
#include "data/repository/warehouse_repository.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace palvik {

namespace {

using DeviceStore = WarehouseFilterListItem::DeviceStore;

// Empty while the device information is not held: the read then fails on its own.
DeviceStore deviceStore() {
    DeviceContext *device = DeviceContext::current();
    if (!device) return {};
    try {
        return {device->storeUid(), device->defaultWarehouseUid()};
    } catch (...) {
        return {};
    }
}

QCoro::Task<QList<WarehouseAccess>> readWarehouses(WarehouseRepository &warehouses, DeviceStore store) {
    const QString tenantUid = requireDeviceContext().tenantUid();
    const WarehouseAccessListResponse response =
        co_await warehouses.listWarehouseAccess(store.storeUid, tenantUid, WarehouseAccessRoleENUM::reserve);
    co_return WarehouseFilterListItem::ordered(response.items, store);
}

} // namespace

WarehouseFilterListItem::WarehouseFilterListItem(WarehouseRepository &warehouses,
                                                 WarehouseFilterListItemArgs args, QWidget *parent)
    : ReadyMadeFilterListItem(
          readWarehouses(warehouses, deviceStore()),
          [store = deviceStore()](const QList<WarehouseAccess> &entries,
                                  const WarehouseFilterListItemArgs &a) {
              return entryArgs(entries, a, store);
          },
          std::move(args), parent) {}

QList<WarehouseAccess> WarehouseFilterListItem::ordered(QList<WarehouseAccess> entries,
                                                        const DeviceStore &store) {
    // Own store first, its default warehouse leading; then by name.
    const auto rank = [&](const WarehouseAccess &e) {
        if (e.storeUid != store.storeUid) return 2;
        return !store.defaultWarehouseUid.isEmpty() && e.warehouseUid == store.defaultWarehouseUid ? 0 : 1;
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const WarehouseAccess &a, const WarehouseAccess &b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return filterNameLess(a.warehouseName, b.warehouseName);
    });
    return entries;
}

QString WarehouseFilterListItem::label(const WarehouseAccess &entry, const QString &deviceStoreUid) {
    if (entry.storeUid == deviceStoreUid) return entry.warehouseName;
    const QString prefix = entry.storeName + QLatin1Char(' ');
    const QString name =
        entry.warehouseName.startsWith(prefix) ? entry.warehouseName.mid(prefix.size()) : entry.warehouseName;
    return entry.storeName + QStringLiteral(" - ") + name;
}

ExpansionListFilterItemArgs<WarehouseAccess>
WarehouseFilterListItem::entryArgs(const QList<WarehouseAccess> &entries,
                                   const WarehouseFilterListItemArgs &args, const DeviceStore &store) {
    ExpansionListFilterItemArgs<WarehouseAccess> a =
        ownerArgs(AppLocalizations::current().showOnlyWithStockFilterLabelText(), entries, args);
    a.autofocus = args.autofocus;
    a.label = [uid = store.storeUid](const WarehouseAccess &entry) { return label(entry, uid); };
    a.key = [](const WarehouseAccess &entry) { return entry.warehouseUid; };
    if (!store.defaultWarehouseUid.isEmpty())
        a.fallbackItem =
            selectWhere(&WarehouseAccess::warehouseUid, std::optional(store.defaultWarehouseUid))(entries);
    a.allSelected = args.allSelected;
    return a;
}

} // namespace palvik
