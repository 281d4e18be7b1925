// The stock page of the product information dialog.
#include "features/products/product_info_dialog/tabs/product_info_stock_tab_view.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "core/shortcuts/global_hold_shortcut.h"
#include "core/shortcuts/global_hold_shortcut_hint.h"
#include "core/ui/global_estimated_date_to_store_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "core/user_manager.h"
#include "features/products/product_info_dialog/product_info_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

QWidget *markedCell(QWidget *cell, bool marked) {
    if (!marked) return cell;
    cell->setAutoFillBackground(true);
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Window, currentColorTheme().primaryDark);
    cell->setPalette(palette);
    return cell;
}

} // namespace

StoreStockTableHeaderWidget::StoreStockTableHeaderWidget(QString storeUid, const QString &storeName, bool showCost,
                                                         QWidget *parent)
    : QWidget(parent), marked_(storeUid != UserManager::instance().user().storeUid) {
    setObjectName(QStringLiteral("StoreStockTableHeaderWidget"));
    const AppLocalizations &t = AppLocalizations::current();
    const Qt::Alignment centre = Qt::AlignCenter;
    QList<GlobalTableCell> cells{GlobalTableCell::ofFlex(3, markedCell(productInfoTextCell(storeName), marked_)),
                                 GlobalTableCell::ofFlex(1, markedCell(productInfoTextCell(t.inStock(), centre), marked_)),
                                 GlobalTableCell::ofFlex(1, markedCell(productInfoTextCell(t.reserved(), centre), marked_)),
                                 GlobalTableCell::ofFlex(1, markedCell(productInfoTextCell(t.location(), centre), marked_))};
    if (showCost) cells << GlobalTableCell::ofFlex(1, markedCell(productInfoTextCell(t.averageCost(), centre), marked_));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new GlobalTableHeaderWidget({.cells = cells}));
}

QString StoreStockTableRowWidget::wholePieces(qint64 hundredths) { return QString::number(hundredths / 100); }

StoreStockTableRowWidget::StoreStockTableRowWidget(ProductInfoCubit *cubit, Stock stock, bool showCost,
                                                   QWidget *parent)
    : QWidget(parent), cubit_(cubit), stock_(std::move(stock)) {
    setObjectName(QStringLiteral("StoreStockTableRowWidget"));
    const Qt::Alignment centre = Qt::AlignCenter;
    nameColumn_ = new QWidget;
    auto *names = new QVBoxLayout(nameColumn_);
    names->setContentsMargins(8, 4, 8, 4);
    names->setSpacing(2);
    QLabel *warehouse = productInfoText(stock_.warehouseName);
    warehouse->setObjectName(QStringLiteral("stockWarehouseName"));
    names->addWidget(warehouse);
    QList<GlobalTableCell> cells{GlobalTableCell::ofFlex(3, nameColumn_),
                                 GlobalTableCell::ofFlex(1, productInfoTextCell(wholePieces(stock_.quantityStock), centre)),
                                 GlobalTableCell::ofFlex(1, productInfoTextCell(wholePieces(stock_.quantityReserved), centre)),
                                 GlobalTableCell::ofFlex(1, productInfoTextCell(stock_.locationLabel, centre))};
    if (showCost)
        cells << GlobalTableCell::ofFlex(1, productInfoTextCell(Price::fromInt(stock_.averageCost).displayable(), centre));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new GlobalTableRowWidget({.canRequestFocus = false, .cells = cells}));
    refreshForecast();
    QPointer<StoreStockTableRowWidget> self(this);
    cubit_->listen(this, [self](const ProductInfoState &previous, const ProductInfoState &now) {
        if (self && previous.supplyForecastItem != now.supplyForecastItem) self->refreshForecast();
    });
}

void StoreStockTableRowWidget::refreshForecast() {
    delete forecast_;
    forecast_ = nullptr;
    const std::optional<SupplyForecastItem> item = cubit_->state().supplyForecastItemForWarehouse(stock_.warehouseUid);
    if (!item) return;
    forecast_ = new GlobalEstimatedDateToStoreWidget(*item);
    forecast_->setObjectName(QStringLiteral("stockForecast"));
    nameColumn_->layout()->addWidget(forecast_);
}

ProductInfoStockTabView::ProductInfoStockTabView(ProductInfoCubit *cubit, QWidget *parent)
    : ProductInfoTabPage(cubit, {}, parent) {
    setObjectName(QStringLiteral("ProductInfoStockTabView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    QPointer<ProductInfoStockTabView> self(this);
    auto onHeld = [self](bool held) {
        if (self) self->setCostShown(held);
    };
    new GlobalHoldShortcut(ShortcutsHelper::defined().showCostPrice, onHeld, this);
    auto *hintRow = new QHBoxLayout;
    hintRow->setContentsMargins(20, 0, 20, 0);
    hintRow->addStretch(1);
    auto *hint = new GlobalHoldShortcutHint(ShortcutsHelper::defined().showCostPrice,
                                            AppLocalizations::current().showCost(), onHeld);
    hint->setObjectName(QStringLiteral("stockShowCostHint"));
    hint->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hintRow->addWidget(hint);
    column->addLayout(hintRow, 0);
    rebuild();
}

void ProductInfoStockTabView::setCostShown(bool shown) {
    if (shown == costShown_) return;
    costShown_ = shown;
    if (auto *hint = findChild<GlobalHoldShortcutHint *>(QStringLiteral("stockShowCostHint"))) hint->setHeld(shown);
    rebuild();
}

QList<StoreStockTableHeaderWidget *> ProductInfoStockTabView::headers() const {
    return content_ ? content_->findChildren<StoreStockTableHeaderWidget *>() : QList<StoreStockTableHeaderWidget *>{};
}

void ProductInfoStockTabView::rebuild() {
    delete content_;
    const ProductInfoState &state = cubit_->state();
    const QList<StoreStockInfo> stores = state.stockList.data.value_or(QList<StoreStockInfo>{});
    QList<QWidget *> parts;
    for (const StoreStockInfo &store : stores) {
        auto *block = new QWidget;
        auto *column = new QVBoxLayout(block);
        column->setContentsMargins(0, 20, 0, 0);
        column->setSpacing(0);
        column->addWidget(new StoreStockTableHeaderWidget(store.storeUid, store.storeName, costShown_));
        for (const Stock &stock : store.stocks) column->addWidget(new StoreStockTableRowWidget(cubit_, stock, costShown_));
        parts << block;
    }
    content_ = productInfoScrollColumn(parts, 20);
    static_cast<QVBoxLayout *>(layout())->addWidget(content_, 1);
}

} // namespace palvik
