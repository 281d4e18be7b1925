// SelectWarehouseWithAccessDropdown: a warehouse picker over the store's access list for one
// role, without product or stock; an empty required drop-down until the list is loaded.
#pragma once

#include "data/models/enums/products_enums.h"
#include "data/models/stock/stock.h"

#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace palvik {

class Repositories;
class SelectWarehouseWithAccessCubit;

struct SelectWarehouseWithAccessDropdownArgs {
    QString storeUid;
    WarehouseAccessRoleENUM accessRole = WarehouseAccessRoleENUM::deliver;
    std::function<void(const std::optional<WarehouseStockDetails> &)> onChanged;
    std::optional<QString> warehouseUid;
};

class SelectWarehouseWithAccessDropdown : public QWidget {
    Q_OBJECT
public:
    SelectWarehouseWithAccessDropdown(SelectWarehouseWithAccessDropdownArgs args, Repositories &repositories,
                                      QWidget *parent = nullptr);
    ~SelectWarehouseWithAccessDropdown() override;

    SelectWarehouseWithAccessCubit &cubit() const { return *cubit_; }
    // The drop-down shown now.
    QWidget *dropdown() const { return dropdown_; }
    bool isLoaded() const { return loaded_; }

private:
    void render();

    SelectWarehouseWithAccessDropdownArgs args_;
    SelectWarehouseWithAccessCubit *cubit_ = nullptr;
    QVBoxLayout *layout_ = nullptr;
    QWidget *dropdown_ = nullptr;
    bool loaded_ = false;
};

} // namespace palvik
