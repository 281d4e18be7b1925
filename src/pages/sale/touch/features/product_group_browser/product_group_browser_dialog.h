// ProductGroupBrowserDialog: finding products by the tenant's product-group tree and adding them
// to the sale. ProductGroupBrowserView is its body: the group search field, then the browse area
// (Back and the path, the child groups' and the products' tiles) or the search results.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "pages/sale/touch/features/product_group_browser/product_group_browser_cubit.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace palvik {

class GlobalBreadcrumbsWidget;
class GlobalButtonSecondary;
class GlobalTextFieldSearchWidget;
class GlobalWrapItem;
class KitFlowLayout;

// The browse area of one group (or the top level); product pages read later are appended.
class ProductGroupBrowserBrowseWidget : public QWidget {
    Q_OBJECT
public:
    ProductGroupBrowserBrowseWidget(const ProductGroupBrowserState &state, ProductGroupBrowserCubit *cubit,
                                    QWidget *from, QWidget *parent = nullptr);

    // Whether update() can show state (the same group and child groups).
    bool shows(const ProductGroupBrowserState &state) const;
    void update(const ProductGroupBrowserState &state);

    // Null at the top level.
    GlobalButtonSecondary *backButton() const { return back_; }
    GlobalBreadcrumbsWidget *breadcrumbs() const { return breadcrumbs_; }
    QScrollArea *scrollArea() const { return scroll_; }
    // Child groups, then products.
    QList<GlobalWrapItem *> tiles() const;
    QList<GlobalWrapItem *> productTiles() const { return productTiles_; }
    bool showsWorking() const;
    // Null while not shown.
    QLabel *noProductsText() const;

private:
    void syncFooter(const ProductGroupBrowserState &state);

    QPointer<ProductGroupBrowserCubit> cubit_;
    QPointer<QWidget> from_;
    std::optional<QString> groupUid_;
    QList<ProductGroup> childGroups_;
    QList<StoreProduct> shownProducts_;
    GlobalButtonSecondary *back_ = nullptr;
    GlobalBreadcrumbsWidget *breadcrumbs_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    KitFlowLayout *grid_ = nullptr;
    QList<GlobalWrapItem *> groupTiles_;
    QList<GlobalWrapItem *> productTiles_;
    QWidget *working_ = nullptr;
    QWidget *noProducts_ = nullptr;
};

// The groups matching the search, or "No product groups found".
class ProductGroupBrowserSearchResultsWidget : public QWidget {
    Q_OBJECT
public:
    ProductGroupBrowserSearchResultsWidget(const QList<ProductGroup> &results, ProductGroupBrowserCubit *cubit,
                                           QWidget *parent = nullptr);
    const QList<GlobalWrapItem *> &tiles() const { return tiles_; }

private:
    QList<GlobalWrapItem *> tiles_;
};

class ProductGroupBrowserView : public QWidget {
    Q_OBJECT
public:
    static constexpr int loadMoreDistance = 300;

    explicit ProductGroupBrowserView(ProductGroupBrowserCubit *cubit, QWidget *parent = nullptr);
    ~ProductGroupBrowserView() override;

    ProductGroupBrowserCubit *cubit() const { return cubit_; }
    GlobalTextFieldSearchWidget *searchField() const { return search_; }
    // The working indicator, the error view, the browse area or the search results.
    QWidget *area() const { return area_; }
    ProductGroupBrowserBrowseWidget *browse() const {
        return qobject_cast<ProductGroupBrowserBrowseWidget *>(area_.data());
    }
    ProductGroupBrowserSearchResultsWidget *searchResults() const {
        return qobject_cast<ProductGroupBrowserSearchResultsWidget *>(area_.data());
    }
    // The tile that takes the focus when a group opens.
    GlobalWrapItem *firstTile() const;

private:
    void onState(const ProductGroupBrowserState &previous, const ProductGroupBrowserState &current);
    void rebuildArea(const ProductGroupBrowserState &state);
    void focusFirstTileLater();
    void onScrolled(int value);

    QPointer<ProductGroupBrowserCubit> cubit_;
    GlobalTextFieldSearchWidget *search_ = nullptr;
    QVBoxLayout *areaSlot_ = nullptr;
    QPointer<QWidget> area_;
    int listener_ = 0;
};

class ProductGroupBrowserDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "ProductGroupBrowserDialog";

    ProductGroupBrowserDialog(ProductGroupRepository &groups, ProductRepository &products, QWidget *parent = nullptr);
    ~ProductGroupBrowserDialog() override;

    // Completes when the dialog closed; it closes by itself once a product was added to the sale.
    static QCoro::Task<> open(QWidget *from);
    // Opens it by name from the keyboard sale.
    static void registerView();

    ProductGroupBrowserView *view() const { return view_; }
    ProductGroupBrowserCubit *cubit() const { return cubit_; }

private:
    ProductGroupBrowserCubit *cubit_ = nullptr;
    ProductGroupBrowserView *view_ = nullptr;
};

} // namespace palvik
