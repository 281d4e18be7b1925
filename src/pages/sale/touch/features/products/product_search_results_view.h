// ProductSearchResultsView: the touch products column's list of the store product search, each
// row with its product body, the item code to copy, Add and View.
#pragma once

#include "data/models/product/product_property.h"
#include "data/models/product/store_product.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace palvik {

class StoreProductInfinitePaginationSearchCubit;
struct StoreProductSearchFilter;
template <typename T, typename F, typename C> class InfinitePaginationListViewBody;

class ProductSearchResultsView : public QWidget {
    Q_OBJECT
public:
    using Body = InfinitePaginationListViewBody<StoreProduct, StoreProductSearchFilter,
                                                StoreProductInfinitePaginationSearchCubit>;

    ProductSearchResultsView(StoreProductInfinitePaginationSearchCubit *cubit,
                             std::function<void(const StoreProduct &)> onProductChosen, QWidget *parent = nullptr);

    Body *body() const { return body_; }

    // A variant's properties to choose: those it requires (all when it names none); none for
    // a product that is no variant.
    static QList<ProductProperty> visibleProperties(const StoreProduct &product);

private:
    QWidget *buildRow(QWidget *context, const StoreProduct &product);

    QPointer<StoreProductInfinitePaginationSearchCubit> cubit_;
    std::function<void(const StoreProduct &)> onProductChosen_;
    Body *body_ = nullptr;
};

} // namespace palvik
