// SupplierFilterListItem: the tenant's suppliers as a filter entry, read once when it is made,
// in the backend's order by name.
#pragma once

#include "core/ui/list/ready_made_filter_list_item.h"
#include "data/models/supplier/supplier.h"

namespace palvik {

class SupplierRepository;

struct SupplierFilterListItemArgs {
    qint64 activeCount = 0;
    std::function<void(const QList<QString> &)> setSelection;
    std::function<bool(const Supplier &)> isSelected;
    std::function<void(const Supplier &)> toggle;
};

class SupplierFilterListItem final : public ReadyMadeFilterListItem<Supplier, SupplierFilterListItemArgs> {
public:
    SupplierFilterListItem(SupplierRepository &suppliers, SupplierFilterListItemArgs args,
                           QWidget *parent = nullptr);

private:
    static ExpansionListFilterItemArgs<Supplier> entryArgs(const QList<Supplier> &suppliers,
                                                           const SupplierFilterListItemArgs &args);
};

} // namespace palvik
