// The product information pages that only show loaded data: details (short and long
// description), media (the gallery), properties, package components and subsidies.
#pragma once

#include "features/products/product_info_dialog/tabs/product_info_tab_page.h"

#include <QPointer>

namespace palvik {

class ProductMediaGalleryWidget;
class ProductPackageSlotsView;

class ProductInfoDetailsTabView : public ProductInfoTabPage {
    Q_OBJECT
public:
    explicit ProductInfoDetailsTabView(ProductInfoCubit *cubit, QWidget *parent = nullptr);
};

class ProductInfoMediaTabWidget : public ProductInfoTabPage {
    Q_OBJECT
public:
    ProductInfoMediaTabWidget(ProductInfoCubit *cubit, int height, std::function<void()> onRefocusTabBar,
                              QWidget *parent = nullptr);
    bool enterFocus() override;
    // Null without media.
    ProductMediaGalleryWidget *gallery() const { return gallery_; }

private:
    ProductMediaGalleryWidget *gallery_ = nullptr;
};

class ProductInfoPropertiesTabWidget : public ProductInfoTabPage {
    Q_OBJECT
public:
    ProductInfoPropertiesTabWidget(ProductInfoCubit *cubit, int height, QWidget *parent = nullptr);
};

// Rebuilt when the slots change; Arrow Left anywhere in it goes back to the tab bar.
class ProductInfoPackageComponentsTabView : public ProductInfoTabPage {
    Q_OBJECT
public:
    ProductInfoPackageComponentsTabView(ProductInfoCubit *cubit, std::function<void()> onRefocusTabBar,
                                        QWidget *parent = nullptr);
    bool enterFocus() override;
    // Null unless the slots are loaded.
    ProductPackageSlotsView *slotsView() const;

private:
    void rebuild();

    QWidget *content_ = nullptr;
    QPointer<ProductPackageSlotsView> slotsView_;
};

// The subsidy amounts of the store details: name, amount, from and to.
class ProductInfoSOATabView : public ProductInfoTabPage {
    Q_OBJECT
public:
    explicit ProductInfoSOATabView(ProductInfoCubit *cubit, QWidget *parent = nullptr);

    // "150" for 15000, "123.45" for 12345.
    static QString amountText(qint64 amount);
};

} // namespace palvik
