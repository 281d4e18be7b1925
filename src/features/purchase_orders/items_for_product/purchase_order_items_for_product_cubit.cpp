// The reads of the items-for-product screen.
#include "features/purchase_orders/items_for_product/purchase_order_items_for_product_cubit.h"

#include "api/device_context.h"
#include "app/device_manager.h"
#include "data/repository/purchase_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <algorithm>

namespace palvik {

namespace {

// At most this many purchase orders, newest first: only the first page is read.
constexpr qint64 purchaseOrderPageSize = 1000;

PurchaseOrderItemsForProductState initialState(const PurchaseOrderItemsForProductCubitArgs &args) {
    PurchaseOrderItemsForProductState s;
    s.requestedQuantity = args.products.isEmpty() ? std::nullopt : args.products.first().quantity;
    s.isMultiProduct = args.products.size() > 1;
    s.myStoreShowOnlyAvailable = args.defaultOnlyShowAvailable;
    return s;
}

} // namespace

PurchaseOrderItemsForProductCubit::PurchaseOrderItemsForProductCubit(PurchaseOrderItemsForProductCubitArgs args,
                                                                     PurchaseRepository &repository, QObject *parent)
    : Cubit(initialState(args), parent), args_(std::move(args)), repository_(repository) {
    if (args_.products.isEmpty()) args_.products << PurchaseOrderItemsForProductEntry{};
    init();
}

bool PurchaseOrderItemsForProductCubit::tenantHasInterStoreTradeExtension() {
    const auto *device = dynamic_cast<const DeviceManager *>(DeviceContext::current());
    if (!device) return false;
    try {
        return device->deviceInfo().tenantHasInterStoreTradeExtension();
    } catch (...) {
        return false;
    }
}

void PurchaseOrderItemsForProductCubit::change(const std::function<void(PurchaseOrderItemsForProductState &)> &edit) {
    PurchaseOrderItemsForProductState next = state();
    edit(next);
    emit(std::move(next));
}

QCoro::Task<> PurchaseOrderItemsForProductCubit::onRefresh() { co_await init(true); }

QCoro::Task<> PurchaseOrderItemsForProductCubit::retry() {
    if (!state().isMultiProduct && state().selectedSource != PurchaseOrderSelectionSource::myStore)
        co_await fetchInterStorePurchaseAvailability();
    else
        co_await init();
}

void PurchaseOrderItemsForProductCubit::onSourceChanged(PurchaseOrderSelectionSource source) {
    if (source == state().selectedSource) return;
    // Other stores serve one product at a time.
    if (state().isMultiProduct && source == PurchaseOrderSelectionSource::otherLocations) return;
    change([&](auto &s) { s.selectedSource = source; });
    const auto &other = state().interStoreItems;
    if (source == PurchaseOrderSelectionSource::otherLocations && (other.isIdle() || other.isError()))
        fetchInterStorePurchaseAvailability();
}

void PurchaseOrderItemsForProductCubit::onShowCostPriceChanged(bool value) {
    change([&](auto &s) { s.showCostPrice = value; });
}

void PurchaseOrderItemsForProductCubit::onMyStoreShowOnlyAvailableChanged(bool value) {
    change([&](auto &s) { s.myStoreShowOnlyAvailable = value; });
}

QCoro::Task<> PurchaseOrderItemsForProductCubit::init(bool loadAll) {
    QPointer self(this);
    if (state().isMultiProduct) {
        co_await loadPurchaseOrdersForProducts();
        co_return;
    }
    if (args_.forceInterStoreAvailabilities) {
        change([](auto &s) { s.selectedSource = PurchaseOrderSelectionSource::otherLocations; });
        setInterStoreItems(*args_.forceInterStoreAvailabilities);
        co_return;
    }
    change([](auto &s) { s.thisStoreItems = PurchaseOrderItemsForProductState::Items::inProgress(); });
    std::exception_ptr failure;
    try {
        QList<PurchaseOrderItemWithOrderInfo> lines = co_await fetchPurchaseOrderItemsForProduct();
        if (!self) co_return;
        change([&](auto &s) {
            s.thisStoreItems = PurchaseOrderItemsForProductState::Items::complete(std::move(lines));
            s.selectedDetails = {args_.preselectedPurchaseOrderItemUid.value_or(QString())};
        });
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        const QString text = exceptionMessage(failure);
        change([&](auto &s) { s.thisStoreItems = PurchaseOrderItemsForProductState::Items::failed(text); });
        co_return;
    }
    if (loadAll) co_await fetchInterStorePurchaseAvailability();
}

QCoro::Task<QList<PurchaseOrder>> PurchaseOrderItemsForProductCubit::searchPurchaseOrders(QList<QString> productUids) {
    const DeviceContext &device = requireDeviceContext();
    PurchaseOrderTenantSearch search;
    search.productUids = std::move(productUids);
    search.query = QString();
    search.storeUids = QList<QString>{args_.storeUid};
    search.organizationUids = {device.organizationUid()};
    search.orderStatuses = QList<PurchaseOrderStatusENUM>{PurchaseOrderStatusENUM::sentToSupplier,
                                                          PurchaseOrderStatusENUM::inTransit,
                                                          PurchaseOrderStatusENUM::partiallyReceived};
    const QString tenantUid = device.tenantUid();
    PurchaseOrderListResponse page =
        co_await repository_.searchForPurchaseOrders(std::move(search), tenantUid, std::nullopt, purchaseOrderPageSize,
                                                     QStringLiteral("createdAt"), SortDirectionENUM::desc);
    co_return page.items;
}

QCoro::Task<QList<PurchaseOrderItemWithOrderInfo>> PurchaseOrderItemsForProductCubit::fetchPurchaseOrderItemsForProduct() {
    const QString product = productUid();
    QList<QString> productUids{product};
    const QList<PurchaseOrder> orders = co_await searchPurchaseOrders(std::move(productUids));
    QList<PurchaseOrderItemWithOrderInfo> lines;
    for (const PurchaseOrder &order : orders)
        for (const PurchaseOrderItem &line : order.items)
            if (line.productUid == product) lines << PurchaseOrderItemWithOrderInfo::fromPurchaseOrder(line, order);
    co_return lines;
}

QCoro::Task<> PurchaseOrderItemsForProductCubit::fetchInterStorePurchaseAvailability() {
    QPointer self(this);
    if (!tenantHasInterStoreTradeExtension()) {
        change([](auto &s) { s.interStoreItems = PurchaseOrderItemsForProductState::Items::complete({}); });
        co_return;
    }
    change([](auto &s) { s.interStoreItems = PurchaseOrderItemsForProductState::Items::inProgress(); });
    std::exception_ptr failure;
    try {
        InterStorePurchaseSearch search;
        search.productUid = productUid();
        search.storeUid = args_.storeUid;
        const QString tenantUid = requireDeviceContext().tenantUid();
        const QList<InterStorePurchaseAvailability> found =
            co_await repository_.listInterStorePurchaseAvailability(std::move(search), tenantUid);
        if (!self) co_return;
        setInterStoreItems(found);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !failure) co_return;
    const QString text = exceptionMessage(failure);
    change([&](auto &s) { s.interStoreItems = PurchaseOrderItemsForProductState::Items::failed(text); });
}

void PurchaseOrderItemsForProductCubit::setInterStoreItems(const QList<InterStorePurchaseAvailability> &availabilities) {
    QList<PurchaseOrderItemWithOrderInfo> lines;
    for (const InterStorePurchaseAvailability &a : availabilities)
        lines << PurchaseOrderItemWithOrderInfo::fromInterStoreAvailability(a);
    // Code unit by code unit, case-sensitive; equal stores keep the backend's order.
    std::stable_sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) {
        if (const int byName = QString::compare(a.storeName, b.storeName, Qt::CaseSensitive)) return byName < 0;
        return QString::compare(a.storeUid, b.storeUid, Qt::CaseSensitive) < 0;
    });
    change([&](auto &s) { s.interStoreItems = PurchaseOrderItemsForProductState::Items::complete(std::move(lines)); });
}

QCoro::Task<> PurchaseOrderItemsForProductCubit::loadPurchaseOrdersForProducts() {
    QPointer self(this);
    change([](auto &s) { s.thisStoreOrders = PurchaseOrderItemsForProductState::Orders::inProgress(); });
    QList<QString> productUids;
    for (const PurchaseOrderItemsForProductEntry &p : args_.products)
        if (!productUids.contains(p.productUid)) productUids << p.productUid;
    QList<PurchaseOrderCoverageRequest> requests;
    for (const PurchaseOrderItemsForProductEntry &p : args_.products) requests << PurchaseOrderCoverageRequest{p.name, p.productUid, p.quantity};
    std::exception_ptr failure;
    try {
        const QList<PurchaseOrder> orders = co_await searchPurchaseOrders(productUids);
        if (!self) co_return;
        QList<PurchaseOrderCoverage> coverages;
        for (const PurchaseOrder &order : orders) {
            QList<PurchaseOrderCoverageInputLine> lines;
            for (const PurchaseOrderItem &line : order.items)
                if (productUids.contains(line.productUid))
                    lines << PurchaseOrderCoverageInputLine{PurchaseOrderItemWithOrderInfo::fromPurchaseOrder(line, order),
                                                            line.productName, line.productUid};
            if (std::optional<PurchaseOrderCoverage> coverage = purchaseOrderCoverage(lines, requests))
                coverages << std::move(*coverage);
        }
        change([&](auto &s) { s.thisStoreOrders = PurchaseOrderItemsForProductState::Orders::complete(std::move(coverages)); });
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !failure) co_return;
    const QString text = exceptionMessage(failure);
    change([&](auto &s) { s.thisStoreOrders = PurchaseOrderItemsForProductState::Orders::failed(text); });
}

} // namespace palvik
