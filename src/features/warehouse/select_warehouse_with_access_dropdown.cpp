// The warehouse picker over the access list.
#include "features/warehouse/select_warehouse_with_access_dropdown.h"

#include "core/ui/dropdowns/warehouse_with_stock_details_dropdown.h"
#include "data/repository/repositories.h"
#include "features/warehouse/select_warehouse_with_access_cubit.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

SelectWarehouseWithAccessDropdown::SelectWarehouseWithAccessDropdown(SelectWarehouseWithAccessDropdownArgs args,
                                                                     Repositories &repositories, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("SelectWarehouseWithAccessDropdown"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    SelectWarehouseWithAccessCubitArgs c;
    c.accessRole = args_.accessRole;
    c.storeUid = args_.storeUid;
    cubit_ = new SelectWarehouseWithAccessCubit(std::move(c), repositories.productRepository(),
                                                repositories.stockRepository(), repositories.warehouseRepository(),
                                                this);
    QPointer<SelectWarehouseWithAccessDropdown> self(this);
    cubit_->listen(this, [self](const SelectWarehouseWithAccessState &previous,
                                const SelectWarehouseWithAccessState &current) {
        if (self && (previous.warehouseStockListDeviceStore.isComplete() !=
                         current.warehouseStockListDeviceStore.isComplete() ||
                     current.warehouseStockListCombined() != previous.warehouseStockListCombined()))
            self->render();
    });
    render();
}

SelectWarehouseWithAccessDropdown::~SelectWarehouseWithAccessDropdown() { cubit_->close(); }

void SelectWarehouseWithAccessDropdown::render() {
    const SelectWarehouseWithAccessState &s = cubit_->state();
    loaded_ = s.warehouseStockListDeviceStore.isComplete();
    WarehouseWithStockDetailsDropdownArgs a;
    a.required = true;
    a.variant = DropdownVariant::outlined;
    if (loaded_) {
        a.items = s.warehouseStockListCombined();
        a.selectedWarehouseUid = args_.warehouseUid;
        a.onChanged = args_.onChanged;
    }
    auto *next = new WarehouseWithStockDetailsDropdown(std::move(a));
    if (dropdown_) {
        layout_->replaceWidget(dropdown_, next);
        dropdown_->deleteLater();
    } else {
        layout_->addWidget(next);
    }
    dropdown_ = next;
}

} // namespace palvik
