// The products area's services and their placeholders.
#include "features/products/product_services.h"

#include "app/app_view_registry.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {
ProductServices *installed = nullptr;
}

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
