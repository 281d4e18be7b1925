// The serial history's reads and the rules of its entries.
#include "features/report/serial_history/serial_history_cubit.h"

#include "data/repository/order_repository.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/receivement_repository.h"
#include "data/repository/service_repository.h"
#include "l10n/exception_message.h"

#include <QDateTime>
#include <QPointer>

namespace palvik {

std::optional<SerialHistoryRecord> serialHistoryRecordOf(const SerialTimelineEntry &entry,
                                                         const QList<QString> &openServiceOrderUids) {
    const QString serviceOrderUid = entry.serviceOrder ? entry.serviceOrder->serviceOrderUid : QString();
    if (!serviceOrderUid.isEmpty()) {
        if (openServiceOrderUids.contains(serviceOrderUid)) return std::nullopt;
        return SerialHistoryServiceOrderRecord{serviceOrderUid};
    }
    if (entry.salesOrder && !entry.salesOrder->orderUid.isEmpty())
        return SerialHistorySalesOrderRecord{entry.salesOrder->orderUid};
    if (entry.rmaOrder && !entry.rmaOrder->rmaOrderUid.isEmpty())
        return SerialHistoryRmaOrderRecord{entry.rmaOrder->rmaOrderUid};
    if (entry.receivement && !entry.receivement->receivementUid.isEmpty() && !entry.store.storeUid.isEmpty())
        return SerialHistoryReceivementRecord{entry.receivement->receivementUid, entry.store.storeUid};
    return std::nullopt;
}

std::optional<SerialTimelineProduct> serialHistoryNamedProduct(const QList<SerialTimelineEntry> &entries,
                                                               const QString &productUid) {
    if (productUid.isEmpty()) return std::nullopt;
    for (const SerialTimelineEntry &e : entries)
        if (e.product && e.product->productUid == productUid && !e.product->name.isEmpty()) return e.product;
    return std::nullopt;
}

QString formatSerialHistoryOccurredAt(const DateTime &occurredAt, const QTimeZone &timeZone) {
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(occurredAt.microsecondsSinceEpoch() / 1000, timeZone);
    return at.toString(QStringLiteral("dd.MM.yyyy, HH:mm"));
}

QString serialHistoryReferenceOf(const SerialTimelineEntry &entry) {
    if (entry.serviceOrder) return entry.serviceOrder->serviceNumber;
    if (entry.salesOrder) return entry.salesOrder->orderNumber;
    if (entry.receivement) return entry.receivement->packingList;
    if (entry.rmaOrder) return entry.rmaOrder->rmaNumber;
    return QString();
}

SerialHistoryCubit::SerialHistoryCubit(SerialHistoryFilter filter, ServiceRepository &services,
                                       OrderRepository &orders, ReceivementRepository &receivements,
                                       PurchaseRepository &purchases, TeskalUser user,
                                       std::function<QList<QString>()> openServiceOrderUids, QObject *parent)
    : PaginationSearchCubit(SerialHistoryFilter{filter.serial.trimmed(), filter.product}, parent),
      services_(services), orders_(orders), receivements_(receivements), purchases_(purchases),
      user_(std::move(user)), openServiceOrderUids_(std::move(openServiceOrderUids)) {}

void SerialHistoryCubit::onSetPageSize(qint64 pageSize) {
    pageSizeKnown_ = true;
    PaginationSearchCubit::onSetPageSize(pageSize);
}

QCoro::Task<> SerialHistoryCubit::onSearchSubmitted(std::optional<SerialTimelineProduct> product, QString text) {
    SerialHistoryFilter filter{text.trimmed(), std::move(product)};
    State next = state();
    if (filter.hasSerial()) {
        next.filter = filter;
        emit(next);
        // A read in progress takes the new filter up itself (fetchQuery).
        if (pageSizeKnown_ && !state().itemList.isInProgress()) co_await onFetchInitialPage();
        co_return;
    }
    ++requestCounter_;
    next.filter = filter;
    if (!next.itemList.isInProgress()) next.itemList = AsyncData<SerialTimelineListResponse>::idle();
    emit(next);
}

QCoro::Task<SerialTimelineListResponse> SerialHistoryCubit::readTimeline(SerialHistoryFilter filter, qint64 pageNumber) {
    if (!filter.hasSerial()) {
        SerialTimelineListResponse empty;
        empty.paging = AppPaging{0, 0, 1};
        co_return empty;
    }
    const QString productUid = filter.product ? filter.product->productUid : QString();
    const QString tenantUid = user_.tenantUid;
    const qint64 pageSize = state().pageSize;
    co_return co_await services_.getSerialNumberTimeline(productUid, filter.serial, tenantUid, pageNumber, pageSize);
}

QCoro::Task<SerialTimelineListResponse> SerialHistoryCubit::fetchQuery(qint64 pageNumber, std::optional<QString>) {
    QPointer<QObject> self(this);
    ++requestCounter_;
    while (true) {
        const SerialHistoryFilter filter = state().filter;
        std::optional<SerialTimelineListResponse> answer;
        std::exception_ptr failure;
        try {
            answer = co_await readTimeline(filter, pageNumber);
        } catch (...) {
            failure = std::current_exception();
        }
        // The holder went: the base drops whatever comes back.
        if (!self) co_return SerialTimelineListResponse{};
        if (state().filter == filter) {
            if (failure) std::rethrow_exception(failure);
            co_return std::move(*answer);
        }
        // A new search came while this read ran: its first page, with its filter.
        pageNumber = 1;
    }
}

QCoro::Task<std::optional<QString>> SerialHistoryCubit::onCurrentPageReread() {
    const AppPaging *paging = state().paging();
    if (!paging || state().itemList.isInProgress()) co_return std::nullopt;
    QPointer<QObject> self(this);
    const int mine = ++requestCounter_;
    const SerialHistoryFilter filter = state().filter;
    const qint64 pageNumber = paging->pageNumber;
    std::optional<QString> error;
    try {
        SerialTimelineListResponse answer = co_await readTimeline(filter, pageNumber);
        if (!self || requestCounter_ != mine) co_return std::nullopt;
        State next = state();
        next.itemList = AsyncData<SerialTimelineListResponse>::complete(std::move(answer));
        emit(next);
        co_return std::nullopt;
    } catch (...) {
        error = exceptionMessage(std::current_exception());
    }
    if (!self || requestCounter_ != mine) co_return std::nullopt;
    co_return error;
}

QCoro::Task<AsyncData<Order>> SerialHistoryCubit::onSaleRead(QString orderUid) {
    const QString tenantUid = user_.tenantUid;
    try {
        Order order = co_await orders_.getOrderByOrderUid(orderUid, tenantUid);
        co_return AsyncData<Order>::complete(std::move(order));
    } catch (...) {
        co_return AsyncData<Order>::failed(exceptionMessage(std::current_exception()));
    }
}

QCoro::Task<AsyncData<Receivement>> SerialHistoryCubit::onReceivementRead(QString receivementUid, QString storeUid) {
    const QString tenantUid = user_.tenantUid;
    try {
        Receivement receivement = co_await receivements_.getReceivement(receivementUid, storeUid, tenantUid);
        co_return AsyncData<Receivement>::complete(std::move(receivement));
    } catch (...) {
        co_return AsyncData<Receivement>::failed(exceptionMessage(std::current_exception()));
    }
}

QCoro::Task<AsyncData<PurchaseOrder>> SerialHistoryCubit::onPurchaseOrderRead(QString purchaseOrderUid, QString storeUid) {
    const QString tenantUid = user_.tenantUid;
    try {
        PurchaseOrder order = co_await purchases_.getPurchaseOrder(purchaseOrderUid, storeUid, tenantUid);
        co_return AsyncData<PurchaseOrder>::complete(std::move(order));
    } catch (...) {
        co_return AsyncData<PurchaseOrder>::failed(exceptionMessage(std::current_exception()));
    }
}

} // namespace palvik
