// The RMA order creation's state holder.
#include "features/rma_orders/create_rma_order/create_rma_order_cubit.h"

#include "api/device_context.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/receivement_repository.h"
#include "data/repository/rma_order_repository.h"
#include "data/repository/service_repository.h"
#include "data/repository/supplier_repository.h"
#include "features/service/service_intake_rules.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QUuid>

namespace palvik {

namespace {

// The holder went (or closed) while a call ran: nothing more is done or emitted.
struct Abandoned {};

void ensureAlive(const QPointer<CreateRmaOrderCubit> &self) {
    if (!self || self->isClosed()) throw Abandoned{};
}

QString newUid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString deviceStoreUid() {
    const DeviceContext *device = DeviceContext::current();
    return device ? device->storeUid() : QString();
}

bool hasLine(const RMAOrder &order, const QString &rmaOrderItemUid) {
    for (const RMAOrderItem &item : order.items)
        if (item.rmaOrderItemUid == rmaOrderItemUid) return true;
    return false;
}

CreateRmaOrderState initialState(const std::optional<QList<ProductQuantityDetails>> &products,
                                 const std::optional<PurchaseOrder> &purchaseOrder,
                                 const std::optional<CreateRmaOrderServiceCase> &serviceCase) {
    CreateRmaOrderState s;
    s.purchaseOrder = purchaseOrder;
    s.serviceCase = serviceCase;
    if (serviceCase) {
        s.products = QList<ProductQuantityDetails>{
            {serviceCase->productUid, serviceCase->name, serviceCase->sku, 100, 0}};
        s.storeUid = serviceCase->storeUid;
        s.serialNumber = serviceCase->serialNumber;
        s.ourReference = serviceCase->serviceNumber;
    } else {
        s.products = products;
        s.storeUid = purchaseOrder ? purchaseOrder->storeUid : deviceStoreUid();
    }
    if (purchaseOrder) s.supplierUid = purchaseOrder->supplierUid;
    return s;
}

} // namespace

CreateRmaOrderCubit::CreateRmaOrderCubit(LinkToServiceOrder linkToServiceOrder,
                                         std::optional<QList<ProductQuantityDetails>> products,
                                         std::optional<PurchaseOrder> purchaseOrder,
                                         std::optional<CreateRmaOrderServiceCase> serviceCase,
                                         CreateRmaOrderRepositories repositories, QObject *parent)
    : Cubit(initialState(products, purchaseOrder, serviceCase), parent),
      linkToServiceOrder_(std::move(linkToServiceOrder)), repositories_(repositories), rmaOrderUid_(newUid()) {
    const qsizetype lines = state().products ? state().products->size() : 0;
    for (qsizetype i = 0; i < lines; ++i) lineUids_ << newUid();
    // The service case's line has its uid even before the products are known.
    if (lineUids_.isEmpty() && serviceCase) lineUids_ << newUid();
}

QCoro::Task<> CreateRmaOrderCubit::onInit() {
    const std::optional<CreateRmaOrderServiceCase> serviceCase = state().serviceCase;
    if (!serviceCase) co_return;
    if (serviceCase->cameFromPurchaseOrder())
        co_await prefillFromPurchaseOrder(*serviceCase);
    else
        co_await prefillFromGoodsReceipt(*serviceCase);
}

QCoro::Task<> CreateRmaOrderCubit::prefillFromPurchaseOrder(CreateRmaOrderServiceCase serviceCase) {
    QPointer<CreateRmaOrderCubit> self(this);
    {
        CreateRmaOrderState s = state().next();
        s.prefill = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    std::optional<PurchaseOrder> purchaseOrder;
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        purchaseOrder = co_await repositories_.purchases.getPurchaseOrder(serviceCase.purchaseOrderUid,
                                                                         serviceCase.purchaseOrderStoreUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    CreateRmaOrderState s = state().next();
    if (failure) {
        s.prefill = AsyncState<>::failed(exceptionMessage(failure));
        emit(std::move(s));
        co_return;
    }
    std::optional<qint64> unitCost;
    for (const PurchaseOrderItem &line : purchaseOrder->items) {
        if (line.purchaseOrderItemUid != serviceCase.purchaseOrderItemUid) continue;
        unitCost = line.localCurrency.unitPrice != 0 ? line.localCurrency.unitCost : line.unitCost;
        break;
    }
    prefillSupply_ = CreateRmaOrderSupply{purchaseOrder->supplierUid, unitCost};
    s.supplierUid = purchaseOrder->supplierUid;
    s.prefill = AsyncState<>::complete();
    emit(std::move(s));
}

QCoro::Task<> CreateRmaOrderCubit::prefillFromGoodsReceipt(CreateRmaOrderServiceCase serviceCase) {
    QPointer<CreateRmaOrderCubit> self(this);
    {
        CreateRmaOrderState s = state().next();
        s.prefill = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    const DeviceContext *device = DeviceContext::current();
    const QString tenantUid = device ? device->tenantUid() : QString();
    const std::optional<CreateRmaOrderSupply> supply = co_await receiptSupply(serviceCase, tenantUid);
    if (!self || isClosed()) co_return;
    prefillSupply_ = supply;
    std::optional<QString> supplierUid;
    if (supply) {
        supplierUid = supply->supplierUid;
    } else {
        supplierUid = co_await onlySupplierOf(serviceCase.productUid, tenantUid);
        if (!self || isClosed()) co_return;
    }
    CreateRmaOrderState s = state().next();
    if (supplierUid) s.supplierUid = *supplierUid;
    s.prefill = AsyncState<>::complete();
    emit(std::move(s));
}

std::optional<qsizetype> CreateRmaOrderCubit::receiptEntryIndex(const QList<SerialTimelineEntry> &entries,
                                                                const std::optional<DateTime> &soldAt) {
    std::optional<qsizetype> latestBeforeSale, latest;
    const auto later = [&](qsizetype candidate, const std::optional<qsizetype> &best) {
        // Strictly later: among equal times the first listed stays.
        return !best || entries[best.value()].occurredAt.microsecondsSinceEpoch() <
                            entries[candidate].occurredAt.microsecondsSinceEpoch();
    };
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SerialTimelineEntry &e = entries[i];
        if (e.kind != SerialTimelineEntryKindENUM::stockReceived || !e.receivement ||
            e.receivement->receivementUid.isEmpty())
            continue;
        if (later(i, latest)) latest = i;
        const bool notAfterSale =
            !soldAt || e.occurredAt.microsecondsSinceEpoch() <= soldAt->microsecondsSinceEpoch();
        if (notAfterSale && later(i, latestBeforeSale)) latestBeforeSale = i;
    }
    return latestBeforeSale ? latestBeforeSale : latest;
}

QCoro::Task<std::optional<CreateRmaOrderSupply>>
CreateRmaOrderCubit::receiptSupply(CreateRmaOrderServiceCase serviceCase, QString tenantUid) {
    const QString folded = serviceIntakeFoldSerial(serviceCase.serialNumber);
    if (folded.isEmpty() || serviceCase.productUid.isEmpty()) co_return std::nullopt;
    // The repositories outlive the holder: nothing of it is touched after an await here.
    CreateRmaOrderRepositories repositories = repositories_;
    try {
        const QString serial = serviceCase.serialNumber.trimmed();
        const SerialTimelineListResponse timeline =
            co_await repositories.service.getSerialNumberTimeline(serviceCase.productUid, serial, tenantUid);
        const std::optional<qsizetype> at = receiptEntryIndex(timeline.items, serviceCase.soldAt);
        if (!at) co_return std::nullopt;
        const SerialTimelineEntry &entry = timeline.items[*at];
        const QString receivementUid = entry.receivement->receivementUid;
        const QString storeUid = entry.store.storeUid;
        const Receivement receivement =
            co_await repositories.receivements.getReceivement(receivementUid, storeUid, tenantUid);
        if (receivement.supplier.supplierUid.isEmpty()) co_return std::nullopt;
        CreateRmaOrderSupply supply{receivement.supplier.supplierUid, std::nullopt};
        for (const ReceivementItem &item : receivement.items)
            if (serviceIntakeFoldSerial(item.serialnumber.value_or(QString())) == folded) {
                supply.unitCost = item.unitCost;
                break;
            }
        co_return supply;
    } catch (...) {
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> CreateRmaOrderCubit::onlySupplierOf(QString productUid, QString tenantUid) {
    if (productUid.isEmpty()) co_return std::nullopt;
    SupplierRepository &suppliers = repositories_.suppliers;
    try {
        const SupplierProductListResponse entries = co_await suppliers.listSupplierProductsForProduct(productUid, tenantUid);
        QSet<QString> distinct;
        for (const SupplierProduct &entry : entries.items) distinct.insert(entry.supplierUid);
        if (distinct.size() == 1) co_return *distinct.cbegin();
    } catch (...) {
    }
    co_return std::nullopt;
}

void CreateRmaOrderCubit::onStoreChanged(const QString &storeUid) {
    CreateRmaOrderState s = state().next();
    s.storeUid = storeUid;
    emit(std::move(s));
}

void CreateRmaOrderCubit::onSupplierChanged(const QString &supplierUid) {
    CreateRmaOrderState s = state().next();
    s.supplierUid = supplierUid;
    emit(std::move(s));
}

void CreateRmaOrderCubit::onWarehouseChanged(const QString &warehouseUid) {
    CreateRmaOrderState s = state().next();
    s.warehouseUid = warehouseUid;
    emit(std::move(s));
}

void CreateRmaOrderCubit::onReasonChanged(const std::optional<Reason> &reason) {
    CreateRmaOrderState s = state().next();
    s.reason = reason;
    s.reasonReference.clear();
    emit(std::move(s));
}

void CreateRmaOrderCubit::onReasonReferenceChanged(const QString &text) {
    CreateRmaOrderState s = state().next();
    s.reasonReference = text;
    emit(std::move(s));
}

void CreateRmaOrderCubit::onSerialNumberChanged(const QString &text) {
    CreateRmaOrderState s = state().next();
    s.serialNumber = text;
    emit(std::move(s));
}

void CreateRmaOrderCubit::onOurReferenceChanged(const QString &text) {
    CreateRmaOrderState s = state().next();
    s.ourReference = text;
    emit(std::move(s));
}

void CreateRmaOrderCubit::onSuppliersReferenceChanged(const QString &text) {
    CreateRmaOrderState s = state().next();
    s.suppliersReference = text;
    emit(std::move(s));
}

RMAOrderCreate CreateRmaOrderCubit::orderRequest(const CreateRmaOrderState &s) const {
    RMAOrderCreate create;
    create.storeUid = s.storeUid;
    create.supplierUid = s.supplierUid;
    create.supplierReference = s.suppliersReference;
    create.ourReference = s.ourReference;
    if (s.reason) create.reason = s.reason->description;
    create.reference = s.reasonReference;
    create.rmaOrderUid = rmaOrderUid_;
    return create;
}

QCoro::Task<std::optional<RMAOrder>> CreateRmaOrderCubit::readOrder(QString rmaOrderUid, QString tenantUid) {
    RMAOrderRepository &rmaOrders = repositories_.rmaOrders;
    try {
        co_return co_await rmaOrders.getRMAOrder(rmaOrderUid, tenantUid);
    } catch (...) {
        // Not found, or not known: the write that follows carries the same uid, so it cannot
        // make a second record.
    }
    co_return std::nullopt;
}

QCoro::Task<RMAOrder> CreateRmaOrderCubit::createOrder(QString tenantUid) {
    QPointer<CreateRmaOrderCubit> self(this);
    const QString uid = rmaOrderUid_;
    if (rmaOrderCreateFailed_) {
        // The earlier attempt may have landed with its answer lost.
        const std::optional<RMAOrder> found = co_await readOrder(uid, tenantUid);
        ensureAlive(self);
        if (found) co_return *found;
    }
    const RMAOrderCreate request = orderRequest(state());
    std::exception_ptr failure;
    try {
        const RMAOrder created = co_await repositories_.rmaOrders.createRMAOrder(request, tenantUid);
        ensureAlive(self);
        co_return created;
    } catch (const Abandoned &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    ensureAlive(self);
    rmaOrderCreateFailed_ = true;
    if (serviceIntakeUidIsDuplicate(failure)) {
        const std::optional<RMAOrder> found = co_await readOrder(uid, tenantUid);
        ensureAlive(self);
        if (found) co_return *found;
    }
    std::rethrow_exception(failure);
}

QCoro::Task<qint64> CreateRmaOrderCubit::serviceCaseUnitPrice(QString tenantUid) {
    QPointer<CreateRmaOrderCubit> self(this);
    const CreateRmaOrderState &s = state();
    const ProductQuantityDetails entry = s.products && !s.products->isEmpty() ? s.products->first() : ProductQuantityDetails{};
    if (prefillSupply_ && prefillSupply_->supplierUid == s.supplierUid && prefillSupply_->unitCost &&
        *prefillSupply_->unitCost != 0)
        co_return *prefillSupply_->unitCost;
    if (serviceCaseUnitPrice_) co_return *serviceCaseUnitPrice_;
    const QString supplierUid = s.supplierUid;
    std::optional<SupplierProductListResponse> entries;
    try {
        entries = co_await repositories_.suppliers.listSupplierProductsForProduct(entry.productUid, tenantUid);
    } catch (...) {
        // Not kept: the next attempt asks again.
        co_return entry.unitPrice;
    }
    ensureAlive(self);
    qint64 price = entry.unitPrice;
    for (const SupplierProduct &p : entries->items)
        if (p.supplierUid == supplierUid) {
            price = p.purchasePrice;
            break;
        }
    serviceCaseUnitPrice_ = price;
    co_return price;
}

QCoro::Task<std::optional<RMAOrder>> CreateRmaOrderCubit::addLine(int index, QString orderUid, QString tenantUid) {
    QPointer<CreateRmaOrderCubit> self(this);
    const QString lineUid = lineUids_.value(index);
    if (rmaOrderItemCreateFailed_.contains(index)) {
        const std::optional<RMAOrder> found = co_await readOrder(orderUid, tenantUid);
        ensureAlive(self);
        if (found && hasLine(*found, lineUid)) co_return found;
    }
    const bool forServiceCase = state().serviceCase.has_value();
    const ProductQuantityDetails entry = state().products->at(index);
    qint64 unitPrice = entry.unitPrice;
    if (forServiceCase) {
        unitPrice = co_await serviceCaseUnitPrice(tenantUid);
        ensureAlive(self);
    }
    const CreateRmaOrderState &s = state();
    RMAOrderItemCreate request;
    request.requestedQuantity = entry.quantity;
    request.requestedUnitPrice = unitPrice;
    request.productUid = entry.productUid;
    if (forServiceCase && !s.serialNumber.trimmed().isEmpty()) request.serialNumber = s.serialNumber.trimmed();
    request.warehouseUid = s.warehouseUid;
    request.rmaOrderItemUid = lineUid;
    std::exception_ptr failure;
    try {
        const RMAOrder after = co_await repositories_.rmaOrders.createRMAOrderItem(request, orderUid, tenantUid);
        ensureAlive(self);
        co_return after;
    } catch (const Abandoned &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    ensureAlive(self);
    rmaOrderItemCreateFailed_.insert(index);
    if (serviceIntakeUidIsDuplicate(failure)) {
        const std::optional<RMAOrder> found = co_await readOrder(orderUid, tenantUid);
        ensureAlive(self);
        if (found && hasLine(*found, lineUid)) co_return found;
    }
    std::rethrow_exception(failure);
}

QCoro::Task<> CreateRmaOrderCubit::onSubmit() {
    if (state().isSubmittingServiceCase) co_return;
    QPointer<CreateRmaOrderCubit> self(this);
    {
        CreateRmaOrderState s = state().next();
        s.isSubmittingServiceCase = true;
        s.hasServiceCaseLinkFailed = false;
        s.createRmaOrderState = AsyncState<RMAOrder>::inProgress();
        emit(std::move(s));
    }
    const CreateRmaOrderState at = state();
    const QList<ProductQuantityDetails> products = at.products.value_or(QList<ProductQuantityDetails>{});
    AsyncState<RMAOrder> result;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        // The request needs what the form asks for; without it nothing is sent.
        const bool missing = at.storeUid.isEmpty() || at.supplierUid.isEmpty() ||
                             (!products.isEmpty() && at.warehouseUid.isEmpty());
        if (!at.serviceCaseRmaOrder && missing) {
            result = AsyncState<RMAOrder>::failed(AppLocalizations::current().fieldIsRequired());
        } else {
            if (!at.serviceCaseRmaOrder) {
                const RMAOrder order = co_await createOrder(tenantUid);
                ensureAlive(self);
                // Kept at once: whatever fails after this, the order is never made again.
                CreateRmaOrderState s = state().next();
                s.serviceCaseRmaOrder = order;
                s.createRmaOrderState = AsyncState<RMAOrder>::inProgress();
                emit(std::move(s));
            }
            const RMAOrder order = *state().serviceCaseRmaOrder;
            for (int i = 0; i < products.size(); ++i) {
                if (addedLines_.contains(i)) continue;
                const std::optional<RMAOrder> after = co_await addLine(i, order.rmaOrderUid, tenantUid);
                ensureAlive(self);
                addedLines_.insert(i);
                serviceCaseItemRmaOrder_ = after;
            }
            std::optional<QString> linkError;
            if (at.serviceCase && linkToServiceOrder_) {
                LinkToServiceOrder link = linkToServiceOrder_;
                const QString lineUid = serviceCaseRmaOrderItemUid();
                linkError = co_await link(lineUid);
                ensureAlive(self);
            }
            if (linkError)
                result = AsyncState<RMAOrder>::failed(*linkError);
            else
                result = AsyncState<RMAOrder>::complete(at.serviceCase ? serviceCaseItemRmaOrder_.value_or(order) : order);
        }
    } catch (const Abandoned &) {
        co_return;
    } catch (...) {
        if (!self || isClosed()) co_return;
        result = AsyncState<RMAOrder>::failed(exceptionMessage(std::current_exception()));
    }
    if (!self || isClosed()) co_return;
    CreateRmaOrderState s = state().next();
    s.isSubmittingServiceCase = false;
    s.createRmaOrderState = result;
    s.hasServiceCaseLinkFailed = result.isError() && s.serviceCaseRmaOrder.has_value();
    emit(std::move(s));
}

} // namespace palvik
