// The add product form's state holder: the preparation, the inter-store stock and the fields.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/add_product_form/purchase_order_add_product_form_cubit.h"

#include "api/device_context.h"
#include "core/api_number_helpers.h"
#include "data/models/warehouse/warehouse.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/stock_repository.h"
#include "data/repository/supplier_repository.h"
#include "data/repository/warehouse_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <cmath>

namespace palvik {

namespace {
namespace add_product_form_cubit {

PurchaseOrderAddProductFormState initialState(const PurchaseOrderAddProductFormArgs &args) {
    PurchaseOrderAddProductFormState s;
    s.purchaseOrderItem = args.purchaseOrderItem;
    s.discountRate = args.discountRate;
    return s;
}

double apiNumberValue(const ApiNumber &n) {
    return std::visit([](auto v) { return double(v); }, n);
}

} // namespace add_product_form_cubit
} // namespace

PurchaseOrderAddProductFormCubit::PurchaseOrderAddProductFormCubit(PurchaseOrderAddProductFormArgs args,
                                                                   SupplierRepository &suppliers,
                                                                   StockRepository &stock,
                                                                   WarehouseRepository &warehouses,
                                                                   PurchaseRepository &purchases, QObject *parent)
    : Cubit<PurchaseOrderAddProductFormState>(add_product_form_cubit::initialState(args), parent),
      args_(std::move(args)), suppliers_(suppliers), stock_(stock), warehouses_(warehouses), purchases_(purchases) {
    init_ = onInit();
}

QCoro::Task<> PurchaseOrderAddProductFormCubit::onInit() {
    QPointer self(this);
    const qint64 run = ++run_;
    PurchaseOrderAddProductFormState working = state();
    working.initFormDataState = AsyncState<>::inProgress();
    emit(std::move(working));
    if (args_.purchaseOrderItem)
        co_await prepareFromLine(*args_.purchaseOrderItem);
    else
        co_await prepareNewLine();
    if (!self || run != run_ || state().initFormDataState.isError()) co_return;
    if (args_.representedStoreUid && !args_.representedStoreUid->isEmpty()) {
        co_await loadInterStoreStock(*args_.representedStoreUid);
        if (!self || run != run_ || state().initFormDataState.isError()) co_return;
    }
    PurchaseOrderAddProductFormState done = state();
    done.initFormDataState = AsyncState<>::complete();
    emit(std::move(done));
}

QCoro::Task<> PurchaseOrderAddProductFormCubit::prepareNewLine() {
    QPointer self(this);
    const qint64 run = run_;
    const StoreProduct product = args_.storeProduct;
    std::optional<SupplierProduct> entry;
    std::optional<QString> blocking;
    std::optional<QString> failure;
    try {
        const SupplierProductListResponse entries =
            co_await suppliers_.listSupplierProductsForProduct(product.productUid, requireDeviceContext().tenantUid());
        for (const SupplierProduct &e : entries.items)
            if (e.supplierUid == args_.supplierUid) {
                entry = e;
                break;
            }
        if (!entries.items.isEmpty() && product.commission != 0 && !entry)
            blocking = AppLocalizations::current().purchaseOrderAddProductFormDialogErrorProductWithCommissionAndOtherSupplier();
    } catch (...) {
        failure = exceptionMessage(std::current_exception());
    }
    if (!self || run != run_) co_return;
    if (failure) {
        emitPreparationFailed(*failure);
        co_return;
    }
    PurchaseOrderAddProductFormState next = state();
    qint64 unitPrice = 0;
    if (entry)
        unitPrice = entry->purchasePrice;
    else
        unitPrice = product.purchasePrice != 0 ? product.purchasePrice : product.storeProductDetails.costPrice;
    AddProductFormData data = next.formData.copyWith(wrapped<StoreProduct>(product), 1.0, unitPrice);
    data.supplierSku = entry ? std::optional<QString>(entry->supplierSku) : std::nullopt;
    next.formData = std::move(data);
    next.errorMessage = Wrapped<QString>{blocking.value_or(QString())};
    // The form shows now; the inter-store stock may follow.
    next.initFormDataState = AsyncState<>::complete();
    emit(std::move(next));
}

QCoro::Task<> PurchaseOrderAddProductFormCubit::prepareFromLine(PurchaseOrderItem line) {
    QPointer self(this);
    const qint64 run = run_;
    std::optional<PurchaseOrderItemWithOrderInfo> selection;
    try {
        if (line.hasInterStoreReservationPurchaseOrder()) {
            const InterStoreSalesOrderItem &sold = *line.interStoreSalesOrder;
            const SalesReservationPurchaseOrder &from = *sold.reservationDetails.purchaseOrder;
            const PurchaseOrder order =
                co_await purchases_.getPurchaseOrder(from.purchaseOrderUid, sold.storeUid, requireDeviceContext().tenantUid());
            for (const PurchaseOrderItem &item : order.items)
                if (item.purchaseOrderItemUid == from.purchaseOrderItemUid) {
                    selection = PurchaseOrderItemWithOrderInfo::fromPurchaseOrder(item, order);
                    break;
                }
        }
    } catch (...) {
        const QString failure = exceptionMessage(std::current_exception());
        if (self && run == run_) emitPreparationFailed(failure);
        co_return;
    }
    if (!self || run != run_) co_return;
    PurchaseOrderAddProductFormState next = state();
    next.formData = next.formData.copyWith(
        wrapped<StoreProduct>(args_.storeProduct),
        add_product_form_cubit::apiNumberValue(parseNumberFromApi(line.quantityOrdered)), line.unitPrice,
        line.supplierSku, line.note, wrapped<DateTime>(args_.lastSetExpectedDeliveryDate),
        wrapped<PurchaseOrderItemWithOrderInfo>(selection));
    emit(std::move(next));
}

QCoro::Task<> PurchaseOrderAddProductFormCubit::loadInterStoreStock(QString representedStoreUid) {
    QPointer self(this);
    const qint64 run = run_;
    const QString tenant = requireDeviceContext().tenantUid();
    const QString productUid = args_.storeProduct.productUid;
    std::optional<ProductSearchStockDetails> stock;
    try {
        const WarehouseAccessListResponse access =
            co_await warehouses_.listWarehouseAccess(args_.storeUid, tenant, WarehouseAccessRoleENUM::view);
        if (!self || run != run_) co_return;
        QList<QString> warehouseUids;
        for (const WarehouseAccess &a : access.items)
            if (a.storeUid == representedStoreUid) warehouseUids << a.warehouseUid;
        if (warehouseUids.isEmpty()) co_return;
        ProductSearchStockRequest request;
        request.productUids = QList<QString>{productUid};
        request.warehouseUids = warehouseUids;
        const ProductSearchStockListResponse answer = co_await stock_.getStockListForProductsAndLocations(request, tenant);
        if (!self || run != run_) co_return;
        if (answer.items.isEmpty() || answer.items.first().warehouseStockDetails.isEmpty()) co_return;
        stock = answer.items.first();
    } catch (...) {
        const QString failure = exceptionMessage(std::current_exception());
        if (self && run == run_) emitPreparationFailed(failure);
        co_return;
    }
    std::optional<QList<InterStorePurchaseAvailability>> availability;
    try {
        InterStorePurchaseSearch search;
        search.productUid = productUid;
        search.storeUid = args_.storeUid;
        search.supplierUids = {args_.supplierUid};
        availability = co_await purchases_.listInterStorePurchaseAvailability(search, tenant);
    } catch (...) {
        // No incoming goods are offered then; the stock still shows.
    }
    if (!self || run != run_) co_return;
    PurchaseOrderAddProductFormState next = state();
    next.interStoreStockInfo = AsyncData<ProductSearchStockDetails, QString>::complete(*stock);
    if (availability)
        next.interStoreAvailability = AsyncData<QList<InterStorePurchaseAvailability>, QString>::complete(*availability);
    emit(std::move(next));
}

void PurchaseOrderAddProductFormCubit::emitPreparationFailed(const QString &error) {
    PurchaseOrderAddProductFormState next = state();
    next.initFormDataState = AsyncState<>::failed(error);
    emit(std::move(next));
}

void PurchaseOrderAddProductFormCubit::setFormData(AddProductFormData data) {
    PurchaseOrderAddProductFormState next = state();
    next.formData = std::move(data);
    emit(std::move(next));
}

void PurchaseOrderAddProductFormCubit::onQuantityChanged(qint64 hundredths) {
    setFormData(state().formData.copyWith({}, double(hundredths) / 100.0));
}

qint64 PurchaseOrderAddProductFormCubit::piecesForDpack(qint64 dpackHundredths, qint64 tradeUnit) {
    return (tradeUnit / 100) * (dpackHundredths / 100);
}

void PurchaseOrderAddProductFormCubit::onDpackChanged(qint64 hundredths) {
    setFormData(state().formData.copyWith({}, double(piecesForDpack(hundredths, args_.storeProduct.tradeUnit))));
}

void PurchaseOrderAddProductFormCubit::onUnitPriceChanged(qint64 minorUnits) {
    setFormData(state().formData.copyWith({}, {}, minorUnits));
}

void PurchaseOrderAddProductFormCubit::onSupplierSkuChanged(const QString &text) {
    setFormData(state().formData.copyWith({}, {}, {}, text));
}

void PurchaseOrderAddProductFormCubit::onNoteChanged(const QString &text) {
    setFormData(state().formData.copyWith({}, {}, {}, {}, text.trimmed()));
}

void PurchaseOrderAddProductFormCubit::onSelectedInterStorePurchaseChanged(PurchaseOrderItemWithOrderInfo line) {
    setFormData(state().formData.copyWith({}, {}, {}, {}, {}, {}, wrapped<PurchaseOrderItemWithOrderInfo>(line)));
}

void PurchaseOrderAddProductFormCubit::onSelectedInterStorePurchaseCleared() {
    setFormData(state().formData.copyWith({}, {}, {}, {}, {}, {},
                                          wrapped<PurchaseOrderItemWithOrderInfo>(std::nullopt)));
}

} // namespace palvik
