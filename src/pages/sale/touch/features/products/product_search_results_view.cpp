// ProductSearchResultsView.
#include "pages/sale/touch/features/products/product_search_results_view.h"

#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_action.h"
#include "core/ui/list/infinite_pagination_list_view_body.h"
#include "features/products/product_services.h"
#include "features/products/search/store_product_search_view.h"
#include "features/products/store_product_infinite_pagination_search_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

QList<ProductProperty> ProductSearchResultsView::visibleProperties(const StoreProduct &product) {
    return StoreProductSearchView::visibleProperties(product, {});
}

ProductSearchResultsView::ProductSearchResultsView(StoreProductInfinitePaginationSearchCubit *cubit,
                                                   std::function<void(const StoreProduct &)> onProductChosen,
                                                   QWidget *parent)
    : QWidget(parent), cubit_(cubit), onProductChosen_(std::move(onProductChosen)) {
    setObjectName(QStringLiteral("ProductSearchResultsView"));
    const AppLocalizations &l10n = AppLocalizations::current();
    InfinitePaginationListViewBodyArgs<StoreProduct> args;
    args.initialText = l10n.productSearchHintText();
    args.noItemsText = l10n.noProductsFound();
    args.insets = QMargins(20, 2, 20, 20);
    args.itemBuilder = [this](QWidget *context, const InfinitePaginationItemBuilderData<StoreProduct> &data) {
        return buildRow(context, data.item);
    };
    body_ = new Body(cubit, std::move(args));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body_);
}

QWidget *ProductSearchResultsView::buildRow(QWidget *context, const StoreProduct &product) {
    QPointer<ProductSearchResultsView> self(this);
    GlobalListItemArgs row;
    row.child = new StoreProductRowBody(product, visibleProperties(product), cubit_);
    row.onTap = [] {};
    row.copyValue = product.sku;
    row.copyLabel = AppLocalizations::current().sku();
    row.actions.push_back(GlobalListItemAction::add([self, product] {
        if (self && self->onProductChosen_) self->onProductChosen_(product);
    }));
    QPointer<QWidget> from(context);
    row.actions.push_back(GlobalListItemAction::show([from, uid = product.productUid] {
        if (from)
            startUnawaited(ProductServices::get().openProductInfoDialog(from, uid, true, std::nullopt), from);
    }));
    auto *item = new GlobalListItem(std::move(row));
    item->setObjectName(QStringLiteral("touchProductRow"));
    item->setProperty("productUid", product.productUid);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(item);
    return box;
}

} // namespace palvik
