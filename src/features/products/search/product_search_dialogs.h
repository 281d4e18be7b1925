// The product searches as dialogs: one store product or one tenant product taken by a row
// action, and several of either marked and added together.
#pragma once

#include "features/products/product_services.h"
#include "features/products/search/product_search_view.h"
#include "features/products/search/store_product_search_view.h"

#include <QList>
#include <QString>
#include <any>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

struct StoreProductSearchDialogOptions {
    QString title;
    StoreProductSearchFilter filter;
    // A row action ends the dialog with closeProductSearchDialog(context, product).
    std::function<std::vector<GlobalListItemAction>(QWidget *context, const StoreProduct &product)>
        itemActionsBuilder;
    std::function<QList<QWidget *>(QWidget *context, const StoreProductSearchViewArgs::Cubit::State &state)> actions;
    // Without them the dialog takes the space the window offers.
    std::optional<int> dialogWidth;
    std::optional<int> dialogHeight;
    std::optional<QString> initialSearchText;
    std::function<QList<GlobalShortcutHintTextWidget *>()> itemShortcutHints;
    std::function<QWidget *(QWidget *context, StoreProductSearchViewArgs::Cubit *cubit)> listHeaderBuilder;
    std::function<void(QWidget *context)> onFilterPressed;
    std::function<QWidget *(QWidget *context, const InfinitePaginationItemBuilderData<StoreProduct> &data)>
        overrideItemBuilder;
    QList<QString> visibleProductVariantPropertyUids;
};

// Ends the search dialog around context with the value (a StoreProduct, a Product or a list of
// either, as its opener awaits); from the event loop, so the key or button that did it goes first.
void closeProductSearchDialog(QWidget *context, std::any value);

// The product a row action closed it with; none for Escape, F1, the close button or a click outside.
QCoro::Task<std::optional<StoreProduct>> openStoreProductSearchDialog(QWidget *from, StoreProductSearchDialogOptions options);

// The product a row action closed it with (through the close given to its builder), else none.
QCoro::Task<std::optional<Product>> openProductSearchDialog(QWidget *from, ProductSearchDialogArgs args);

struct StoreProductSearchSelectDialogOptions {
    QString title;
    QList<QString> alreadyAddedProductUids;
    StoreProductSearchFilter filter;
    std::function<void(QWidget *context)> onFilterPressed;
    // None: "Add (n)" and Ctrl+Enter close the dialog with the marked products.
    std::optional<InfinitePaginationItemSelectionData<StoreProductInfinitePaginationSearchCubit>> selectionData;
};

// The marked products the selection actions closed it with; none when dismissed.
QCoro::Task<std::optional<QList<StoreProduct>>>
openStoreProductSearchSelectDialog(QWidget *from, StoreProductSearchSelectDialogOptions options);

struct ProductSearchSelectDialogOptions {
    std::function<QList<InfinitePaginationSearchColumn<Product>>(QWidget *context)> additionalColumnsBuilder;
    QList<QString> alreadyAddedProductUids;
    std::function<std::vector<GlobalListItemAction>(QWidget *context, const Product &product,
                                                    std::function<void()> toggleSelection)>
        itemActionsBuilder;
    // None: "Add (n)" and Ctrl+Enter close the dialog with the marked products.
    std::optional<InfinitePaginationItemSelectionData<ProductInfinitePaginationSearchCubit>> selectionData;
    QString title;
};

QCoro::Task<std::optional<QList<Product>>> openProductSearchSelectDialog(QWidget *from,
                                                                         ProductSearchSelectDialogOptions options);

} // namespace palvik
