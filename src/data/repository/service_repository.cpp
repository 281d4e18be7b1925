// The service workshop calls: cases, lines, events, checklists, linked sales orders and the
// serial number timeline.
#include "data/repository/service_repository.h"

#include "api/core_api.h"
#include "api/gen/order_list_response.h"
#include "api/gen/serial_timeline_list_response.h"
#include "api/gen/service_assignee_list_response.h"
#include "api/gen/service_event_list_response.h"
#include "api/gen/service_event_update_request_schema.h"
#include "api/gen/service_order_assign_request_schema.h"
#include "api/gen/service_order_checklist_answer_request_schema.h"
#include "api/gen/service_order_checklist_submit_request_schema.h"
#include "api/gen/service_order_count_request_list_schema.h"
#include "api/gen/service_order_count_response_list_schema.h"
#include "api/gen/service_order_create_request_schema.h"
#include "api/gen/service_order_item_create_request_schema.h"
#include "api/gen/service_order_item_update_request_schema.h"
#include "api/gen/service_order_link_list_response.h"
#include "api/gen/service_order_list_response.h"
#include "api/gen/service_order_move_request_schema.h"
#include "api/paged_reader.h"
#include "data/repository/guarded_call.h"

namespace palvik {

namespace {

// One page of a list response for readAllPages.
template <typename Item, typename List> FetchedPage<Item> fetched(const List &page) {
    return FetchedPage<Item>{page.items, page.paging.totalCount};
}

} // namespace

QCoro::Task<ServiceOrder> ServiceRepository::getServiceOrder(QString serviceOrderUid, QString storeUid,
                                                             QString tenantUid) {
    return guardedModel<ServiceOrder>(api_.getServiceOrder(tenantUid, storeUid, serviceOrderUid));
}

QCoro::Task<ServiceOrder> ServiceRepository::getServiceOrderByNumber(QString serviceNumber, QString storeUid,
                                                                     QString tenantUid) {
    return guardedModel<ServiceOrder>(api_.getServiceOrderByNumber(tenantUid, storeUid, serviceNumber));
}

QCoro::Task<ServiceOrderListResponse> ServiceRepository::searchForServiceOrdersInAllStores(
    ServiceOrderSearch search, qint64 pageNumber, qint64 pageSize, std::optional<QString> sortBy,
    std::optional<SortDirectionENUM> sortDirection, QString tenantUid) {
    // An unknown direction has no wire value, so the facade leaves it out like an absent one.
    return guardedModel<ServiceOrderListResponse>(api_.searchForServiceOrdersInAllStores(
        tenantUid, search.toTeskalCore(), pageNumber, pageSize, sortBy, toApi(sortDirection)));
}

QCoro::Task<QList<ServiceOrder>>
ServiceRepository::searchAllForServiceOrdersInAllStores(ServiceOrderSearch search, QString tenantUid) {
    auto page = [this, search, tenantUid](qint64 pageNumber) -> QCoro::Task<FetchedPage<ServiceOrder>> {
        co_return fetched<ServiceOrder>(co_await searchForServiceOrdersInAllStores(
            search, pageNumber, kSearchAllPageSize, std::nullopt, std::nullopt, tenantUid));
    };
    return readAllPages<ServiceOrder>(page, kMaxSearchAllPages, QStringLiteral("service order search"));
}

QCoro::Task<ServiceOrderCounts> ServiceRepository::getCountOfServiceOrders(ServiceOrderCountsRequest request,
                                                                           QString tenantUid) {
    return guardedModel<ServiceOrderCounts>(api_.getCountOfServiceOrders(tenantUid, request.toTeskalCore()));
}

QCoro::Task<ServiceOrder> ServiceRepository::createServiceOrder(ServiceOrderCreate request, QString storeUid,
                                                                QString tenantUid) {
    return guardedModel<ServiceOrder>(api_.createServiceOrder(tenantUid, storeUid, request.toTeskalCore()));
}

QCoro::Task<ServiceOrder> ServiceRepository::updateServiceOrder(ServiceOrderUpdate request,
                                                                QString serviceOrderUid, QString storeUid,
                                                                QString tenantUid) {
    return guardedModel<ServiceOrder>(api_.updateServiceOrder(
        tenantUid, storeUid, serviceOrderUid, request.toTeskalCore(), request.clearsReadyAtEstimate()));
}

QCoro::Task<ServiceOrder> ServiceRepository::moveServiceOrder(QString serviceOrderUid, QString storeUid,
                                                              QString tenantUid,
                                                              std::optional<QString> locationStoreUid,
                                                              std::optional<QString> newStoreUid,
                                                              std::optional<QString> workshopStoreUid) {
    api::ServiceOrderMoveRequestSchema body;
    body.storeUid = newStoreUid;
    body.workshopStoreUid = workshopStoreUid;
    body.locationStoreUid = locationStoreUid;
    return guardedModel<ServiceOrder>(api_.moveServiceOrder(tenantUid, storeUid, serviceOrderUid, body));
}

QCoro::Task<ServiceOrder> ServiceRepository::assignServiceOrder(std::optional<QString> assignedUserUid,
                                                                QString serviceOrderUid, QString storeUid,
                                                                QString tenantUid) {
    api::ServiceOrderAssignRequestSchema body;
    body.assignedUserUid = assignedUserUid.value_or(QString());
    return guardedModel<ServiceOrder>(api_.assignServiceOrder(tenantUid, storeUid, serviceOrderUid, body));
}

QCoro::Task<ServiceAssigneeListResponse>
ServiceRepository::listServiceOrderAssignees(std::optional<QString> query, QString storeUid,
                                             QString tenantUid, std::optional<QString> serviceOrderUid) {
    return guardedModel<ServiceAssigneeListResponse>(
        api_.listServiceOrderAssignees(tenantUid, storeUid, query, serviceOrderUid));
}

QCoro::Task<ServiceOrder> ServiceRepository::addServiceOrderItem(ServiceOrderItemCreate request,
                                                                 QString serviceOrderUid, QString storeUid,
                                                                 QString tenantUid) {
    return guardedModel<ServiceOrder>(
        api_.addServiceOrderItem(tenantUid, storeUid, serviceOrderUid, request.toTeskalCore()));
}

QCoro::Task<ServiceOrder> ServiceRepository::updateServiceOrderItem(ServiceOrderItemUpdate request,
                                                                    QString serviceOrderItemUid,
                                                                    QString serviceOrderUid, QString storeUid,
                                                                    QString tenantUid) {
    return guardedModel<ServiceOrder>(api_.updateServiceOrderItem(
        tenantUid, storeUid, serviceOrderUid, serviceOrderItemUid, request.toTeskalCore()));
}

QCoro::Task<> ServiceRepository::deleteServiceOrderItem(QString serviceOrderItemUid, QString serviceOrderUid,
                                                        QString storeUid, QString tenantUid) {
    return guardedCall(
        api_.deleteServiceOrderItem(tenantUid, storeUid, serviceOrderUid, serviceOrderItemUid));
}

QCoro::Task<ServiceEventCreateResponse> ServiceRepository::createServiceOrderEvent(ServiceEventCreate request,
                                                                                   QString serviceOrderUid,
                                                                                   QString storeUid,
                                                                                   QString tenantUid) {
    return guardedModel<ServiceEventCreateResponse>(
        api_.createServiceOrderEvent(tenantUid, storeUid, serviceOrderUid, request.toTeskalCore()));
}

QCoro::Task<ServiceEvent> ServiceRepository::updateServiceOrderEvent(ServiceEventUpdate request,
                                                                     QString serviceEventUid,
                                                                     QString serviceOrderUid,
                                                                     QString storeUid, QString tenantUid) {
    return guardedModel<ServiceEvent>(api_.updateServiceOrderEvent(tenantUid, storeUid, serviceOrderUid,
                                                                   serviceEventUid, request.toTeskalCore()));
}

QCoro::Task<ServiceEventListResponse> ServiceRepository::listServiceOrderEvents(qint64 pageNumber,
                                                                                QString serviceOrderUid,
                                                                                QString storeUid,
                                                                                QString tenantUid) {
    return guardedModel<ServiceEventListResponse>(
        api_.listServiceOrderEvents(tenantUid, storeUid, serviceOrderUid, pageNumber));
}

QCoro::Task<QList<ServiceEvent>>
ServiceRepository::listAllServiceOrderEvents(QString serviceOrderUid, QString storeUid, QString tenantUid) {
    // Each page is its own guarded operation; the loop adds no error handling of its own.
    auto page = [this, serviceOrderUid, storeUid,
                 tenantUid](qint64 pageNumber) -> QCoro::Task<FetchedPage<ServiceEvent>> {
        co_return fetched<ServiceEvent>(
            co_await listServiceOrderEvents(pageNumber, serviceOrderUid, storeUid, tenantUid));
    };
    return readAllPages<ServiceEvent>(page, kMaxListAllPages, QStringLiteral("service order events"));
}

QCoro::Task<ServiceEvent>
ServiceRepository::submitServiceOrderChecklist(ServiceOrderChecklistSubmitRequest request,
                                               QString serviceOrderUid, QString storeUid, QString tenantUid) {
    return guardedModel<ServiceEvent>(
        api_.submitServiceOrderChecklist(tenantUid, storeUid, serviceOrderUid, request.toTeskalCore()));
}

QCoro::Task<ServiceOrder>
ServiceRepository::updateServiceOrderChecklistAnswer(ServiceOrderChecklistAnswerRequest request,
                                                     QString serviceOrderUid, QString storeUid,
                                                     QString tenantUid) {
    return guardedModel<ServiceOrder>(
        api_.updateServiceOrderChecklistAnswer(tenantUid, storeUid, serviceOrderUid, request.toTeskalCore()));
}

QCoro::Task<Order> ServiceRepository::createSalesOrderForServiceOrder(QString serviceOrderUid,
                                                                      QString storeUid, QString tenantUid) {
    auto call = api_.createSalesOrderForServiceOrder(tenantUid, storeUid, serviceOrderUid);
    return guarded([call = std::move(call)]() mutable -> QCoro::Task<Order> {
        const api::ServiceOrderSalesOrdersResponseSchema answer = co_await std::move(call);
        co_return Order::fromTeskalCore(answer.salesOrder);
    });
}

QCoro::Task<OrderListResponse> ServiceRepository::listSalesOrdersForServiceOrder(qint64 pageNumber,
                                                                                 QString serviceOrderUid,
                                                                                 QString storeUid,
                                                                                 QString tenantUid) {
    return guardedModel<OrderListResponse>(
        api_.listSalesOrdersForServiceOrder(tenantUid, storeUid, serviceOrderUid, pageNumber));
}

QCoro::Task<QList<Order>> ServiceRepository::listAllSalesOrdersForServiceOrder(QString serviceOrderUid,
                                                                               QString storeUid,
                                                                               QString tenantUid) {
    auto page = [this, serviceOrderUid, storeUid,
                 tenantUid](qint64 pageNumber) -> QCoro::Task<FetchedPage<Order>> {
        co_return fetched<Order>(
            co_await listSalesOrdersForServiceOrder(pageNumber, serviceOrderUid, storeUid, tenantUid));
    };
    return readAllPages<Order>(page, kMaxListAllPages, QStringLiteral("sales orders of a service order"));
}

QCoro::Task<ServiceOrderLinkListResponse>
ServiceRepository::listServiceOrdersForOrder(QString orderUid, qint64 pageNumber, QString tenantUid) {
    return guardedModel<ServiceOrderLinkListResponse>(
        api_.listServiceOrdersForOrder(tenantUid, orderUid, pageNumber));
}

QCoro::Task<QList<ServiceOrderLink>> ServiceRepository::listAllServiceOrdersForOrder(QString orderUid,
                                                                                     QString tenantUid) {
    auto page = [this, orderUid, tenantUid](qint64 pageNumber) -> QCoro::Task<FetchedPage<ServiceOrderLink>> {
        co_return fetched<ServiceOrderLink>(
            co_await listServiceOrdersForOrder(orderUid, pageNumber, tenantUid));
    };
    return readAllPages<ServiceOrderLink>(page, kMaxListAllPages,
                                          QStringLiteral("service orders of a sales order"));
}

QCoro::Task<SerialTimelineListResponse>
ServiceRepository::getSerialNumberTimeline(QString productUid, QString serialNumber, QString tenantUid,
                                           std::optional<qint64> pageNumber, std::optional<qint64> pageSize) {
    // The facade encodes the serial number as one path segment.
    std::optional<QString> product;
    if (!productUid.isEmpty()) product = productUid;
    return guardedModel<SerialTimelineListResponse>(
        api_.getSerialNumberTimeline(tenantUid, serialNumber, product, pageNumber, pageSize));
}

} // namespace palvik
