// ProductsView: the products column of the touch sale: the search header over the quick-sale grid
// (no search text) or the search results. A submitted text goes to the customer-card check, then
// to an exact lookup that adds the single match at once, else to the list search.
#pragma once

#include "pages/sale/touch/features/products/product_search_input.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QStackedWidget;

namespace palvik {

class ProductSearchHeaderWidget;
class ProductSearchResultsView;
class QuickSaleCategoryCubit;
class QuickSaleCategoryView;
class StoreProductInfinitePaginationSearchCubit;
struct StoreProduct;

class ProductsView : public QWidget {
    Q_OBJECT
public:
    explicit ProductsView(QWidget *parent = nullptr);

    // The column's page, the touch layout's two holders and the group browser, once at start.
    static void registerViews();

    // Null until the column is first shown inside the touch page.
    ProductSearchHeaderWidget *header() const { return header_; }
    QuickSaleCategoryView *quickSale() const { return quickSale_; }
    ProductSearchResultsView *results() const { return results_; }
    // The grid or the results, whichever shows.
    QWidget *shownBody() const;
    bool addExactMatch() const { return addExactMatch_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    QCoro::Task<> submit(ProductSearchInput input);
    void addChosen(const StoreProduct &product);
    void clearField();

    QPointer<StoreProductInfinitePaginationSearchCubit> search_;
    QPointer<QuickSaleCategoryCubit> quickSaleCubit_;
    ProductSearchHeaderWidget *header_ = nullptr;
    QStackedWidget *stack_ = nullptr;
    QuickSaleCategoryView *quickSale_ = nullptr;
    ProductSearchResultsView *results_ = nullptr;
    // Page state only: on again whenever the page is built anew.
    bool addExactMatch_ = true;
};

} // namespace palvik
