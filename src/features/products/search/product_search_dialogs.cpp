// The product search dialogs.
#include "features/products/search/product_search_dialogs.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/global_button_secondary.h"
#include "core/app_exception.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/route_host.h"
#include "l10n/app_localizations.h"

#include <QTimer>
#include <memory>

namespace palvik {

namespace {

// The dialog's body is made before it is placed under the window: the scope is found from the caller.
AppScope *scopeAbove(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    return scope;
}

GlobalDialog *dialogAround(const QString &title, std::optional<int> width, std::optional<int> height,
                           std::function<QWidget *()> body) {
    GlobalDialogArgs dialog;
    dialog.title = title;
    dialog.width = width;
    dialog.height = height;
    dialog.fullWidth = !width;
    dialog.expanded = !height;
    dialog.builder = [body = std::move(body)](QSize) { return body(); };
    return new GlobalDialog(std::move(dialog));
}

// The default selection actions: "Add (n)" and Ctrl+Enter close the dialog with the marked items.
template <typename C> InfinitePaginationItemSelectionData<C> closeWithMarked() {
    InfinitePaginationItemSelectionData<C> selection;
    selection.actionsBuilder = [](QWidget *context, const InfinitePaginationActionBuilderData<C> &data) {
        const QString label =
            AppLocalizations::current().add() + QStringLiteral(" (%1)").arg(data.state.selectedItemsCount());
        QPointer<QWidget> ctx(context);
        QPointer<C> c(data.cubit);
        auto *button = GlobalButtonPrimary::submit(
            [ctx, c] {
                if (ctx && c) closeProductSearchDialog(ctx, std::any(c->state().selectedItems));
            },
            {}, label);
        button->setObjectName(QStringLiteral("productSearchSelectSubmit"));
        return QList<QWidget *>{button};
    };
    selection.shortcutsBuilder = [](QWidget *context, C *, const typename C::State &state) {
        QPointer<QWidget> ctx(context);
        std::vector<ShortcutBinding> keys;
        keys.push_back(ShortcutsHelper::defined().submit.bind([ctx, items = state.selectedItems] {
            if (ctx) closeProductSearchDialog(ctx, std::any(items));
        }));
        return ShortcutsHelper::createBindings(std::move(keys));
    };
    return selection;
}

} // namespace

void closeProductSearchDialog(QWidget *context, std::any value) {
    QPointer<Route> route(Route::of(context));
    if (!route) return;
    QTimer::singleShot(0, route, [route, value = std::move(value)] {
        if (route) route->pop(value);
    });
}

QCoro::Task<std::optional<StoreProduct>> openStoreProductSearchDialog(QWidget *from,
                                                                      StoreProductSearchDialogOptions options) {
    StoreProductSearchViewArgs view;
    view.scope = scopeAbove(from);
    view.initialSearchText = std::move(options.initialSearchText);
    view.itemShortcutHints = std::move(options.itemShortcutHints);
    view.visibleProductVariantPropertyUids = std::move(options.visibleProductVariantPropertyUids);
    view.overrideItemBuilder = std::move(options.overrideItemBuilder);
    view.actions = std::move(options.actions);
    view.filter = std::move(options.filter);
    view.onFilterPressed = std::move(options.onFilterPressed);
    view.listHeaderBuilder = std::move(options.listHeaderBuilder);
    view.itemActionsBuilder = std::move(options.itemActionsBuilder);
    GlobalDialog *dialog = dialogAround(options.title, options.dialogWidth, options.dialogHeight,
                                        [view = std::move(view)] { return new StoreProductSearchView(nullptr, view); });
    co_return co_await GlobalDialog::open<StoreProduct>(from, dialog, QStringLiteral("StoreProductSearchDialog"));
}

QCoro::Task<std::optional<Product>> openProductSearchDialog(QWidget *from, ProductSearchDialogArgs args) {
    ProductSearchViewArgs view;
    view.scope = scopeAbove(from);
    view.filter = std::move(args.filter);
    view.additionalColumnsBuilder = std::move(args.additionalColumnsBuilder);
    if (args.itemActionsBuilder)
        view.itemActionsBuilder = [builder = std::move(args.itemActionsBuilder)](
                                      QWidget *context, const Product &product, std::function<void()>) {
            QPointer<QWidget> ctx(context);
            return builder(context, product, [ctx](Product picked) {
                if (ctx) closeProductSearchDialog(ctx, std::any(std::move(picked)));
            });
        };
    std::optional<int> width, height;
    if (args.dialogSize) {
        width = args.dialogSize->width();
        height = args.dialogSize->height();
    }
    GlobalDialog *dialog = dialogAround(args.title, width, height,
                                        [view = std::move(view)] { return new ProductSearchView(nullptr, view); });
    co_return co_await GlobalDialog::open<Product>(from, dialog, QStringLiteral("ProductSearchDialog"));
}

QCoro::Task<std::optional<QList<StoreProduct>>>
openStoreProductSearchSelectDialog(QWidget *from, StoreProductSearchSelectDialogOptions options) {
    StoreProductSearchViewArgs view;
    view.scope = scopeAbove(from);
    view.isSelectMode = true;
    view.alreadyAddedProductUids = std::move(options.alreadyAddedProductUids);
    view.filter = std::move(options.filter);
    view.onFilterPressed = std::move(options.onFilterPressed);
    view.selectionData = options.selectionData
                             ? std::move(options.selectionData)
                             : closeWithMarked<StoreProductInfinitePaginationSearchCubit>();
    // The dialog's own 500 wide frame would show a single squeezed row: it takes the window's space.
    GlobalDialog *dialog = dialogAround(options.title, std::nullopt, std::nullopt,
                                        [view = std::move(view)] { return new StoreProductSearchView(nullptr, view); });
    co_return co_await GlobalDialog::open<QList<StoreProduct>>(from, dialog,
                                                               QStringLiteral("StoreProductSearchSelectDialog"));
}

QCoro::Task<std::optional<QList<Product>>> openProductSearchSelectDialog(QWidget *from,
                                                                         ProductSearchSelectDialogOptions options) {
    ProductSearchViewArgs view;
    view.scope = scopeAbove(from);
    view.filter = ProductSearchFilter::orderSearchFilter();
    view.isSelectMode = true;
    view.alreadyAddedProductUids = std::move(options.alreadyAddedProductUids);
    view.additionalColumnsBuilder = std::move(options.additionalColumnsBuilder);
    view.itemActionsBuilder = std::move(options.itemActionsBuilder);
    view.selectionData =
        options.selectionData ? std::move(options.selectionData) : closeWithMarked<ProductInfinitePaginationSearchCubit>();
    GlobalDialog *dialog = dialogAround(options.title, std::nullopt, std::nullopt,
                                        [view = std::move(view)] { return new ProductSearchView(nullptr, view); });
    co_return co_await GlobalDialog::open<QList<Product>>(from, dialog, QStringLiteral("ProductSearchSelectDialog"));
}

} // namespace palvik
