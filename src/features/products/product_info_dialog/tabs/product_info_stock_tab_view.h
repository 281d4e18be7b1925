// ProductInfoStockTabView: the product's stock per store, the user's store first, each store a
// header (StoreStockTableHeaderWidget; other stores marked) and a row per warehouse
// (StoreStockTableRowWidget); holding Ctrl+C shows the average cost.
#pragma once

#include "data/models/stock/stock.h"
#include "features/products/product_info_dialog/tabs/product_info_tab_page.h"

#include <QPointer>

class QLabel;

namespace palvik {

class StoreStockTableHeaderWidget : public QWidget {
    Q_OBJECT
public:
    StoreStockTableHeaderWidget(QString storeUid, const QString &storeName, bool showCost, QWidget *parent = nullptr);
    // Every store but the signed-in user's.
    bool isMarked() const { return marked_; }

private:
    bool marked_;
};

class StoreStockTableRowWidget : public QWidget {
    Q_OBJECT
public:
    StoreStockTableRowWidget(ProductInfoCubit *cubit, Stock stock, bool showCost, QWidget *parent = nullptr);
    // Whole pieces: 250 hundredths are "2", 99 are "0".
    static QString wholePieces(qint64 hundredths);
    // Null while no forecast belongs to the warehouse.
    QWidget *forecast() const { return forecast_; }

private:
    void refreshForecast();

    ProductInfoCubit *cubit_;
    Stock stock_;
    QWidget *nameColumn_ = nullptr;
    QPointer<QWidget> forecast_;
};

class ProductInfoStockTabView : public ProductInfoTabPage {
    Q_OBJECT
public:
    explicit ProductInfoStockTabView(ProductInfoCubit *cubit, QWidget *parent = nullptr);

    bool costShown() const { return costShown_; }
    void setCostShown(bool shown);
    QList<StoreStockTableHeaderWidget *> headers() const;

private:
    void rebuild();

    bool costShown_ = false;
    QWidget *content_ = nullptr;
};

} // namespace palvik
