// GlobalListItemBodyProduct: the row body of a store product: image, name with the
// configurable and package chips, SKU, property chips, the stock strip (one chip per warehouse:
// available / reserved / stock) with the in-order chip, the barcodes, and on the right the
// campaign chip, gross profit, price and subsidy chip.
#pragma once

#include "core/api_number_helpers.h"
#include "data/models/product/product_property.h"
#include "data/models/product/store_product_details.h"

#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;

namespace palvik {

struct StoreProduct;

namespace ProductRowStock {
// The device store's default warehouse first, then the central warehouse, then the others by
// name (plain text order).
QList<StoreProductWarehouseStockDetailsSchema>
sortedWarehouses(QList<StoreProductWarehouseStockDetailsSchema> stock, const QString &defaultWarehouseUid,
                 const std::optional<QString> &centralWarehouseUid);
// A quantity as the stock strip writes it: whole numbers without decimals, decimals with a point,
// and the difference of two decimals keeps its decimal form ("2.0").
QString numberText(const ApiNumber &number);
ApiNumber difference(const ApiNumber &a, const ApiNumber &b);

struct Numbers {
    QString available, reserved, stock;
    bool availableAboveZero = false;
    bool operator==(const Numbers &) const = default;
};
Numbers numbersOf(const StoreProductWarehouseStockDetailsSchema &warehouse);
} // namespace ProductRowStock

// "%" alone for 0, else the percentage without zero decimals and "%": "12,50%", "12%".
QString grossProfitPercentageText(qint64 percentage);

struct GlobalListItemBodyProductArgs {
    QList<ProductProperty> properties;
    bool showGrossProfit = false;
};

class GlobalListItemBodyProduct : public QWidget {
    Q_OBJECT
public:
    explicit GlobalListItemBodyProduct(const StoreProduct &product, GlobalListItemBodyProductArgs args = {},
                                       QWidget *parent = nullptr);

    QLabel *priceLabel() const { return price_; }
    // Nothing without gross profit shown.
    QLabel *grossProfitPercentageLabel() const { return grossProfitPercentage_; }
    QLabel *grossProfitAmountLabel() const { return grossProfitAmount_; }
    // Nothing without store stock information.
    QWidget *stockBlock() const { return stockBlock_; }
    QScrollArea *stockStrip() const { return strip_; }
    // Nothing with nothing ordered.
    QLabel *inOrderLabel() const { return inOrder_; }
    // One chip per warehouse in the shown order, and their warehouse uids.
    const QList<QWidget *> &stockChips() const { return chips_; }
    const QStringList &stockChipWarehouseUids() const { return chipUids_; }
    QLabel *barcodeLabel() const { return barcodes_; }
    QWidget *campaignChip() const { return campaign_; }
    QWidget *subsidyChip() const { return subsidy_; }

private:
    QWidget *buildStockBlock(const StoreProduct &product);

    QLabel *price_ = nullptr;
    QLabel *grossProfitPercentage_ = nullptr;
    QLabel *grossProfitAmount_ = nullptr;
    QWidget *stockBlock_ = nullptr;
    QScrollArea *strip_ = nullptr;
    QLabel *inOrder_ = nullptr;
    QList<QWidget *> chips_;
    QStringList chipUids_;
    QLabel *barcodes_ = nullptr;
    QWidget *campaign_ = nullptr;
    QWidget *subsidy_ = nullptr;
};

} // namespace palvik
