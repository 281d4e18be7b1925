// StoreFilterListItem: the stores of the device store's organisation as a filter entry, read
// once when it is made; the device's own store comes first.
#pragma once

#include "core/ui/list/ready_made_filter_list_item.h"
#include "data/models/store/store.h"

#include <optional>

namespace palvik {

class StoreRepository;

struct StoreFilterListItemArgs {
    bool autofocus = false;
    qint64 activeCount = 0;
    // The store a click on a checked "All" narrows the selection to.
    std::optional<QString> fallbackStoreUid;
    std::function<void(const QList<QString> &)> setSelection;
    std::function<bool(const Store &)> isSelected;
    std::function<void(const Store &)> toggle;
    // "Shops" when none.
    std::optional<QString> title;
};

class StoreFilterListItem final : public ReadyMadeFilterListItem<Store, StoreFilterListItemArgs> {
public:
    StoreFilterListItem(StoreRepository &stores, StoreFilterListItemArgs args, QWidget *parent = nullptr);

    // The device's own store first, then by name.
    static QList<Store> ordered(QList<Store> stores, const QString &deviceStoreUid);

private:
    static ExpansionListFilterItemArgs<Store> entryArgs(const QList<Store> &stores,
                                                        const StoreFilterListItemArgs &args);
};

} // namespace palvik
