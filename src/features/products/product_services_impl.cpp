// The products area's services and its views by name.
#include "features/products/product_services_impl.h"

#include "app/app_view_registry.h"
#include "api/device_context.h"
#include "features/products/product_actions.h"
#include "features/products/product_info_dialog/product_info_dialog.h"
#include "features/products/product_package/product_package_slots_dialog.h"
#include "features/products/scan_product/scan_product_dialog.h"
#include "features/products/search/product_search_dialogs.h"
#include "features/products/search/store_product_search_filter_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "features/serialnumber/serialnumber_input_dialog/serialnumber_input_dialog.h"
#include "features/warehouse/select_warehouse_with_access_dialog.h"
#include "pages/products/pricelists/pricelists_page.h"
#include "pages/products/products/products_page.h"

#include <memory>

namespace palvik {

ProductServicesImpl::~ProductServicesImpl() {
    if (ProductServices::current() == this) ProductServices::install(nullptr);
}

QCoro::Task<std::optional<StoreProductSearchPick>>
ProductServicesImpl::openStoreProductSearchDialog(QWidget *from, StoreProductSearchDialogArgs args) {
    StoreProductSearchDialogOptions options;
    options.title = args.title;
    const bool selects = args.preset == StoreProductSearchPreset::service;
    options.filter = args.preset == StoreProductSearchPreset::variants
                         ? StoreProductSearchFilter::variants(args.baseFilter.get(), args.variantProductUids,
                                                              args.storeUid)
                     : selects ? StoreProductSearchFilter::service(args.storeUid)
                               : StoreProductSearchFilter::sale();
    if (selects)
        options.onFilterPressed = [](QWidget *context) {
            if (context) startUnawaited(StoreProductSearchFilterDialog::open(context), context);
        };
    if (!args.initialSearchText.isEmpty()) options.initialSearchText = args.initialSearchText;
    options.visibleProductVariantPropertyUids = args.visibleProductVariantPropertyUids;
    options.itemShortcutHints = [selects] {
        return QList<GlobalShortcutHintTextWidget *>{
            selects ? GlobalShortcutHintTextWidget::custom(ShortcutsHelper::defined().choose,
                                                           AppLocalizations::current().choose())
                    : GlobalShortcutHintTextWidget::add(),
            GlobalShortcutHintTextWidget::showMore()};
    };
    // The list's filter when Add took the product: the sale narrows a variant search with it.
    auto takenFilter = std::make_shared<std::shared_ptr<const StoreProductSearchFilter>>();
    options.itemActionsBuilder = [takenFilter, selects](QWidget *context, const StoreProduct &product) {
        QPointer<QWidget> ctx(context);
        std::vector<GlobalListItemAction> actions;
        auto take = [ctx, takenFilter, product] {
            if (!ctx) return;
            if (StoreProductSearchView *view = StoreProductSearchView::of(ctx); view && view->cubit())
                *takenFilter = std::make_shared<const StoreProductSearchFilter>(view->cubit()->state().filter);
            closeProductSearchDialog(ctx, std::any(product));
        };
        actions.push_back(selects ? GlobalListItemAction::select(take) : GlobalListItemAction::add(take));
        actions.push_back(GlobalListItemAction::show([ctx, uid = product.productUid] {
            if (ctx) ProductServices::get().openProductInfoDialog(ctx, uid);
        }));
        return actions;
    };
    std::optional<StoreProduct> picked = co_await palvik::openStoreProductSearchDialog(from, std::move(options));
    if (!picked) co_return std::nullopt;
    co_return StoreProductSearchPick{std::move(*picked), *takenFilter};
}

QCoro::Task<std::optional<Product>> ProductServicesImpl::openProductSearchDialog(QWidget *from,
                                                                                ProductSearchDialogArgs args) {
    co_return co_await palvik::openProductSearchDialog(from, std::move(args));
}

QCoro::Task<std::optional<SerialnumberInputDialogResult>>
ProductServicesImpl::openSerialnumberInputDialog(QWidget *from, SerialnumberInputDialogArgs args) {
    co_return co_await SerialnumberInputDialog::open(from, std::move(args));
}

QCoro::Task<std::optional<SelectWarehouseResult>>
ProductServicesImpl::openSelectWarehouseWithAccessDialog(QWidget *from, SelectWarehouseWithAccessDialogArgs args) {
    co_return co_await SelectWarehouseWithAccessDialog::open(from, std::move(args));
}

QCoro::Task<std::optional<bool>> ProductServicesImpl::openProductPackageSlotsDialog(QWidget *from,
                                                                                   StoreProduct product) {
    co_return co_await ProductPackageSlotsDialog::open(from, std::move(product));
}

QCoro::Task<> ProductServicesImpl::openProductInfoDialog(QWidget *from, QString productUid) {
    return ProductInfoDialog::open(from, std::move(productUid));
}

QCoro::Task<> ProductServicesImpl::openProductInfoDialog(QWidget *from, QString productUid, bool inSaleContext,
                                                         std::optional<OrderItem> parentOrderItem) {
    return ProductInfoDialog::open(from, std::move(productUid), inSaleContext, std::move(parentOrderItem));
}

void registerProductViews() {
    ProductsPage::registerView();
    PricelistsPage::registerView();
    AppViewRegistry &registry = AppViewRegistry::instance();
    registry.registerDialog(QStringLiteral("StoreProductSearchDialog"), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
        StoreProductSearchDialogArgs dialog;
        dialog.title = args.value(QStringLiteral("title")).toString();
        dialog.initialSearchText = args.value(QStringLiteral("initialSearchText")).toString();
        co_await ProductServices::get().openStoreProductSearchDialog(from, std::move(dialog));
    });
    registry.registerDialog(QStringLiteral("ProductSearchDialog"), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
        ProductSearchDialogArgs dialog;
        dialog.title = args.value(QStringLiteral("title")).toString();
        const QStringList uids = args.value(QStringLiteral("productUids")).toStringList();
        dialog.filter = uids.isEmpty() ? ProductSearchFilter::orderSearchFilter()
                                       : ProductSearchFilter::orderSearchFilterVariants(uids);
        co_await ProductServices::get().openProductSearchDialog(from, std::move(dialog));
    });
    registry.registerDialog(QStringLiteral("SelectWarehouseWithAccessDialog"),
                            [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
                                SelectWarehouseWithAccessDialogArgs dialog;
                                dialog.productUid = args.value(QStringLiteral("productUid")).toString();
                                dialog.storeUid = args.value(QStringLiteral("storeUid")).toString();
                                if (dialog.storeUid.isEmpty()) dialog.storeUid = requireDeviceContext().storeUid();
                                co_await SelectWarehouseWithAccessDialog::open(from, std::move(dialog));
                            });
    registry.registerDialog(QStringLiteral("ProductPackageSlotsDialog"), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
        StoreProduct product;
        product.productUid = args.value(QStringLiteral("productUid")).toString();
        product.name = args.value(QStringLiteral("name")).toString();
        co_await ProductPackageSlotsDialog::open(from, std::move(product));
    });
    registry.registerDialog(QStringLiteral("ScanProductDialog"), [](QWidget *from, QVariantMap) -> QCoro::Task<> {
        co_await ScanProductDialog::open(from, {});
    });
    registry.registerDialog(QStringLiteral("ProductInfoDialog"), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
        QString productUid = args.value(QStringLiteral("productUid")).toString();
        co_await ProductInfoDialog::open(from, std::move(productUid));
    });
}

} // namespace palvik
