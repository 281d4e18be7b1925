// ServiceRepository: the service workshop's backend calls: cases, their lines, events and
// checklists, the sales orders linked to them and the serial number timeline.
#pragma once

#include "core/base64_encoded_file.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/notification/notification.h"
#include "data/models/order/order.h"
#include "data/models/serial_timeline/serial_timeline_entry.h"
#include "data/models/service/service_assignee.h"
#include "data/models/service/service_event.h"
#include "data/models/service/service_form.h"
#include "data/models/service/service_order.h"
#include "data/models/service/service_order_link.h"
#include "data/models/service/service_order_requests.h"
#include "data/models/service/service_order_search.h"
#include "data/models/service/service_quote.h"
#include "data/models/service/service_settings.h"
#include "data/models/service/service_shipment.h"
#include "data/models/service/service_status.h"
#include "data/models/service/service_type.h"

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

    // Workshop set-up. The list-all reads are the capped loop over pages of kListAllPageSize.
    QCoro::Task<ServiceSettings> getServiceSettings(QString tenantUid);
    QCoro::Task<ServiceStoreSettings> getStoreServiceSettings(QString storeUid, QString tenantUid);
    QCoro::Task<ServiceStoreListResponse> listServiceOrderStores(QString tenantUid);
    QCoro::Task<ServiceStatusListResponse> listServiceStatuses(qint64 pageNumber, QString tenantUid);
    QCoro::Task<QList<ServiceStatus>> listAllServiceStatuses(QString tenantUid);
    QCoro::Task<ServiceStatusRuleListResponse> listServiceStatusRules(qint64 pageNumber, QString tenantUid);
    QCoro::Task<QList<ServiceStatusRule>> listAllServiceStatusRules(QString tenantUid);
    QCoro::Task<ServiceTypeListResponse> listServiceTypes(qint64 pageNumber, QString tenantUid);
    QCoro::Task<QList<ServiceType>> listAllServiceTypes(QString tenantUid);
    QCoro::Task<ServiceTypeTurnaround> getServiceTypeTurnaround(QString serviceTypeUid, QString storeUid,
                                                                QString tenantUid);
    QCoro::Task<ServiceFormResolved> getServiceOrderIntakeForm(QString serviceTypeUid, QString storeUid,
                                                               QString tenantUid);
    // "storeUid" always goes out, an empty one as an empty value.
    QCoro::Task<ServiceFormListResponse> listServiceForms(bool includeArchived, qint64 pageNumber,
                                                          QString storeUid, QString tenantUid);
    QCoro::Task<QList<ServiceForm>> listAllServiceForms(QString storeUid, QString tenantUid,
                                                        bool includeArchived = false);
    // Archived fields included.
    QCoro::Task<ServiceFormFieldListResponse> listServiceFormFields(qint64 pageNumber, QString tenantUid);
    QCoro::Task<QList<ServiceFormField>> listAllServiceFormFields(QString tenantUid);
    QCoro::Task<ServiceJobTypeListResponse>
    listServiceJobTypes(qint64 pageNumber, std::optional<QString> serviceTypeUid, QString tenantUid);
    QCoro::Task<QList<ServiceJobType>>
    listAllServiceJobTypes(QString tenantUid, std::optional<QString> serviceTypeUid = std::nullopt);
    // No filter sends no "deprecated".
    QCoro::Task<InsuranceCompanyListResponse> listInsuranceCompanies(std::optional<bool> deprecated,
                                                                     qint64 pageNumber, QString tenantUid);
    QCoro::Task<QList<InsuranceCompany>>
    listAllInsuranceCompanies(QString tenantUid, std::optional<bool> deprecated = std::nullopt);
    QCoro::Task<ServiceTemplateVariableListResponse> listServiceTemplateVariables(qint64 pageNumber,
                                                                                  QString tenantUid);
    QCoro::Task<QList<ServiceTemplateVariable>> listAllServiceTemplateVariables(QString tenantUid);
    // The year's holidays only, without the answer's paging; none is an empty list.
    QCoro::Task<QList<ServiceHoliday>> listServiceHolidays(QString tenantUid, qint64 year);

    // Saved lists.
    QCoro::Task<ServiceSavedListListResponse> listServiceSavedLists(qint64 pageNumber, QString tenantUid);
    QCoro::Task<QList<ServiceSavedList>> listAllServiceSavedLists(QString tenantUid);
    QCoro::Task<ServiceSavedList> createServiceSavedList(ServiceSavedListCreate request, QString tenantUid);
    QCoro::Task<ServiceSavedList> updateServiceSavedList(ServiceSavedListUpdate request, QString savedListUid,
                                                         QString tenantUid);
    QCoro::Task<> deleteServiceSavedList(QString savedListUid, QString tenantUid);

    // Shipments. Failures other than the backend's refusals (time-outs, network errors) pass on
    // unchanged, so that the screens can tell a refused send or receive from an unknown outcome.
    // An unknown direction sends no "direction"; unknown statuses are dropped and the rest go
    // as one "statuses" value each, in order.
    QCoro::Task<ServiceShipmentListResponse> listServiceShipments(ServiceShipmentDirectionENUM direction,
                                                                  qint64 pageNumber, qint64 pageSize,
                                                                  QList<ServiceShipmentStatusENUM> statuses,
                                                                  QString storeUid, QString tenantUid);
    QCoro::Task<ServiceShipment> getServiceShipment(QString serviceShipmentUid, QString storeUid,
                                                    QString tenantUid);
    // The new shipment's uid is the caller's, so a resent create names the same shipment; the
    // cases are added afterwards.
    QCoro::Task<ServiceShipment> createServiceShipment(std::optional<QString> note, QString receiverStoreUid,
                                                       QString serviceShipmentUid, QString storeUid,
                                                       QString tenantUid,
                                                       std::optional<QString> trackingNumber);
    // Only what is given goes out.
    QCoro::Task<ServiceShipment> updateServiceShipment(QString serviceShipmentUid, QString storeUid,
                                                       QString tenantUid,
                                                       std::optional<QString> note = std::nullopt,
                                                       std::optional<QString> receiverStoreUid = std::nullopt,
                                                       std::optional<QString> trackingNumber = std::nullopt);
    QCoro::Task<> deleteServiceShipment(QString serviceShipmentUid, QString storeUid, QString tenantUid);
    QCoro::Task<ServiceShipment> addServiceShipmentItems(QList<QString> serviceOrderUids,
                                                         QString serviceShipmentUid, QString storeUid,
                                                         QString tenantUid);
    QCoro::Task<ServiceShipment> removeServiceShipmentItem(QString shipmentItemUid,
                                                           QString serviceShipmentUid, QString storeUid,
                                                           QString tenantUid);
    QCoro::Task<ServiceShipment> takeBackServiceShipmentItem(QString serviceOrderUid,
                                                             QString serviceShipmentUid, QString storeUid,
                                                             QString tenantUid);
    QCoro::Task<ServiceShipment> sendServiceShipment(ServiceShipmentCustomerMessage customerMessage,
                                                     QString serviceShipmentUid, QString storeUid,
                                                     QString tenantUid);
    QCoro::Task<ServiceShipmentReceiveResult>
    receiveServiceShipment(bool createSales, ServiceShipmentCustomerMessage customerMessage,
                           QList<QString> serviceOrderUids, QString serviceShipmentUid, QString storeUid,
                           QString tenantUid);
    QCoro::Task<Base64EncodedFile> getServiceShipmentPackingListAsPdf(QString serviceShipmentUid,
                                                                      QString storeUid, QString tenantUid);
    QCoro::Task<ServiceOrderShipmentListResponse> listServiceOrderShipments(qint64 pageNumber,
                                                                            QString serviceOrderUid,
                                                                            QString storeUid,
                                                                            QString tenantUid);
    // The shipments the case has travelled in.
    QCoro::Task<QList<ServiceOrderShipment>>
    listAllServiceOrderShipments(QString serviceOrderUid, QString storeUid, QString tenantUid);

    // Customer portal, messages and documents. Unknown channels and types have no wire value and
    // are left out; the request itself still goes.
    // "notifications" always goes out, [] when no known channel is left.
    QCoro::Task<ServiceOrder> regenerateServiceOrderPortalToken(QList<MessageTypeENUM> channels,
                                                                QString serviceOrderUid, QString storeUid,
                                                                QString tenantUid);
    QCoro::Task<Notification> sendServiceOrderMessage(MessageTypeENUM channel, QString serviceOrderUid,
                                                      QString storeUid, QString templateType,
                                                      QString tenantUid);
    QCoro::Task<NotificationListResponse> listServiceOrderNotifications(qint64 pageNumber,
                                                                        QString serviceOrderUid,
                                                                        QString storeUid, QString tenantUid);
    QCoro::Task<QList<Notification>> listAllServiceOrderNotifications(QString serviceOrderUid,
                                                                      QString storeUid, QString tenantUid);
    QCoro::Task<> printServiceOrder(QString printerUid, QString serviceOrderUid, QString storeUid,
                                    QString tenantUid, ServiceOrderPrintTypeENUM type);
    // Absent or empty asset uids send no "assetUids"; given ones go joined by ",".
    QCoro::Task<Base64EncodedFile> getServiceOrderReportAsPdf(std::optional<QList<QString>> assetUids,
                                                              QString serviceOrderUid, QString storeUid,
                                                              QString tenantUid,
                                                              ServiceOrderDocumentTypeENUM documentType);
    QCoro::Task<Notification> emailServiceOrderReport(std::optional<QList<QString>> assetUids, QString email,
                                                      QString serviceOrderUid, QString storeUid,
                                                      QString tenantUid,
                                                      ServiceOrderDocumentTypeENUM documentType);

    // Quotes, terms and signing.
    QCoro::Task<ServiceOrder> sendServiceOrderQuote(ServiceOrderQuoteRequest request, QString serviceOrderUid,
                                                    QString storeUid, QString tenantUid);
    QCoro::Task<ServiceOrder> recordServiceOrderQuoteDecision(ServiceOrderQuoteDecisionRequest request,
                                                              QString serviceOrderUid, QString storeUid,
                                                              QString tenantUid);
    // A POST without a body.
    QCoro::Task<ServiceOrder> withdrawServiceOrderQuote(QString serviceOrderUid, QString storeUid,
                                                        QString tenantUid);
    QCoro::Task<ServiceTermsAcceptanceListResponse> listServiceOrderTermsAcceptances(qint64 pageNumber,
                                                                                     QString serviceOrderUid,
                                                                                     QString storeUid,
                                                                                     QString tenantUid);
    QCoro::Task<QList<ServiceTermsAcceptance>>
    listAllServiceOrderTermsAcceptances(QString serviceOrderUid, QString storeUid, QString tenantUid);
    // The acceptance uid is the caller's, so a resent request names the same acceptance; a
    // second acceptance fails with the backend's "ErrTermsAlreadyAccepted".
    QCoro::Task<ServiceTermsAcceptance>
    createServiceOrderTermsAcceptance(ServiceTermsAcceptanceCreate request, QString serviceOrderUid,
                                      QString storeUid, QString tenantUid);
    QCoro::Task<ServiceOrder> voidServiceOrderTermsAcceptance(QString acceptanceUid, QString reason,
                                                              QString serviceOrderUid, QString storeUid,
                                                              QString tenantUid);
    // A POST without a body.
    QCoro::Task<ServiceOrderSigningSession>
    createServiceOrderSigningSession(QString serviceOrderUid, QString storeUid, QString tenantUid);

    // Secrets.
    QCoro::Task<ServiceOrderSecretListResponse>
    listServiceOrderSecrets(qint64 pageNumber, QString serviceOrderUid, QString storeUid, QString tenantUid);
    QCoro::Task<QList<ServiceOrderSecret>> listAllServiceOrderSecrets(QString serviceOrderUid,
                                                                      QString storeUid, QString tenantUid);
    QCoro::Task<ServiceOrderSecret> createServiceOrderSecret(ServiceOrderSecretCreate request,
                                                             QString serviceOrderUid, QString storeUid,
                                                             QString tenantUid);
    // The PIN goes into this request's body only; nothing of it is kept or logged.
    QCoro::Task<ServiceOrderSecretReveal> revealServiceOrderSecret(QString pin, QString secretUid,
                                                                   QString serviceOrderUid, QString storeUid,
                                                                   QString tenantUid);
    QCoro::Task<> deleteServiceOrderSecret(QString secretUid, QString serviceOrderUid, QString storeUid,
                                           QString tenantUid);

    // The signed-in user's service inbox: pages of 20, read and unread.
    QCoro::Task<ServiceUserNotificationListResponse> listServiceUserNotifications(qint64 pageNumber,
                                                                                  QString tenantUid);
    QCoro::Task<ServiceUserNotification> markServiceUserNotificationRead(QString notificationUid,
                                                                         QString tenantUid);
    QCoro::Task<> markAllServiceUserNotificationsRead(QString tenantUid);
    QCoro::Task<qint64> getServiceUserNotificationUnreadCount(QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
