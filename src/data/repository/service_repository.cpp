// The service workshop calls: cases, lines, events, checklists, linked sales orders and the
// serial number timeline.
#include "data/repository/service_repository.h"

#include "api/core_api.h"
#include "api/gen/notification_list_response.h"
#include "api/gen/notification_response_schema.h"
#include "api/gen/order_list_response.h"
#include "api/gen/serial_timeline_list_response.h"
#include "api/gen/service_assignee_list_response.h"
#include "api/gen/service_event_list_response.h"
#include "api/gen/service_event_update_request_schema.h"
#include "api/gen/service_form_field_list_response.h"
#include "api/gen/service_form_list_response.h"
#include "api/gen/service_form_resolved_response_schema.h"
#include "api/gen/service_holiday_list_response.h"
#include "api/gen/service_job_type_list_response.h"
#include "api/gen/service_order_assign_request_schema.h"
#include "api/gen/service_order_checklist_answer_request_schema.h"
#include "api/gen/service_order_checklist_submit_request_schema.h"
#include "api/gen/service_order_count_request_list_schema.h"
#include "api/gen/service_order_count_response_list_schema.h"
#include "api/gen/service_order_create_request_schema.h"
#include "api/gen/service_order_document_email_schema.h"
#include "api/gen/service_order_item_create_request_schema.h"
#include "api/gen/service_order_item_update_request_schema.h"
#include "api/gen/service_order_link_list_response.h"
#include "api/gen/service_order_list_response.h"
#include "api/gen/service_order_move_request_schema.h"
#include "api/gen/service_order_portal_token_request_schema.h"
#include "api/gen/service_order_print_schema.h"
#include "api/gen/service_order_quote_decision_request_schema.h"
#include "api/gen/service_order_quote_request_schema.h"
#include "api/gen/service_order_secret_create_request_schema.h"
#include "api/gen/service_order_secret_list_response.h"
#include "api/gen/service_order_secret_response_schema.h"
#include "api/gen/service_order_secret_reveal_request_schema.h"
#include "api/gen/service_order_secret_reveal_response_schema.h"
#include "api/gen/service_order_send_message_request_schema.h"
#include "api/gen/service_order_shipment_list_response.h"
#include "api/gen/service_order_signing_session_response_schema.h"
#include "api/gen/service_saved_list_create_request_schema.h"
#include "api/gen/service_saved_list_list_response.h"
#include "api/gen/service_saved_list_response_schema.h"
#include "api/gen/service_saved_list_update_request_schema.h"
#include "api/gen/service_settings_response_schema.h"
#include "api/gen/service_shipment_create_request_schema.h"
#include "api/gen/service_shipment_customer_message_schema.h"
#include "api/gen/service_shipment_items_add_request_schema.h"
#include "api/gen/service_shipment_list_response.h"
#include "api/gen/service_shipment_receive_request_schema.h"
#include "api/gen/service_shipment_receive_response_schema.h"
#include "api/gen/service_shipment_response_schema.h"
#include "api/gen/service_shipment_send_request_schema.h"
#include "api/gen/service_shipment_take_back_request_schema.h"
#include "api/gen/service_shipment_update_request_schema.h"
#include "api/gen/service_status_list_response.h"
#include "api/gen/service_status_rule_list_response.h"
#include "api/gen/service_store_list_response.h"
#include "api/gen/service_store_settings_response_schema.h"
#include "api/gen/service_template_variable_list_response.h"
#include "api/gen/service_terms_acceptance_create_request_schema.h"
#include "api/gen/service_terms_acceptance_list_response.h"
#include "api/gen/service_terms_acceptance_response_schema.h"
#include "api/gen/service_terms_acceptance_void_request_schema.h"
#include "api/gen/service_type_list_response.h"
#include "api/gen/service_type_turnaround_response_schema.h"
#include "api/gen/service_user_notification_list_response.h"
#include "api/gen/service_user_notification_response_schema.h"
#include "api/gen/service_user_notification_unread_count_response_schema.h"
#include "api/paged_reader.h"
#include "data/repository/guarded_call.h"

namespace palvik {

namespace {

// One page of a list response for readAllPages.
template <typename Item, typename List> FetchedPage<Item> fetched(const List &page) {
    return FetchedPage<Item>{page.items, page.paging.totalCount};
}

// An enumeration member for a body: left unset when it has no wire value.
template <typename E> auto knownOrUnset(E value) -> std::optional<decltype(toApi(value))> {
    const auto api = toApi(value);
    if (api == decltype(api)::swaggerGeneratedUnknown) return std::nullopt;
    return api;
}

// Asset uids for a query or body: none for an absent or empty list.
std::optional<QList<QString>> nonEmpty(const std::optional<QList<QString>> &uids) {
    if (!uids || uids->isEmpty()) return std::nullopt;
    return uids;
}

// The capped list-all loop over a page read of the repository; each page is its own guarded
// operation and the loop adds no error handling of its own.
template <typename Item, typename ReadPage>
QCoro::Task<QList<Item>> listAll(ReadPage readPage, QString what) {
    auto page = [readPage = std::move(readPage)](qint64 pageNumber) -> QCoro::Task<FetchedPage<Item>> {
        co_return fetched<Item>(co_await readPage(pageNumber));
    };
    return readAllPages<Item>(std::move(page), ServiceRepository::kMaxListAllPages, what);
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

// Workshop set-up.

QCoro::Task<ServiceSettings> ServiceRepository::getServiceSettings(QString tenantUid) {
    return guardedModel<ServiceSettings>(api_.getServiceSettings(tenantUid));
}

QCoro::Task<ServiceStoreSettings> ServiceRepository::getStoreServiceSettings(QString storeUid,
                                                                             QString tenantUid) {
    return guardedModel<ServiceStoreSettings>(api_.getStoreServiceSettings(tenantUid, storeUid));
}

QCoro::Task<ServiceStoreListResponse> ServiceRepository::listServiceOrderStores(QString tenantUid) {
    return guardedModel<ServiceStoreListResponse>(api_.listServiceOrderStores(tenantUid));
}

QCoro::Task<ServiceStatusListResponse> ServiceRepository::listServiceStatuses(qint64 pageNumber,
                                                                              QString tenantUid) {
    return guardedModel<ServiceStatusListResponse>(api_.listServiceStatus(tenantUid, pageNumber));
}

QCoro::Task<QList<ServiceStatus>> ServiceRepository::listAllServiceStatuses(QString tenantUid) {
    return listAll<ServiceStatus>(
        [this, tenantUid](qint64 pageNumber) { return listServiceStatuses(pageNumber, tenantUid); },
        QStringLiteral("service statuses"));
}

QCoro::Task<ServiceStatusRuleListResponse> ServiceRepository::listServiceStatusRules(qint64 pageNumber,
                                                                                     QString tenantUid) {
    return guardedModel<ServiceStatusRuleListResponse>(api_.listServiceStatusRules(tenantUid, pageNumber));
}

QCoro::Task<QList<ServiceStatusRule>> ServiceRepository::listAllServiceStatusRules(QString tenantUid) {
    return listAll<ServiceStatusRule>(
        [this, tenantUid](qint64 pageNumber) { return listServiceStatusRules(pageNumber, tenantUid); },
        QStringLiteral("service status rules"));
}

QCoro::Task<ServiceTypeListResponse> ServiceRepository::listServiceTypes(qint64 pageNumber,
                                                                         QString tenantUid) {
    return guardedModel<ServiceTypeListResponse>(api_.listServiceTypes(tenantUid, pageNumber));
}

QCoro::Task<QList<ServiceType>> ServiceRepository::listAllServiceTypes(QString tenantUid) {
    return listAll<ServiceType>(
        [this, tenantUid](qint64 pageNumber) { return listServiceTypes(pageNumber, tenantUid); },
        QStringLiteral("service types"));
}

QCoro::Task<ServiceTypeTurnaround>
ServiceRepository::getServiceTypeTurnaround(QString serviceTypeUid, QString storeUid, QString tenantUid) {
    return guardedModel<ServiceTypeTurnaround>(
        api_.getServiceTypeTurnaround(tenantUid, storeUid, serviceTypeUid));
}

QCoro::Task<ServiceFormResolved>
ServiceRepository::getServiceOrderIntakeForm(QString serviceTypeUid, QString storeUid, QString tenantUid) {
    return guardedModel<ServiceFormResolved>(
        api_.getServiceOrderIntakeForm(tenantUid, storeUid, serviceTypeUid));
}

QCoro::Task<ServiceFormListResponse> ServiceRepository::listServiceForms(bool includeArchived,
                                                                         qint64 pageNumber, QString storeUid,
                                                                         QString tenantUid) {
    return guardedModel<ServiceFormListResponse>(
        api_.listServiceForms(tenantUid, storeUid, includeArchived, pageNumber));
}

QCoro::Task<QList<ServiceForm>> ServiceRepository::listAllServiceForms(QString storeUid, QString tenantUid,
                                                                       bool includeArchived) {
    return listAll<ServiceForm>(
        [this, storeUid, tenantUid, includeArchived](qint64 pageNumber) {
            return listServiceForms(includeArchived, pageNumber, storeUid, tenantUid);
        },
        QStringLiteral("service forms"));
}

QCoro::Task<ServiceFormFieldListResponse> ServiceRepository::listServiceFormFields(qint64 pageNumber,
                                                                                   QString tenantUid) {
    return guardedModel<ServiceFormFieldListResponse>(api_.listServiceFormFields(tenantUid, pageNumber));
}

QCoro::Task<QList<ServiceFormField>> ServiceRepository::listAllServiceFormFields(QString tenantUid) {
    return listAll<ServiceFormField>(
        [this, tenantUid](qint64 pageNumber) { return listServiceFormFields(pageNumber, tenantUid); },
        QStringLiteral("service form fields"));
}

QCoro::Task<ServiceJobTypeListResponse>
ServiceRepository::listServiceJobTypes(qint64 pageNumber, std::optional<QString> serviceTypeUid,
                                       QString tenantUid) {
    return guardedModel<ServiceJobTypeListResponse>(
        api_.listServiceJobTypes(tenantUid, serviceTypeUid, pageNumber));
}

QCoro::Task<QList<ServiceJobType>>
ServiceRepository::listAllServiceJobTypes(QString tenantUid, std::optional<QString> serviceTypeUid) {
    return listAll<ServiceJobType>(
        [this, tenantUid, serviceTypeUid](qint64 pageNumber) {
            return listServiceJobTypes(pageNumber, serviceTypeUid, tenantUid);
        },
        QStringLiteral("service job types"));
}

QCoro::Task<InsuranceCompanyListResponse>
ServiceRepository::listInsuranceCompanies(std::optional<bool> deprecated, qint64 pageNumber,
                                          QString tenantUid) {
    return guardedModel<InsuranceCompanyListResponse>(
        api_.listInsuranceCompanies(tenantUid, deprecated, pageNumber));
}

QCoro::Task<QList<InsuranceCompany>>
ServiceRepository::listAllInsuranceCompanies(QString tenantUid, std::optional<bool> deprecated) {
    return listAll<InsuranceCompany>(
        [this, tenantUid, deprecated](qint64 pageNumber) {
            return listInsuranceCompanies(deprecated, pageNumber, tenantUid);
        },
        QStringLiteral("insurance companies"));
}

QCoro::Task<ServiceTemplateVariableListResponse>
ServiceRepository::listServiceTemplateVariables(qint64 pageNumber, QString tenantUid) {
    return guardedModel<ServiceTemplateVariableListResponse>(
        api_.listServiceTemplateVariables(tenantUid, pageNumber));
}

QCoro::Task<QList<ServiceTemplateVariable>>
ServiceRepository::listAllServiceTemplateVariables(QString tenantUid) {
    return listAll<ServiceTemplateVariable>(
        [this, tenantUid](qint64 pageNumber) { return listServiceTemplateVariables(pageNumber, tenantUid); },
        QStringLiteral("service template variables"));
}

QCoro::Task<QList<ServiceHoliday>> ServiceRepository::listServiceHolidays(QString tenantUid, qint64 year) {
    return guardedItems<ServiceHoliday>(api_.listServiceHolidays(tenantUid, year));
}

// Saved lists.

QCoro::Task<ServiceSavedListListResponse> ServiceRepository::listServiceSavedLists(qint64 pageNumber,
                                                                                   QString tenantUid) {
    return guardedModel<ServiceSavedListListResponse>(api_.listServiceSavedLists(tenantUid, pageNumber));
}

QCoro::Task<QList<ServiceSavedList>> ServiceRepository::listAllServiceSavedLists(QString tenantUid) {
    return listAll<ServiceSavedList>(
        [this, tenantUid](qint64 pageNumber) { return listServiceSavedLists(pageNumber, tenantUid); },
        QStringLiteral("service saved lists"));
}

QCoro::Task<ServiceSavedList> ServiceRepository::createServiceSavedList(ServiceSavedListCreate request,
                                                                        QString tenantUid) {
    return guardedModel<ServiceSavedList>(api_.createServiceSavedList(tenantUid, request.toTeskalCore()));
}

QCoro::Task<ServiceSavedList> ServiceRepository::updateServiceSavedList(ServiceSavedListUpdate request,
                                                                        QString savedListUid,
                                                                        QString tenantUid) {
    return guardedModel<ServiceSavedList>(
        api_.updateServiceSavedList(tenantUid, savedListUid, request.toTeskalCore()));
}

QCoro::Task<> ServiceRepository::deleteServiceSavedList(QString savedListUid, QString tenantUid) {
    return guardedCall(api_.deleteServiceSavedList(tenantUid, savedListUid));
}

// Shipments.

QCoro::Task<ServiceShipmentListResponse>
ServiceRepository::listServiceShipments(ServiceShipmentDirectionENUM direction, qint64 pageNumber,
                                        qint64 pageSize, QList<ServiceShipmentStatusENUM> statuses,
                                        QString storeUid, QString tenantUid) {
    // The facade leaves out a direction without a wire value.
    return guardedModel<ServiceShipmentListResponse>(api_.listServiceShipments(
        tenantUid, storeUid, toApi(direction), toApiKnown(statuses), pageNumber, pageSize));
}

QCoro::Task<ServiceShipment> ServiceRepository::getServiceShipment(QString serviceShipmentUid,
                                                                   QString storeUid, QString tenantUid) {
    return guardedModel<ServiceShipment>(api_.getServiceShipment(tenantUid, storeUid, serviceShipmentUid));
}

QCoro::Task<ServiceShipment> ServiceRepository::createServiceShipment(std::optional<QString> note,
                                                                      QString receiverStoreUid,
                                                                      QString serviceShipmentUid,
                                                                      QString storeUid, QString tenantUid,
                                                                      std::optional<QString> trackingNumber) {
    api::ServiceShipmentCreateRequestSchema body;
    body.serviceShipmentUid = serviceShipmentUid;
    body.receiverStoreUid = receiverStoreUid;
    body.trackingNumber = trackingNumber;
    body.note = note;
    return guardedModel<ServiceShipment>(api_.createServiceShipment(tenantUid, storeUid, body));
}

QCoro::Task<ServiceShipment> ServiceRepository::updateServiceShipment(QString serviceShipmentUid,
                                                                      QString storeUid, QString tenantUid,
                                                                      std::optional<QString> note,
                                                                      std::optional<QString> receiverStoreUid,
                                                                      std::optional<QString> trackingNumber) {
    api::ServiceShipmentUpdateRequestSchema body;
    body.receiverStoreUid = receiverStoreUid;
    body.trackingNumber = trackingNumber;
    body.note = note;
    return guardedModel<ServiceShipment>(
        api_.updateServiceShipment(tenantUid, storeUid, serviceShipmentUid, body));
}

QCoro::Task<> ServiceRepository::deleteServiceShipment(QString serviceShipmentUid, QString storeUid,
                                                       QString tenantUid) {
    return guardedCall(api_.deleteServiceShipment(tenantUid, storeUid, serviceShipmentUid));
}

QCoro::Task<ServiceShipment> ServiceRepository::addServiceShipmentItems(QList<QString> serviceOrderUids,
                                                                        QString serviceShipmentUid,
                                                                        QString storeUid, QString tenantUid) {
    api::ServiceShipmentItemsAddRequestSchema body;
    body.serviceOrderUids = serviceOrderUids;
    return guardedModel<ServiceShipment>(
        api_.addServiceShipmentItems(tenantUid, storeUid, serviceShipmentUid, body));
}

QCoro::Task<ServiceShipment> ServiceRepository::removeServiceShipmentItem(QString shipmentItemUid,
                                                                          QString serviceShipmentUid,
                                                                          QString storeUid,
                                                                          QString tenantUid) {
    return guardedModel<ServiceShipment>(
        api_.removeServiceShipmentItem(tenantUid, storeUid, serviceShipmentUid, shipmentItemUid));
}

QCoro::Task<ServiceShipment> ServiceRepository::takeBackServiceShipmentItem(QString serviceOrderUid,
                                                                            QString serviceShipmentUid,
                                                                            QString storeUid,
                                                                            QString tenantUid) {
    api::ServiceShipmentTakeBackRequestSchema body;
    body.serviceOrderUid = serviceOrderUid;
    return guardedModel<ServiceShipment>(
        api_.takeBackServiceShipmentItem(tenantUid, storeUid, serviceShipmentUid, body));
}

QCoro::Task<ServiceShipment>
ServiceRepository::sendServiceShipment(ServiceShipmentCustomerMessage customerMessage,
                                       QString serviceShipmentUid, QString storeUid, QString tenantUid) {
    api::ServiceShipmentSendRequestSchema body;
    body.customerMessage = customerMessage.toTeskalCore();
    return guardedModel<ServiceShipment>(
        api_.sendServiceShipment(tenantUid, storeUid, serviceShipmentUid, body));
}

QCoro::Task<ServiceShipmentReceiveResult>
ServiceRepository::receiveServiceShipment(bool createSales, ServiceShipmentCustomerMessage customerMessage,
                                          QList<QString> serviceOrderUids, QString serviceShipmentUid,
                                          QString storeUid, QString tenantUid) {
    api::ServiceShipmentReceiveRequestSchema body;
    body.serviceOrderUids = serviceOrderUids;
    body.createSales = createSales;
    body.customerMessage = customerMessage.toTeskalCore();
    return guardedModel<ServiceShipmentReceiveResult>(
        api_.receiveServiceShipment(tenantUid, storeUid, serviceShipmentUid, body));
}

QCoro::Task<Base64EncodedFile>
ServiceRepository::getServiceShipmentPackingListAsPdf(QString serviceShipmentUid, QString storeUid,
                                                      QString tenantUid) {
    return guardedFile(api_.getServiceShipmentPackingListAsPdf(tenantUid, storeUid, serviceShipmentUid));
}

QCoro::Task<ServiceOrderShipmentListResponse>
ServiceRepository::listServiceOrderShipments(qint64 pageNumber, QString serviceOrderUid, QString storeUid,
                                             QString tenantUid) {
    return guardedModel<ServiceOrderShipmentListResponse>(
        api_.listServiceOrderShipments(tenantUid, storeUid, serviceOrderUid, pageNumber));
}

QCoro::Task<QList<ServiceOrderShipment>>
ServiceRepository::listAllServiceOrderShipments(QString serviceOrderUid, QString storeUid,
                                                QString tenantUid) {
    return listAll<ServiceOrderShipment>(
        [this, serviceOrderUid, storeUid, tenantUid](qint64 pageNumber) {
            return listServiceOrderShipments(pageNumber, serviceOrderUid, storeUid, tenantUid);
        },
        QStringLiteral("shipments of a service order"));
}

// Customer portal, messages and documents.

QCoro::Task<ServiceOrder>
ServiceRepository::regenerateServiceOrderPortalToken(QList<MessageTypeENUM> channels, QString serviceOrderUid,
                                                     QString storeUid, QString tenantUid) {
    api::ServiceOrderPortalTokenRequestSchema body;
    body.notifications = toApiKnown(channels);
    return guardedModel<ServiceOrder>(
        api_.regenerateServiceOrderPortalToken(tenantUid, storeUid, serviceOrderUid, body));
}

QCoro::Task<Notification> ServiceRepository::sendServiceOrderMessage(MessageTypeENUM channel,
                                                                     QString serviceOrderUid,
                                                                     QString storeUid, QString templateType,
                                                                     QString tenantUid) {
    api::ServiceOrderSendMessageRequestSchema body;
    body.messageType = knownOrUnset(channel);
    body.templateType = templateType;
    return guardedModel<Notification>(
        api_.sendServiceOrderMessage(tenantUid, storeUid, serviceOrderUid, body));
}

QCoro::Task<NotificationListResponse>
ServiceRepository::listServiceOrderNotifications(qint64 pageNumber, QString serviceOrderUid, QString storeUid,
                                                 QString tenantUid) {
    return guardedModel<NotificationListResponse>(
        api_.listServiceOrderNotifications(tenantUid, storeUid, serviceOrderUid, pageNumber));
}

QCoro::Task<QList<Notification>> ServiceRepository::listAllServiceOrderNotifications(QString serviceOrderUid,
                                                                                     QString storeUid,
                                                                                     QString tenantUid) {
    return listAll<Notification>(
        [this, serviceOrderUid, storeUid, tenantUid](qint64 pageNumber) {
            return listServiceOrderNotifications(pageNumber, serviceOrderUid, storeUid, tenantUid);
        },
        QStringLiteral("notifications of a service order"));
}

QCoro::Task<> ServiceRepository::printServiceOrder(QString printerUid, QString serviceOrderUid,
                                                   QString storeUid, QString tenantUid,
                                                   ServiceOrderPrintTypeENUM type) {
    api::ServiceOrderPrintSchema body;
    body.type = knownOrUnset(type);
    body.printerUid = printerUid;
    return guardedCall(api_.printServiceOrder(tenantUid, storeUid, serviceOrderUid, body));
}

QCoro::Task<Base64EncodedFile>
ServiceRepository::getServiceOrderReportAsPdf(std::optional<QList<QString>> assetUids,
                                              QString serviceOrderUid, QString storeUid, QString tenantUid,
                                              ServiceOrderDocumentTypeENUM documentType) {
    // The facade leaves out a type without a wire value and joins the uids with ",".
    return guardedFile(api_.getServiceOrderReportAsPdf(tenantUid, storeUid, serviceOrderUid,
                                                       toApi(documentType), nonEmpty(assetUids)));
}

QCoro::Task<Notification>
ServiceRepository::emailServiceOrderReport(std::optional<QList<QString>> assetUids, QString email,
                                           QString serviceOrderUid, QString storeUid, QString tenantUid,
                                           ServiceOrderDocumentTypeENUM documentType) {
    api::ServiceOrderDocumentEmailSchema body;
    body.type = knownOrUnset(documentType);
    body.email = email;
    body.assetUids = nonEmpty(assetUids);
    return guardedModel<Notification>(
        api_.emailServiceOrderReport(tenantUid, storeUid, serviceOrderUid, body));
}

// Quotes, terms and signing.

QCoro::Task<ServiceOrder> ServiceRepository::sendServiceOrderQuote(ServiceOrderQuoteRequest request,
                                                                   QString serviceOrderUid, QString storeUid,
                                                                   QString tenantUid) {
    return guardedModel<ServiceOrder>(
        api_.sendServiceOrderQuote(tenantUid, storeUid, serviceOrderUid, request.toTeskalCore()));
}

QCoro::Task<ServiceOrder> ServiceRepository::recordServiceOrderQuoteDecision(
    ServiceOrderQuoteDecisionRequest request, QString serviceOrderUid, QString storeUid, QString tenantUid) {
    return guardedModel<ServiceOrder>(
        api_.recordServiceOrderQuoteDecision(tenantUid, storeUid, serviceOrderUid, request.toTeskalCore()));
}

QCoro::Task<ServiceOrder> ServiceRepository::withdrawServiceOrderQuote(QString serviceOrderUid,
                                                                       QString storeUid, QString tenantUid) {
    return guardedModel<ServiceOrder>(api_.withdrawServiceOrderQuote(tenantUid, storeUid, serviceOrderUid));
}

QCoro::Task<ServiceTermsAcceptanceListResponse>
ServiceRepository::listServiceOrderTermsAcceptances(qint64 pageNumber, QString serviceOrderUid,
                                                    QString storeUid, QString tenantUid) {
    return guardedModel<ServiceTermsAcceptanceListResponse>(
        api_.listServiceOrderTermsAcceptances(tenantUid, storeUid, serviceOrderUid, pageNumber));
}

QCoro::Task<QList<ServiceTermsAcceptance>>
ServiceRepository::listAllServiceOrderTermsAcceptances(QString serviceOrderUid, QString storeUid,
                                                       QString tenantUid) {
    return listAll<ServiceTermsAcceptance>(
        [this, serviceOrderUid, storeUid, tenantUid](qint64 pageNumber) {
            return listServiceOrderTermsAcceptances(pageNumber, serviceOrderUid, storeUid, tenantUid);
        },
        QStringLiteral("terms acceptances of a service order"));
}

QCoro::Task<ServiceTermsAcceptance> ServiceRepository::createServiceOrderTermsAcceptance(
    ServiceTermsAcceptanceCreate request, QString serviceOrderUid, QString storeUid, QString tenantUid) {
    return guardedModel<ServiceTermsAcceptance>(
        api_.createServiceOrderTermsAcceptance(tenantUid, storeUid, serviceOrderUid, request.toTeskalCore()));
}

QCoro::Task<ServiceOrder> ServiceRepository::voidServiceOrderTermsAcceptance(
    QString acceptanceUid, QString reason, QString serviceOrderUid, QString storeUid, QString tenantUid) {
    api::ServiceTermsAcceptanceVoidRequestSchema body;
    body.reason = reason;
    return guardedModel<ServiceOrder>(
        api_.voidServiceOrderTermsAcceptance(tenantUid, storeUid, serviceOrderUid, acceptanceUid, body));
}

QCoro::Task<ServiceOrderSigningSession>
ServiceRepository::createServiceOrderSigningSession(QString serviceOrderUid, QString storeUid,
                                                    QString tenantUid) {
    return guardedModel<ServiceOrderSigningSession>(
        api_.createServiceOrderSigningSession(tenantUid, storeUid, serviceOrderUid));
}

// Secrets.

QCoro::Task<ServiceOrderSecretListResponse>
ServiceRepository::listServiceOrderSecrets(qint64 pageNumber, QString serviceOrderUid, QString storeUid,
                                           QString tenantUid) {
    return guardedModel<ServiceOrderSecretListResponse>(
        api_.listServiceOrderSecrets(tenantUid, storeUid, serviceOrderUid, pageNumber));
}

QCoro::Task<QList<ServiceOrderSecret>>
ServiceRepository::listAllServiceOrderSecrets(QString serviceOrderUid, QString storeUid, QString tenantUid) {
    return listAll<ServiceOrderSecret>(
        [this, serviceOrderUid, storeUid, tenantUid](qint64 pageNumber) {
            return listServiceOrderSecrets(pageNumber, serviceOrderUid, storeUid, tenantUid);
        },
        QStringLiteral("secrets of a service order"));
}

QCoro::Task<ServiceOrderSecret> ServiceRepository::createServiceOrderSecret(ServiceOrderSecretCreate request,
                                                                            QString serviceOrderUid,
                                                                            QString storeUid,
                                                                            QString tenantUid) {
    return guardedModel<ServiceOrderSecret>(
        api_.createServiceOrderSecret(tenantUid, storeUid, serviceOrderUid, request.toTeskalCore()));
}

QCoro::Task<ServiceOrderSecretReveal>
ServiceRepository::revealServiceOrderSecret(QString pin, QString secretUid, QString serviceOrderUid,
                                            QString storeUid, QString tenantUid) {
    // The schema marks the PIN and the revealed value secret, so the log shows them masked.
    api::ServiceOrderSecretRevealRequestSchema body;
    body.pin = pin;
    return guardedModel<ServiceOrderSecretReveal>(
        api_.revealServiceOrderSecret(tenantUid, storeUid, serviceOrderUid, secretUid, body));
}

QCoro::Task<> ServiceRepository::deleteServiceOrderSecret(QString secretUid, QString serviceOrderUid,
                                                          QString storeUid, QString tenantUid) {
    return guardedCall(api_.deleteServiceOrderSecret(tenantUid, storeUid, serviceOrderUid, secretUid));
}

// The service inbox.

QCoro::Task<ServiceUserNotificationListResponse>
ServiceRepository::listServiceUserNotifications(qint64 pageNumber, QString tenantUid) {
    return guardedModel<ServiceUserNotificationListResponse>(
        api_.listServiceUserNotifications(tenantUid, pageNumber));
}

QCoro::Task<ServiceUserNotification>
ServiceRepository::markServiceUserNotificationRead(QString notificationUid, QString tenantUid) {
    return guardedModel<ServiceUserNotification>(
        api_.markServiceUserNotificationRead(tenantUid, notificationUid));
}

QCoro::Task<> ServiceRepository::markAllServiceUserNotificationsRead(QString tenantUid) {
    return guardedCall(api_.markAllServiceUserNotificationsRead(tenantUid));
}

QCoro::Task<qint64> ServiceRepository::getServiceUserNotificationUnreadCount(QString tenantUid) {
    auto call = api_.getServiceUserNotificationUnreadCount(tenantUid);
    return guarded([call = std::move(call)]() mutable -> QCoro::Task<qint64> {
        const api::ServiceUserNotificationUnreadCountResponseSchema answer = co_await std::move(call);
        co_return answer.count;
    });
}

} // namespace palvik
