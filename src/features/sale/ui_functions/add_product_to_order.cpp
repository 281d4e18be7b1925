// Adding a product to the sale: the questions in their order, the stock and warehouse
// resolution, the gift card road and the units with serial numbers one at a time.
#include "features/sale/ui_functions/add_product_to_order.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "auth/confirm_password/confirm_password_dialog.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/day_boundaries.h"
#include "core/time_source.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "data/models/order/order_product_line_property.h"
#include "data/models/stock/stock.h"
#include "data/repository/repositories.h"
#include "data/repository/stock_repository.h"
#include "features/products/product_services.h"
#include "features/sale/features/giftcard/giftcard_product_input_dialog.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/open_product_serialnumber_input_dialog.h"
#include "features/sale/widgets/order_item_reference_dialog.h"
#include "features/sale/widgets/product_notice_dialogs.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

const QString referenceKey = QStringLiteral("ORDERITEM_REFERENCE");

bool hasReferenceRule(const StoreProduct &product) {
    return isOrderItemReferenceRule(product.requirements.orderItemReference);
}

bool mayNotBeSold(const StoreProduct &product) {
    return product.allowSale == AllowSaleENUM::no ||
           (product.allowSale == AllowSaleENUM::notBeforeDate &&
            product.allowSaleDate.isAfter(TimeSource::current().nowUtc()));
}

bool mayNotBeDelivered(const StoreProduct &product) {
    return product.allowDelivery == AllowDeliveryENUM::no ||
           (product.allowDelivery == AllowDeliveryENUM::notBeforeDate &&
            product.allowDeliveryDate.isAfter(TimeSource::current().nowUtc()));
}

QList<OrderProductLineProperty> referenceProperties(const QString &reference) {
    if (reference.trimmed().isEmpty()) return {};
    return {OrderProductLineProperty{referenceKey, reference}};
}

// The unit is handed out later (reserved), and from which warehouse; no uid for none.
struct StockResolution {
    bool later = false;
    std::optional<QString> warehouseUid;
};

std::optional<QString> subtitleText(const StoreProduct &product, bool notDeliverableNow, bool inStock) {
    const AppLocalizations &l10n = AppLocalizations::current();
    if (notDeliverableNow) {
        if (product.allowDelivery == AllowDeliveryENUM::notBeforeDate)
            return l10n.productAllowDeliveryDateDialogContent(
                DateTimeX::toUserFacedTime(product.allowDeliveryDate, {.excludeTime = true, .includeDate = true}));
        return l10n.productAllowDeliveryDialogContent();
    }
    if (inStock) return std::nullopt;
    return l10n.saleProductNotInStockInDefaultWarehouseSubtitle();
}

// Not in stock when the read fails (its banner shown) or the default warehouse holds fewer
// units than asked; in stock whenever the check does not apply.
QCoro::Task<std::optional<bool>> confirmStockOfProduct(QPointer<QWidget> screen, AppScope *scope,
                                                       StoreProduct product, qint64 quantity) {
    const DeviceInfo info = scope->deviceManager().deviceInfo();
    if (!info.tenantInfo.appSettings.showOutOfStockWarning || !product.isStock() || quantity <= 0) co_return true;
    std::optional<Stock> stock;
    std::exception_ptr error;
    try {
        stock = co_await scope->repositories().stockRepository().getStockForProductInWarehouse(
            product.productUid, info.storeUid(), info.tenantInfo.tenantUid, info.storeInfo.defaultWarehouseUid);
    } catch (...) {
        error = std::current_exception();
    }
    if (!screen) co_return std::nullopt;
    if (error) {
        GlobalBanner::showErrorBanner(exceptionMessage(error));
        co_return false;
    }
    co_return !(static_cast<double>(stock->quantityStock) / 100.0 < static_cast<double>(quantity));
}

QCoro::Task<std::optional<StockResolution>> resolveStockAndWarehouse(QPointer<QWidget> screen, StoreProduct product,
                                                                     qint64 quantity) {
    AppScope *scope = AppScope::of(screen);
    if (!scope) co_return std::nullopt;
    const std::optional<bool> inStock = co_await confirmStockOfProduct(screen, scope, product, quantity);
    if (!inStock || !screen) co_return std::nullopt;
    scope = AppScope::of(screen);
    if (!scope) co_return std::nullopt;
    const DeviceInfo info = scope->deviceManager().deviceInfo();
    const bool stopAtDelivery = product.isDeliverable() && info.saleStopAtDelivery();
    const bool notDeliverableNow = mayNotBeDelivered(product);
    if (*inStock && !stopAtDelivery && !notDeliverableNow) co_return StockResolution{};

    SelectWarehouseWithAccessDialogArgs args;
    args.accessRole = quantity < 0      ? WarehouseAccessRoleENUM::return_
                      : notDeliverableNow ? WarehouseAccessRoleENUM::reserve
                                          : WarehouseAccessRoleENUM::deliver;
    args.isNow = !notDeliverableNow;
    args.nowLocked = notDeliverableNow && quantity >= 0;
    args.isReturn = quantity < 0;
    args.productType = product.productType;
    args.productUid = product.productUid;
    args.storeUid = info.storeUid();
    args.subtitle = subtitleText(product, notDeliverableNow, *inStock);
    const std::optional<SelectWarehouseResult> chosen =
        co_await ProductServices::get().openSelectWarehouseWithAccessDialog(screen, std::move(args));
    if (!chosen || !screen) co_return std::nullopt;
    StockResolution resolution;
    resolution.later = !chosen->isNow;
    // A product without stock keeping comes back without a warehouse.
    if (!chosen->warehouse.warehouseUid.isEmpty()) resolution.warehouseUid = chosen->warehouse.warehouseUid;
    co_return resolution;
}

QCoro::Task<> addGiftcardToOrder(QPointer<QWidget> screen, bool isReturn, StoreProduct product, QString reference) {
    const std::optional<GiftcardProductInputResult> input =
        co_await GiftcardProductInputDialog::open(screen, isReturn, product);
    if (!input || !screen) co_return;
    AppScope *scope = AppScope::of(screen);
    if (!scope) co_return;
    QList<OrderProductLineProperty> properties;
    if (product.isPayexGiftcard()) {
        properties << OrderProductLineProperty{QStringLiteral("PAYEX_GIFTCARD_NUMBER"), input->cardNumber}
                   << OrderProductLineProperty{QStringLiteral("PAYEX_GIFTCARD_CVC"), input->cvc.value_or(QString())};
    } else {
        properties << OrderProductLineProperty{QStringLiteral("TESKALGIFTCARD_NUMBER"), input->cardNumber};
    }
    properties << referenceProperties(reference);
    ProductAddOptions options;
    if (!input->isReturn) options.itemPrice = input->amount;
    startUnawaited(scope->saleCubit().onProductAdded(std::move(product), std::move(properties),
                                                     input->isReturn ? -1 : 1, std::move(options)),
                   screen);
}

// Each unit is asked and handed over in turn; a cancelled unit is skipped.
QCoro::Task<> addUnitsWithSerialnumbers(QPointer<QWidget> screen, StoreProduct product, qint64 quantity,
                                        QString reference, std::optional<QString> warehouseUid,
                                        bool requestPurchaseOrder) {
    AppScope *scope = AppScope::of(screen);
    if (!scope) co_return;
    QList<QString> unavailable = scope->saleCubit().state().serialnumbersOnOrder();
    const int unit = quantity < 0 ? -1 : 1;
    const bool validate = product.serialNoRequired == SerialNoRequiredENUM::onReceive;
    for (qint64 i = 0; i < std::abs(quantity); ++i) {
        const std::optional<SerialnumberInputDialogResult> result = co_await onOpenProductSerialnumberInputDialog(
            screen, validate, product.name, product.productUid, unit, unavailable, warehouseUid);
        if (!screen) co_return;
        if (!result) continue;
        scope = AppScope::of(screen);
        if (!scope) co_return;
        ProductAddOptions options;
        options.reserveStock = result->reserveStock.value_or(false);
        options.serialnumber = result->serialnumber;
        options.warehouseUid = warehouseUid;
        options.requestPurchaseOrder = requestPurchaseOrder;
        co_await scope->saleCubit().onProductAdded(product, referenceProperties(reference), unit, std::move(options));
        if (!screen) co_return;
        if (!result->serialnumber.isEmpty()) unavailable << result->serialnumber;
    }
}

} // namespace

QCoro::Task<> onAddProductToOrder(QWidget *from, std::shared_ptr<const StoreProductSearchFilter> filter,
                                  StoreProduct product, qint64 quantity) {
    QPointer<QWidget> screen(from);
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());

    if (!sale->state().order.data) {
        const bool confirmed = co_await onConfirmPassword(screen, quantity < 0);
        if (!confirmed || !screen || !sale) co_return;
    }
    if (mayNotBeSold(product)) {
        startUnawaited(ProductAllowSaleNoticeDialog::open(screen, product), screen);
        co_return;
    }
    if (product.customerAgeRestriction > 0) {
        const std::optional<bool> accepted = co_await ProductAgeRestrictionNoticeDialog::open(screen, product);
        if (!accepted.value_or(false) || !screen) co_return;
    }
    if (!product.internalInfo.isEmpty()) {
        const std::optional<bool> accepted = co_await ProductInternalInfoNoticeDialog::open(screen, product);
        if (!accepted.value_or(false) || !screen) co_return;
    }
    if (product.isConfigurable() && !product.hasVariants()) {
        co_await ProductNoVariantsNoticeDialog::open(screen, product);
        co_return;
    }
    QString reference;
    if (hasReferenceRule(product)) {
        const std::optional<OrderItemReferenceResult> entered = co_await OrderItemReferenceDialog::open(
            screen, product.requirements.orderItemReference, product.name);
        if (!entered || !screen) co_return;
        reference = entered->text;
    }
    if (!sale) co_return;
    if (sale->state().returnMode) {
        GlobalConfirmDialogOpenArgs ask;
        ask.extraOption = GlobalConfirmDialogExtraOption::returnOrSell;
        ask.popOnExtraOptionPressed = true;
        const std::optional<bool> answer =
            co_await GlobalConfirmDialog::open(screen, GlobalConfirmDialogType::returnOrSell, std::move(ask));
        if (!screen || !sale) co_return;
        if (answer == false) co_return;
        // A return is always of exactly one unit.
        if (answer == true) quantity = -1;
    }
    if (product.isGiftcard()) {
        co_await addGiftcardToOrder(screen, quantity < 0, std::move(product), reference);
        co_return;
    }
    if (product.isPackageProduct()) {
        const std::optional<bool> accepted =
            co_await ProductServices::get().openProductPackageSlotsDialog(screen, product);
        if (!accepted.value_or(false) || !screen) co_return;
    }
    if (product.isConfigurable()) {
        StoreProductSearchDialogArgs args;
        args.title = AppLocalizations::current().selectVariant();
        args.preset = StoreProductSearchPreset::variants;
        args.baseFilter = filter;
        args.variantProductUids = product.variantProductUids;
        args.visibleProductVariantPropertyUids = product.requiredVariantPropertyUids;
        if (AppScope *s = AppScope::of(screen)) args.storeUid = s->deviceManager().storeUid();
        const std::optional<StoreProductSearchPick> variant =
            co_await ProductServices::get().openStoreProductSearchDialog(screen, std::move(args));
        if (!variant || !screen) co_return;
        product = variant->product;
    }
    if (!hasReferenceRule(product)) {
        reference.clear();
    } else if (reference.isEmpty()) {
        const std::optional<OrderItemReferenceResult> entered = co_await OrderItemReferenceDialog::open(
            screen, product.requirements.orderItemReference, product.name);
        if (!entered || !screen) co_return;
        reference = entered->text;
    }
    if (!sale) co_return;
    bool requestPurchaseOrder = false;
    if (sale->state().hasItemsWithRequestPurchaseOrder()) {
        const AppLocalizations &l10n = AppLocalizations::current();
        GlobalConfirmDialogOpenArgs ask;
        ask.bodyText = l10n.saleMarkProductToBeOrderedLaterDialogPrompt();
        ask.confirmLabel = l10n.requestPurchaseButton();
        ask.cancelLabel = l10n.ignore();
        const std::optional<bool> answer =
            co_await GlobalConfirmDialog::open(screen, GlobalConfirmDialogType::requestPurchase, std::move(ask));
        if (!screen || !sale) co_return;
        requestPurchaseOrder = answer == true;
    }
    StockResolution resolution;
    if (!requestPurchaseOrder) {
        const std::optional<StockResolution> resolved = co_await resolveStockAndWarehouse(screen, product, quantity);
        if (!resolved || !screen || !sale) co_return;
        resolution = *resolved;
    }
    const bool withSerials = product.serialNoRequired == SerialNoRequiredENUM::onSale ||
                             product.serialNoRequired == SerialNoRequiredENUM::onReceive;
    if (!resolution.later && ((quantity > 0 && withSerials) ||
                              (quantity < 0 && product.serialNoRequired == SerialNoRequiredENUM::onReceive))) {
        co_await addUnitsWithSerialnumbers(screen, std::move(product), quantity, reference, resolution.warehouseUid,
                                           requestPurchaseOrder);
        co_return;
    }
    ProductAddOptions options;
    options.reserveStock = mayNotBeDelivered(product) || resolution.later;
    options.warehouseUid = resolution.warehouseUid;
    options.requestPurchaseOrder = requestPurchaseOrder;
    startUnawaited(sale->onProductAdded(product, referenceProperties(reference), quantity, std::move(options)),
                   screen);
}

} // namespace palvik
