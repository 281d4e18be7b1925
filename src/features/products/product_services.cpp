// The products area's services and their placeholders.
#include "features/products/product_services.h"

#include "app/app_view_registry.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QWidget>

namespace palvik {

namespace {
ProductServices *installed = nullptr;

constexpr int variantSearchWidth = 1000;

// Select and show, the two actions of every row of both product searches.
std::vector<GlobalListItemAction> productRowActions(QWidget *context, const Product &product,
                                                    std::function<void()> onSelect) {
    QPointer<QWidget> ctx(context);
    const QString uid = product.productUid;
    return {GlobalListItemAction::select(std::move(onSelect)), GlobalListItemAction::show([ctx, uid] {
                if (ctx) ProductServices::get().openProductInfoDialog(ctx, uid);
            })};
}

// The variants of the product the first search is on; a chosen one closes that search too.
QCoro::Task<> onVariantProductSelected(QWidget *context, Product parent, std::function<void(Product)> closeFirst) {
    QPointer<QWidget> ctx(context);
    ProductSearchDialogArgs args;
    args.filter = ProductSearchFilter::orderSearchFilterVariants(parent.variantProductUids);
    args.title = AppLocalizations::current().selectVariant();
    const int height = context->window() ? context->window()->height() : 0;
    args.dialogSize = QSize(variantSearchWidth, int(height * 0.6));
    args.itemActionsBuilder = [](QWidget *row, const Product &variant, std::function<void(Product)> close) {
        return productRowActions(row, variant, [close, variant] { close(variant); });
    };
    const std::optional<Product> variant = co_await ProductServices::get().openProductSearchDialog(context, std::move(args));
    if (!ctx || !variant) co_return;
    closeFirst(*variant);
}

} // namespace

QCoro::Task<std::optional<StoreProductSearchPick>>
ProductServices::openStoreProductSearchDialog(QWidget *from, StoreProductSearchDialogArgs args) {
    QVariantMap values;
    values.insert(QStringLiteral("initialSearchText"), args.initialSearchText);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("StoreProductSearchDialog"), args.title,
                                                    std::move(values));
    co_return std::nullopt;
}

ProductSearchFilter ProductSearchFilter::orderSearchFilter() {
    ProductSearchFilter f;
    f.hideVariants = BoolFilterValue(true, false);
    f.productUids = ListFilterValue<QString>({}, false);
    return f;
}

ProductSearchFilter ProductSearchFilter::orderSearchFilterVariants(QList<QString> productUids) {
    ProductSearchFilter f;
    f.hideVariants = BoolFilterValue(false, false);
    f.productUids = ListFilterValue<QString>(std::move(productUids), false);
    return f;
}

ProductSearchFilter ProductSearchFilter::allProducts() {
    ProductSearchFilter f;
    f.hideVariants = BoolFilterValue(false, true);
    f.productUids = ListFilterValue<QString>({}, false);
    return f;
}

QCoro::Task<std::optional<Product>> openProductSearchWithVariantChoice(QWidget *from, QString title,
                                                                       ProductSearchFilter filter) {
    ProductSearchDialogArgs args;
    args.filter = std::move(filter);
    args.title = std::move(title);
    args.itemActionsBuilder = [](QWidget *row, const Product &product, std::function<void(Product)> close) {
        return productRowActions(row, product, [row, product, close] {
            if (product.variantProductUids.isEmpty()) close(product);
            else onVariantProductSelected(row, product, close);
        });
    };
    co_return co_await ProductServices::get().openProductSearchDialog(from, std::move(args));
}

QCoro::Task<std::optional<Product>> ProductServices::openProductSearchDialog(QWidget *from,
                                                                            ProductSearchDialogArgs args) {
    QVariantMap values;
    values.insert(QStringLiteral("productUids"), QStringList(args.filter.productUids.value()));
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("ProductSearchDialog"), args.title,
                                                    std::move(values));
    co_return std::nullopt;
}

QCoro::Task<std::optional<SelectWarehouseResult>>
ProductServices::openSelectWarehouseWithAccessDialog(QWidget *from, SelectWarehouseWithAccessDialogArgs args) {
    QVariantMap values;
    values.insert(QStringLiteral("productUid"), args.productUid);
    values.insert(QStringLiteral("storeUid"), args.storeUid);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("SelectWarehouseWithAccessDialog"),
                                                    args.subtitle.value_or(QString()), std::move(values));
    co_return std::nullopt;
}

QCoro::Task<std::optional<SerialnumberInputDialogResult>>
ProductServices::openSerialnumberInputDialog(QWidget *from, SerialnumberInputDialogArgs args) {
    QVariantMap values;
    values.insert(QStringLiteral("productUid"), args.productUid);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("SerialnumberInputDialog"),
                                                    args.productName, std::move(values));
    co_return std::nullopt;
}

QCoro::Task<std::optional<bool>> ProductServices::openProductPackageSlotsDialog(QWidget *from, StoreProduct product) {
    QVariantMap values;
    values.insert(QStringLiteral("productUid"), product.productUid);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("ProductPackageSlotsDialog"), product.name,
                                                    std::move(values));
    co_return std::nullopt;
}

QCoro::Task<> ProductServices::openProductInfoDialog(QWidget *from, QString productUid) {
    return openProductInfoDialog(from, std::move(productUid), false, std::nullopt);
}

QCoro::Task<> ProductServices::openProductInfoDialog(QWidget *from, QString productUid, bool,
                                                     std::optional<OrderItem>) {
    QVariantMap values;
    values.insert(QStringLiteral("productUid"), productUid);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("ProductInfoDialog"),
                                                    AppLocalizations::current().products(), std::move(values));
}

ProductServices *ProductServices::current() { return installed; }
void ProductServices::install(ProductServices *services) { installed = services; }

ProductServices &ProductServices::get() {
    static ProductServices placeholders;
    return installed ? *installed : placeholders;
}

} // namespace palvik
