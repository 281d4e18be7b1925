// The stock log reads and the reads of the documents behind movements.
#include "features/report/warehouse_history/warehouse_history_cubit.h"

#include "core/day_boundaries.h"
#include "data/repository/internal_purchase_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/stock_repository.h"
#include "data/repository/store_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

WarehouseHistoryCubit::WarehouseHistoryCubit(StockRepository &repository, QString storeUid, TeskalUser user,
                                             QString warehouseUid, const DateTime &now, QObject *parent)
    : PaginationSearchCubit(WarehouseHistoryFilter::initial(warehouseUid, now), parent), repository_(repository),
      storeUid_(std::move(storeUid)), user_(std::move(user)), warehouseUid_(std::move(warehouseUid)) {}

void WarehouseHistoryCubit::onFromDateChanged(const DateTime &date) {
    State next = state();
    next.filter.fromDate = startOfDate(date);
    emit(next);
}

void WarehouseHistoryCubit::onToDateChanged(const DateTime &date) {
    State next = state();
    next.filter.toDate = endOfDate(date);
    emit(next);
}

QCoro::Task<> WarehouseHistoryCubit::onProductChanged(std::optional<Product> product) {
    State next = state();
    next.filter.product = std::move(product);
    next.filter.transactionTypes.clear();
    emit(next);
    co_await onFetchFirstPage();
}

QCoro::Task<> WarehouseHistoryCubit::onTransactionTypeChanged(std::optional<TransactionTypeENUM> type) {
    State next = state();
    next.filter.transactionTypes.clear();
    if (type) next.filter.transactionTypes << *type;
    emit(next);
    co_await onFetchFirstPage();
}

QCoro::Task<> WarehouseHistoryCubit::onUpdate() {
    if (state().itemList.isInProgress()) co_return;
    if (readFilter_ && *readFilter_ == state().filter) co_await onRefreshCurrentPage();
    else co_await onFetchFirstPage();
}

QCoro::Task<WarehouseHistoryListResponse> WarehouseHistoryCubit::fetchQuery(qint64 pageNumber, std::optional<QString>) {
    const WarehouseHistoryFilter filter = state().filter;
    readFilter_ = filter;
    const qint64 pageSize = state().pageSize;
    const QString storeUid = storeUid_;
    const QString tenantUid = user_.tenantUid;
    if (filter.product) {
        const Product product = *filter.product;
        WarehouseProductStockLogSearch search = filter.toProductSearch();
        const WarehouseProductStockLogListResponse answer = co_await repository_.listProductStockHistory(
            search, pageNumber, pageSize, product.productUid, storeUid, tenantUid, warehouseUid_);
        co_return WarehouseHistoryListResponse::fromWarehouseProductStockLogListResponse(product.name, answer);
    }
    WarehouseStockLogSearch search = filter.toWarehouseSearch();
    const WarehouseStockLogListResponse answer =
        co_await repository_.listWarehouseStockHistory(search, pageNumber, pageSize, storeUid, tenantUid);
    co_return WarehouseHistoryListResponse::fromWarehouseStockLogListResponse(answer);
}

WarehouseHistoryReferenceCubit::WarehouseHistoryReferenceCubit(InternalPurchaseRepository &internalPurchases,
                                                               OrderRepository &orders, StoreRepository &stores,
                                                               TeskalUser user, QString organizationUid,
                                                               QObject *parent)
    : Cubit(WarehouseHistoryReferenceState{}, parent), internalPurchases_(internalPurchases), orders_(orders),
      stores_(stores), user_(std::move(user)), organizationUid_(std::move(organizationUid)) {}

QCoro::Task<> WarehouseHistoryReferenceCubit::onFetchOrderReference(StockLogSalesOrderReference reference) {
    if (state().data.isInProgress()) co_return;
    QPointer<QObject> self(this);
    emit({AsyncData<FetchedReferenceData>::inProgress()});
    const QString tenantUid = user_.tenantUid;
    try {
        Order order = co_await orders_.getOrder(reference.orderUid, reference.storeUid, tenantUid);
        if (!self) co_return;
        FetchedOrderReference fetched{std::move(order)};
        emit({AsyncData<FetchedReferenceData>::complete(FetchedReferenceData(std::move(fetched)))});
    } catch (...) {
        const QString text = exceptionMessage(std::current_exception());
        if (self) emit({AsyncData<FetchedReferenceData>::failed(text)});
    }
}

QCoro::Task<> WarehouseHistoryReferenceCubit::onFetchInternalPurchaseOrderReference(
    StockLogInternalPurchaseOrderReference reference) {
    if (state().data.isInProgress()) co_return;
    QPointer<QObject> self(this);
    emit({AsyncData<FetchedReferenceData>::inProgress()});
    const QString tenantUid = user_.tenantUid;
    const QString organizationUid = organizationUid_;
    try {
        InternalPurchaseOrder order = co_await internalPurchases_.getInternalPurchaseOrderDetails(
            reference.internalPurchaseOrderUid, organizationUid, tenantUid);
        if (!self) co_return;
        Store sending = co_await stores_.getStoreDetails(order.sendingStoreUid, tenantUid);
        if (!self) co_return;
        Store receiving = co_await stores_.getStoreDetails(order.receivingStoreUid, tenantUid);
        if (!self) co_return;
        FetchedInternalPurchaseOrderReference fetched{std::move(order), std::move(sending), std::move(receiving)};
        emit({AsyncData<FetchedReferenceData>::complete(FetchedReferenceData(std::move(fetched)))});
    } catch (...) {
        const QString text = exceptionMessage(std::current_exception());
        if (self) emit({AsyncData<FetchedReferenceData>::failed(text)});
    }
}

void WarehouseHistoryReferenceCubit::onResetFetchReferenceState() { emit({AsyncData<FetchedReferenceData>::idle()}); }

} // namespace palvik
