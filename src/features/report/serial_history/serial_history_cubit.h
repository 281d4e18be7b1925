// SerialHistoryCubit: the history of one serial number (optionally of one product), page by
// page, with the rules of its entries: the record an entry opens (serialHistoryRecordOf), the
// name of a product that came with its uid only (serialHistoryNamedProduct), the time of an
// entry in the tenant's zone (formatSerialHistoryOccurredAt) and the reference it shows.
#pragma once

#include "core/async_data.h"
#include "core/pagination_search_cubit.h"
#include "core/teskal_user.h"
#include "data/models/order/order.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/receivement.h"
#include "data/models/serial_timeline/serial_timeline_entry.h"

#include <QList>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>
#include <variant>

namespace palvik {

class OrderRepository;
class PurchaseRepository;
class ReceivementRepository;
class ServiceRepository;

struct SerialHistoryFilter {
    // Trimmed; may be empty.
    QString serial;
    std::optional<SerialTimelineProduct> product;
    bool hasSerial() const { return !serial.isEmpty(); }
    bool operator==(const SerialHistoryFilter &) const = default;
};

struct SerialHistoryServiceOrderRecord {
    QString serviceOrderUid;
    bool operator==(const SerialHistoryServiceOrderRecord &) const = default;
};
struct SerialHistorySalesOrderRecord {
    QString orderUid;
    bool operator==(const SerialHistorySalesOrderRecord &) const = default;
};
struct SerialHistoryRmaOrderRecord {
    QString rmaOrderUid;
    bool operator==(const SerialHistoryRmaOrderRecord &) const = default;
};
struct SerialHistoryReceivementRecord {
    QString receivementUid;
    QString storeUid;
    bool operator==(const SerialHistoryReceivementRecord &) const = default;
};
using SerialHistoryRecord = std::variant<SerialHistoryServiceOrderRecord, SerialHistorySalesOrderRecord,
                                         SerialHistoryRmaOrderRecord, SerialHistoryReceivementRecord>;

// The record the entry opens: its service case (none when that case's dialog is open below),
// else its sales order, its RMA order, or its receivement of a known store; stocktakings open none.
std::optional<SerialHistoryRecord> serialHistoryRecordOf(const SerialTimelineEntry &entry,
                                                         const QList<QString> &openServiceOrderUids);
// The product of the first entry with that uid and a name; none for an empty uid.
std::optional<SerialTimelineProduct> serialHistoryNamedProduct(const QList<SerialTimelineEntry> &entries,
                                                               const QString &productUid);
// "dd.MM.yyyy, HH:mm" of the instant in the zone.
QString formatSerialHistoryOccurredAt(const DateTime &occurredAt, const QTimeZone &timeZone);
// The first present of service number, order number, packing list and RMA number; "" without.
QString serialHistoryReferenceOf(const SerialTimelineEntry &entry);

class SerialHistoryCubit final : public PaginationSearchCubit<SerialTimelineListResponse, SerialHistoryFilter> {
public:
    // openServiceOrderUids: a live view of the service cases whose dialogs are open.
    SerialHistoryCubit(SerialHistoryFilter filter, ServiceRepository &services, OrderRepository &orders,
                       ReceivementRepository &receivements, PurchaseRepository &purchases, TeskalUser user,
                       std::function<QList<QString>()> openServiceOrderUids, QObject *parent = nullptr);

    // Hides the base's: the first size also marks the size as known.
    void onSetPageSize(qint64 pageSize);
    bool pageSizeKnown() const { return pageSizeKnown_; }
    QCoro::Task<> onSearchSubmitted(std::optional<SerialTimelineProduct> product, QString text);
    // Repeats its read from page 1 until one ends under the filter it started with.
    QCoro::Task<SerialTimelineListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query) override;
    // The shown page again, never shown in progress; the error text when it failed and no newer
    // read came since.
    QCoro::Task<std::optional<QString>> onCurrentPageReread();

    QCoro::Task<AsyncData<Order>> onSaleRead(QString orderUid);
    QCoro::Task<AsyncData<Receivement>> onReceivementRead(QString receivementUid, QString storeUid);
    QCoro::Task<AsyncData<PurchaseOrder>> onPurchaseOrderRead(QString purchaseOrderUid, QString storeUid);

    QList<QString> openServiceOrderUids() const { return openServiceOrderUids_ ? openServiceOrderUids_() : QList<QString>{}; }
    int requestCounter() const { return requestCounter_; }

private:
    QCoro::Task<SerialTimelineListResponse> readTimeline(SerialHistoryFilter filter, qint64 pageNumber);

    ServiceRepository &services_;
    OrderRepository &orders_;
    ReceivementRepository &receivements_;
    PurchaseRepository &purchases_;
    TeskalUser user_;
    std::function<QList<QString>()> openServiceOrderUids_;
    bool pageSizeKnown_ = false;
    int requestCounter_ = 0;
};

} // namespace palvik
