// WarehouseHistoryCubit: the stock log page of one warehouse, page by page, newest first; the
// whole warehouse's movements, or one product's there. WarehouseHistoryReferenceCubit reads the
// document behind a movement (a sales order, or an internal order with both its stores) before
// its dialog opens.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/pagination_search_cubit.h"
#include "core/teskal_user.h"
#include "data/models/internal_purchase/internal_purchase_order.h"
#include "data/models/order/order.h"
#include "data/models/store/store.h"
#include "features/report/warehouse_history/warehouse_history_filter.h"

#include <variant>

namespace palvik {

class InternalPurchaseRepository;
class OrderRepository;
class StockRepository;
class StoreRepository;

class WarehouseHistoryCubit final
    : public PaginationSearchCubit<WarehouseHistoryListResponse, WarehouseHistoryFilter> {
public:
    // The range starts as the day of now.
    WarehouseHistoryCubit(StockRepository &repository, QString storeUid, TeskalUser user, QString warehouseUid,
                          const DateTime &now, QObject *parent = nullptr);

    // Dates are only held; Update reads with them.
    void onFromDateChanged(const DateTime &date);
    void onToDateChanged(const DateTime &date);
    // Both clear the chosen type (a product has no type choice) or set it, and read page 1.
    QCoro::Task<> onProductChanged(std::optional<Product> product);
    QCoro::Task<> onTransactionTypeChanged(std::optional<TransactionTypeENUM> type);
    // Update: after a change of the criteria page 1, so a narrower range never lands on a page
    // past its end; with the criteria of the shown page, that page again.
    QCoro::Task<> onUpdate();

    QCoro::Task<WarehouseHistoryListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query) override;

private:
    StockRepository &repository_;
    QString storeUid_;
    TeskalUser user_;
    QString warehouseUid_;
    // The criteria of the last read, none before the first.
    std::optional<WarehouseHistoryFilter> readFilter_;
};

struct FetchedOrderReference {
    Order order;
    bool operator==(const FetchedOrderReference &) const = default;
};

struct FetchedInternalPurchaseOrderReference {
    InternalPurchaseOrder order;
    Store sendingStore;
    Store receivingStore;
    bool operator==(const FetchedInternalPurchaseOrderReference &) const = default;
};

using FetchedReferenceData = std::variant<FetchedOrderReference, FetchedInternalPurchaseOrderReference>;

struct WarehouseHistoryReferenceState {
    AsyncData<FetchedReferenceData> data;
    bool operator==(const WarehouseHistoryReferenceState &) const = default;
};

class WarehouseHistoryReferenceCubit final : public Cubit<WarehouseHistoryReferenceState> {
public:
    // organizationUid: of the device's store, where internal orders live.
    WarehouseHistoryReferenceCubit(InternalPurchaseRepository &internalPurchases, OrderRepository &orders,
                                   StoreRepository &stores, TeskalUser user, QString organizationUid,
                                   QObject *parent = nullptr);

    // Ignored while a read runs.
    QCoro::Task<> onFetchOrderReference(StockLogSalesOrderReference reference);
    QCoro::Task<> onFetchInternalPurchaseOrderReference(StockLogInternalPurchaseOrderReference reference);
    void onResetFetchReferenceState();

private:
    InternalPurchaseRepository &internalPurchases_;
    OrderRepository &orders_;
    StoreRepository &stores_;
    TeskalUser user_;
    QString organizationUid_;
};

} // namespace palvik
