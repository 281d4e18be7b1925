// The first two pages of the stock history: ReportsSelectStoreWidget lists the stores of the
// device's organisation, WarehouseHistorySelectWarehouseWidget the warehouses of one store; each
// a page-by-page table whose first row takes the focus.
#pragma once

#include "core/ui/list/list_search_page_layout_widget.h"
#include "data/models/store/store.h"
#include "data/models/warehouse/warehouse.h"
#include "features/stores/store_pagination_cubit.h"

#include <QWidget>
#include <functional>

namespace palvik {

class StoreRepository;
class WarehouseRepository;

class ReportsSelectStoreWidget : public QWidget {
    Q_OBJECT
public:
    using Layout = ListSearchPageLayoutWidget<Store, StoreListResponse, NoFilter, StorePaginationCubit>;

    ReportsSelectStoreWidget(StoreRepository &repository, std::function<void(const Store &)> onStoreSelected,
                             QWidget *parent = nullptr);
    Layout *layout() const { return layout_; }
    StorePaginationCubit *cubit() const { return cubit_; }

private:
    StorePaginationCubit *cubit_ = nullptr;
    Layout *layout_ = nullptr;
};

class WarehouseHistorySelectWarehouseWidget : public QWidget {
    Q_OBJECT
public:
    using Layout = ListSearchPageLayoutWidget<Warehouse, WarehouseListResponse, NoFilter, WarehousePaginationCubit>;

    // Backspace (without Control) runs onBack.
    WarehouseHistorySelectWarehouseWidget(WarehouseRepository &repository, QString storeUid,
                                          std::function<void()> onBack,
                                          std::function<void(const Warehouse &)> onWarehouseSelected,
                                          QWidget *parent = nullptr);
    Layout *layout() const { return layout_; }
    WarehousePaginationCubit *cubit() const { return cubit_; }

private:
    WarehousePaginationCubit *cubit_ = nullptr;
    Layout *layout_ = nullptr;
};

} // namespace palvik
