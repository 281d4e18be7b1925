// ProductInfoOverviewTabView: the store's stock summary and the product's key facts; holding
// Ctrl+C (or pressing its hint) shows the cost price and the supplier purchase prices.
#pragma once

#include "features/products/product_info_dialog/tabs/product_info_tab_page.h"

#include <QList>

namespace palvik {

class GlobalHoldShortcutHint;
struct ProductGtin;

class ProductInfoOverviewTabView : public ProductInfoTabPage {
    Q_OBJECT
public:
    explicit ProductInfoOverviewTabView(ProductInfoCubit *cubit, QWidget *parent = nullptr);

    bool costShown() const { return costShown_; }
    void setCostShown(bool shown);
    GlobalHoldShortcutHint *costHint() const { return costHint_; }
    // The key-value list now shown.
    QWidget *content() const { return content_; }
    // The product's codes, the primary ones first, each group in the product's order.
    static QList<QString> orderedGtins(const QList<ProductGtin> &gtins);

private:
    void rebuild();

    bool costShown_ = false;
    GlobalHoldShortcutHint *costHint_ = nullptr;
    QWidget *content_ = nullptr;
};

} // namespace palvik
