// The product row actions.
#include "features/products/product_actions.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "app/device_manager.h"
#include "core/service_type_icons.h"
#include "data/models/device/device_info.h"
#include "data/models/enums/screens_enums.h"
#include "features/product_stock_adjustment/product_stock_adjustmentl_dialog.h"
#include "features/products/label_print/product_label_print_dialog.h"
#include "features/products/product_services.h"
#include "features/products/search/product_search_dialogs.h"
#include "features/products/search/store_product_search_view.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QWidget>

namespace palvik {

namespace {

constexpr char32_t warehouseIcon = 0xEBB8;

// The device of the screen's scope; the application's own outside one.
const DeviceManager &deviceOf(QWidget *context) {
    AppScope *scope = AppScope::of(context);
    return scope ? scope->deviceManager() : DeviceManager::instance();
}

QCoro::Task<> adjustStock(QPointer<QWidget> ctx, Product product) {
    // The page's list, taken before the dialog: the row may be gone when it closes.
    QPointer<StoreProductSearchView> view = StoreProductSearchView::of(ctx);
    co_await ProductStockAdjustmentlDialog::open(ctx, std::move(product));
    // Read again however the dialog was closed.
    if (view && view->cubit()) view->cubit()->onRefreshResults();
}

QCoro::Task<> showVariants(QPointer<QWidget> ctx, StoreProduct product) {
    StoreProductSearchView *view = StoreProductSearchView::of(ctx);
    const StoreProductSearchFilter *current = view && view->cubit() ? &view->cubit()->state().filter : nullptr;
    StoreProductSearchDialogOptions options;
    options.title = AppLocalizations::current().variants();
    options.filter = StoreProductSearchFilter::variants(current, product.variantProductUids,
                                                        deviceOf(ctx).storeUid());
    options.itemActionsBuilder = buildProductActions;
    options.visibleProductVariantPropertyUids = product.requiredVariantPropertyUids;
    co_await openStoreProductSearchDialog(ctx, std::move(options));
}

bool deviceHasPrinterFor(QWidget *context, AvailablePrintActionENUM action) {
    return deviceOf(context).deviceInfo().hasPrinterForAction(action);
}

} // namespace

std::vector<GlobalListItemAction> buildProductActions(QWidget *context, const StoreProduct &product) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<QWidget> ctx(context);
    std::vector<GlobalListItemAction> actions;
    actions.push_back(GlobalListItemAction::show([ctx, uid = product.productUid] {
        if (ctx) ProductServices::get().openProductInfoDialog(ctx, uid);
    }));

    if (!product.isConfigurable()) {
        GlobalListItemAction stock;
        stock.label = t.stockButtonLabelProductList();
        stock.icon = warehouseIcon;
        stock.shortcutKey = Qt::Key_U;
        stock.key = QStringLiteral("stockAdjustment");
        stock.disabled = !product.isStock();
        if (stock.disabled) stock.tooltipMessage = t.productTypeNoStock();
        stock.onPressed = [ctx, item = Product::fromStoreProduct(product)] {
            if (ctx) startUnawaited(adjustStock(ctx, item), ctx);
        };
        actions.push_back(std::move(stock));
    } else {
        GlobalListItemAction variants;
        variants.label = t.showVariants();
        variants.icon = Icons::list;
        variants.shortcutKey = Qt::Key_U;
        variants.key = QStringLiteral("showVariants");
        variants.disabled = product.variantProductUids.isEmpty();
        if (variants.disabled) variants.tooltipMessage = t.noVariantsAvailableDialogText();
        variants.onPressed = [ctx, product] {
            if (ctx) startUnawaited(showVariants(ctx, product), ctx);
        };
        actions.push_back(std::move(variants));
    }

    const bool printer = deviceHasPrinterFor(context, AvailablePrintActionENUM::product);
    GlobalListItemAction print = GlobalListItemAction::print(
        [ctx, product] {
            if (!ctx) return;
            if (product.isConfigurable() && !product.variantProductUids.isEmpty()) {
                startUnawaited(ProductLabelPrintDialog::open(ctx, std::nullopt, product.variantProductUids), ctx);
            } else {
                const QList<LabelPrintProduct> lines{LabelPrintProduct::fromStoreProduct(product)};
                startUnawaited(ProductLabelPrintDialog::open(ctx, lines), ctx);
            }
        },
        !printer);
    print.label = t.printLabel();
    print.key = QStringLiteral("printLabel");
    if (!printer) print.tooltipMessage = t.noPrintersSupportingAction(label(AvailablePrintActionENUM::product));
    actions.push_back(std::move(print));
    return actions;
}

} // namespace palvik
