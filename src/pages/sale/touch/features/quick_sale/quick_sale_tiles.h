// The touch sale's product tiles and their wrapping grid, shared by the quick-sale grid and the
// product group browser: a tap adds one unit to the sale, the info icon (or Ctrl+I) shows the
// product's information in the sale's context.
#pragma once

#include "data/models/product/store_product.h"

#include <QList>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace palvik {

class GlobalWrapItem;
class KitFlowLayout;

// The quick-sale tile of a product; from is the screen the add and the dialog start from.
GlobalWrapItem *quickSaleProductTile(QWidget *from, const StoreProduct &product);

// A vertically scrolling column whose first part is a wrapping grid of tiles, 8 apart both ways.
struct TouchTileGrid {
    QScrollArea *scroll = nullptr;
    // The column inside the scroll area; the grid is its first entry.
    QVBoxLayout *column = nullptr;
    KitFlowLayout *tiles = nullptr;
};
TouchTileGrid makeTouchTileGrid();

} // namespace palvik
