// The touch sale's product tiles and their grid.
#include "pages/sale/touch/features/quick_sale/quick_sale_tiles.h"

#include "core/ui/global_breadcrumbs_widget.h"
#include "core/ui/wrap/global_wrap_item.h"
#include "core/ui/wrap/global_wrap_item_bodies.h"
#include "features/products/product_services.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/add_product_to_order.h"

#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

GlobalWrapItem *quickSaleProductTile(QWidget *from, const StoreProduct &product) {
    QPointer<QWidget> screen(from);
    GlobalWrapItemArgs args;
    args.type = WrapItemTypeENUM::quickSale;
    args.child = new GlobalWrapItemBodyQuickSaleProduct(product);
    args.onTap = [screen, product] {
        if (screen) startUnawaited(onAddProductToOrder(screen, nullptr, product, 1), screen);
    };
    args.onOption = [screen, uid = product.productUid] {
        if (screen)
            startUnawaited(ProductServices::get().openProductInfoDialog(screen, uid, true, std::nullopt), screen);
    };
    auto *tile = new GlobalWrapItem(std::move(args));
    tile->setObjectName(QStringLiteral("quickSaleProductTile"));
    tile->setProperty("productUid", product.productUid);
    return tile;
}

TouchTileGrid makeTouchTileGrid() {
    TouchTileGrid grid;
    grid.scroll = new QScrollArea;
    grid.scroll->setFrameShape(QFrame::NoFrame);
    grid.scroll->setWidgetResizable(true);
    grid.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.scroll->setFocusPolicy(Qt::NoFocus);
    auto *inner = new QWidget;
    inner->setAutoFillBackground(false);
    grid.column = new QVBoxLayout(inner);
    grid.column->setContentsMargins(0, 0, 0, 0);
    grid.column->setSpacing(0);
    auto *tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("touchTileGrid"));
    grid.tiles = new KitFlowLayout(tiles, 8, 8);
    grid.column->addWidget(tiles);
    grid.scroll->setWidget(inner);
    grid.scroll->viewport()->setAutoFillBackground(false);
    return grid;
}

} // namespace palvik
