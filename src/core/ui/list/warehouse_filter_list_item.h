// WarehouseFilterListItem: the warehouses the device's store may reserve from, as the filter
// entry "Show only with stock", read once when it is made. The store's own warehouses come
// first, its default one leading; each group by warehouse name.
#pragma once

#include "core/ui/list/ready_made_filter_list_item.h"
#include "data/models/warehouse/warehouse.h"

#include <optional>

namespace palvik {

class WarehouseRepository;

struct WarehouseFilterListItemArgs {
    bool autofocus = false;
    qint64 activeCount = 0;
    std::function<void(const QList<QString> &)> setSelection;
    std::function<bool(const WarehouseAccess &)> isSelected;
    std::function<void(const WarehouseAccess &)> toggle;
    // None: "All" is checked exactly when the active count is 0.
    std::optional<bool> allSelected;
};

class WarehouseFilterListItem final
    : public ReadyMadeFilterListItem<WarehouseAccess, WarehouseFilterListItemArgs> {
public:
    WarehouseFilterListItem(WarehouseRepository &warehouses, WarehouseFilterListItemArgs args,
                            QWidget *parent = nullptr);

    // The device's store and its default warehouse, as they stand when the entry is made.
    struct DeviceStore {
        QString storeUid;
        QString defaultWarehouseUid;
    };

    static QList<WarehouseAccess> ordered(QList<WarehouseAccess> entries, const DeviceStore &store);
    // A warehouse of the device's store by its name; another store's as "<store> - <name>",
    // where a name that begins with "<store> " loses that beginning.
    static QString label(const WarehouseAccess &entry, const QString &deviceStoreUid);

private:
    static ExpansionListFilterItemArgs<WarehouseAccess> entryArgs(const QList<WarehouseAccess> &entries,
                                                                  const WarehouseFilterListItemArgs &args,
                                                                  const DeviceStore &store);
};

} // namespace palvik
