// ServiceRepository: the service workshop's backend calls: cases, their lines, events and
// checklists, the sales orders linked to them and the serial number timeline.
#pragma once

#include "data/models/enums/screens_enums.h"
#include "data/models/order/order.h"
#include "data/models/serial_timeline/serial_timeline_entry.h"
#include "data/models/service/service_assignee.h"
#include "data/models/service/service_event.h"
#include "data/models/service/service_order.h"
#include "data/models/service/service_order_link.h"
#include "data/models/service/service_order_requests.h"
#include "data/models/service/service_order_search.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class ServiceRepository {
public:
    explicit ServiceRepository(CoreApi &api) : api_(api) {}

    // The list-all reads take pages of this size (the facade's) and stop at the cap whatever
    // total the backend reports, with a line in the development log.
    static constexpr qint64 kListAllPageSize = 100;
    static constexpr int kMaxListAllPages = 100; // 10,000 records
    // searchAllForServiceOrdersInAllStores reads at most this many pages of this size, unsorted.
    static constexpr qint64 kSearchAllPageSize = 50;
    static constexpr int kMaxSearchAllPages = 20; // 1,000 cases

    // Cases.
    QCoro::Task<ServiceOrder> getServiceOrder(QString serviceOrderUid, QString storeUid, QString tenantUid);
    QCoro::Task<ServiceOrder> getServiceOrderByNumber(QString serviceNumber, QString storeUid,
                                                      QString tenantUid);
    // No sort field sends no "sortBy"; an absent or unknown direction no "sortDirection".
    QCoro::Task<ServiceOrderListResponse>
    searchForServiceOrdersInAllStores(ServiceOrderSearch search, qint64 pageNumber, qint64 pageSize,
                                      std::optional<QString> sortBy,
                                      std::optional<SortDirectionENUM> sortDirection, QString tenantUid);
    // The first kMaxSearchAllPages pages at most; nothing tells that more cases match.
    QCoro::Task<QList<ServiceOrder>> searchAllForServiceOrdersInAllStores(ServiceOrderSearch search,
                                                                          QString tenantUid);
    QCoro::Task<ServiceOrderCounts> getCountOfServiceOrders(ServiceOrderCountsRequest request,
                                                            QString tenantUid);
    QCoro::Task<ServiceOrder> createServiceOrder(ServiceOrderCreate request, QString storeUid,
                                                 QString tenantUid);
    // An update that clears the ready-at estimate sends it as null.
    QCoro::Task<ServiceOrder> updateServiceOrder(ServiceOrderUpdate request, QString serviceOrderUid,
                                                 QString storeUid, QString tenantUid);
    // Each new store is left out of the body when absent.
    QCoro::Task<ServiceOrder> moveServiceOrder(QString serviceOrderUid, QString storeUid, QString tenantUid,
                                               std::optional<QString> locationStoreUid,
                                               std::optional<QString> newStoreUid,
                                               std::optional<QString> workshopStoreUid);
    // No user unassigns the case (the body's member is always written, then empty).
    QCoro::Task<ServiceOrder> assignServiceOrder(std::optional<QString> assignedUserUid,
                                                 QString serviceOrderUid, QString storeUid,
                                                 QString tenantUid);
    // The first page of up to 100.
    QCoro::Task<ServiceAssigneeListResponse>
    listServiceOrderAssignees(std::optional<QString> query, QString storeUid, QString tenantUid,
                              std::optional<QString> serviceOrderUid = std::nullopt);

    // Lines.
    QCoro::Task<ServiceOrder> addServiceOrderItem(ServiceOrderItemCreate request, QString serviceOrderUid,
                                                  QString storeUid, QString tenantUid);
    QCoro::Task<ServiceOrder> updateServiceOrderItem(ServiceOrderItemUpdate request,
                                                     QString serviceOrderItemUid, QString serviceOrderUid,
                                                     QString storeUid, QString tenantUid);
    QCoro::Task<> deleteServiceOrderItem(QString serviceOrderItemUid, QString serviceOrderUid,
                                         QString storeUid, QString tenantUid);

    // Events and checklists.
    // The new event (status 201) or the whole changed case (any other success).
    QCoro::Task<ServiceEventCreateResponse> createServiceOrderEvent(ServiceEventCreate request,
                                                                    QString serviceOrderUid, QString storeUid,
                                                                    QString tenantUid);
    QCoro::Task<ServiceEvent> updateServiceOrderEvent(ServiceEventUpdate request, QString serviceEventUid,
                                                      QString serviceOrderUid, QString storeUid,
                                                      QString tenantUid);
    QCoro::Task<ServiceEventListResponse> listServiceOrderEvents(qint64 pageNumber, QString serviceOrderUid,
                                                                 QString storeUid, QString tenantUid);
    QCoro::Task<QList<ServiceEvent>> listAllServiceOrderEvents(QString serviceOrderUid, QString storeUid,
                                                               QString tenantUid);
    // The checklist's event.
    QCoro::Task<ServiceEvent> submitServiceOrderChecklist(ServiceOrderChecklistSubmitRequest request,
                                                          QString serviceOrderUid, QString storeUid,
                                                          QString tenantUid);
    // "checked" goes out even when it is null.
    QCoro::Task<ServiceOrder> updateServiceOrderChecklistAnswer(ServiceOrderChecklistAnswerRequest request,
                                                                QString serviceOrderUid, QString storeUid,
                                                                QString tenantUid);

    // Linked sales orders.
    // Sends an empty body; the new sales order.
    QCoro::Task<Order> createSalesOrderForServiceOrder(QString serviceOrderUid, QString storeUid,
                                                       QString tenantUid);
    QCoro::Task<OrderListResponse> listSalesOrdersForServiceOrder(qint64 pageNumber, QString serviceOrderUid,
                                                                  QString storeUid, QString tenantUid);
    QCoro::Task<QList<Order>> listAllSalesOrdersForServiceOrder(QString serviceOrderUid, QString storeUid,
                                                                QString tenantUid);
    QCoro::Task<ServiceOrderLinkListResponse> listServiceOrdersForOrder(QString orderUid, qint64 pageNumber,
                                                                        QString tenantUid);
    QCoro::Task<QList<ServiceOrderLink>> listAllServiceOrdersForOrder(QString orderUid, QString tenantUid);

    // Serial numbers.
    // An empty product uid sends no product filter; the page values only when given.
    QCoro::Task<SerialTimelineListResponse>
    getSerialNumberTimeline(QString productUid, QString serialNumber, QString tenantUid,
                            std::optional<qint64> pageNumber = std::nullopt,
                            std::optional<qint64> pageSize = std::nullopt);

private:
    CoreApi &api_;
};

} // namespace palvik
