// ProductSearchView: the paged search of the tenant's catalogue in columns (image, product with
// its property chips, item code, product group, price and the caller's columns), with a header
// over the found products and, in select mode, check boxes on the rows not added yet.
#pragma once

#include "core/ui/list/global_list_item_action.h"
#include "core/ui/list/infinite_pagination_list_data.h"
#include "features/products/search/product_infinite_pagination_search_cubit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace palvik {

class AppScope;
class InfinitePaginationListViewBase;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

struct ProductSearchViewArgs {
    using Cubit = ProductInfinitePaginationSearchCubit;

    ProductSearchFilter filter;
    // The row's actions, given the row's selection toggle.
    std::function<std::vector<GlobalListItemAction>(QWidget *context, const Product &product,
                                                    std::function<void()> toggleSelection)>
        itemActionsBuilder;
    std::function<QList<InfinitePaginationSearchColumn<Product>>(QWidget *context)> additionalColumnsBuilder;
    std::optional<InfinitePaginationItemSelectionData<Cubit>> selectionData;
    bool isSelectMode = false;
    QList<QString> alreadyAddedProductUids;
    bool autofocus = true;
    AppScope *scope = nullptr;
};

class ProductSearchView : public QWidget {
    Q_OBJECT
public:
    using Cubit = ProductInfinitePaginationSearchCubit;
    using ListView = InfinitePaginationListView<Product, ProductListResponse, ProductSearchFilter, Cubit>;

    // Throws AppException when no scope is given and none is above the parent.
    ProductSearchView(QWidget *parent, ProductSearchViewArgs args);
    ~ProductSearchView() override;

    // Image 72, product 2, item code 1, product group 2, price 120.
    static QList<InfinitePaginationSearchColumn<Product>> defaultColumns();

    Cubit *cubit() const;
    InfinitePaginationListViewBase *listView() const;

private:
    QList<InfinitePaginationSearchColumn<Product>> columns(QWidget *context) const;
    QWidget *buildHeader(QWidget *context, bool allSelected, std::function<void()> toggleAll);
    QWidget *buildRow(QWidget *context, const InfinitePaginationItemBuilderData<Product> &data);
    std::vector<GlobalListItemAction> rowActions(QWidget *context, const Product &product);

    ProductSearchViewArgs args_;
    QPointer<AppScope> scope_;
    ListView *list_ = nullptr;
};

} // namespace palvik
