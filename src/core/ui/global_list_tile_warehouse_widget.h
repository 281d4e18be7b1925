// GlobalListTileWarehouseWidget: one warehouse of the warehouse choice, a list tile with the
// warehouse's label, its stock and reserved quantities and a check for the chosen warehouse
// that keeps its place when hidden, so the quantities never move.
#pragma once

#include "data/models/enums/products_enums.h"
#include "data/models/stock/stock.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace palvik {

class GlobalListTileWidget;
class GlobalVisibilityWidget;

struct GlobalListTileWarehouseArgs {
    WarehouseStockDetails warehouse;
    // Position in the list; every tile but the first keeps 8 free above it.
    int index = 0;
    QString selectedWarehouseUid;
    WarehouseAccessRoleENUM role = WarehouseAccessRoleENUM::unknown;
    WarehouseAccessRoleENUM selectedRole = WarehouseAccessRoleENUM::unknown;
    bool showStockQuantity = true;
    // Under the label (the supply forecast's date); the tile takes it.
    QWidget *subtitle = nullptr;
    std::function<void()> onTap;
};

class GlobalListTileWarehouseWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalListTileWarehouseWidget(GlobalListTileWarehouseArgs args, QWidget *parent = nullptr);

    static constexpr int trailingWidth = 240;

    GlobalListTileWidget *tile() const { return tile_; }
    // Null when the stock quantity is not shown.
    QLabel *stockLabel() const { return stock_; }
    QLabel *reservedLabel() const { return reserved_; }
    GlobalVisibilityWidget *check() const { return check_; }
    bool isChosen() const;

private:
    GlobalListTileWarehouseArgs args_;
    GlobalListTileWidget *tile_;
    QLabel *stock_ = nullptr;
    QLabel *reserved_ = nullptr;
    GlobalVisibilityWidget *check_ = nullptr;
};

} // namespace palvik
