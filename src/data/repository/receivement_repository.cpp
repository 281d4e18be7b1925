// The receivement calls.
#include "data/repository/receivement_repository.h"

#include "api/core_api.h"
#include "api/gen/email_notification_request_schema.h"
#include "api/gen/receivement_create_request_schema.h"
#include "api/gen/receivement_item_create_request_schema.h"
#include "api/gen/receivement_item_response_schema.h"
#include "api/gen/receivement_item_update_request_schema.h"
#include "api/gen/receivement_list_response.h"
#include "api/gen/receivement_response_schema.h"
#include "api/gen/receivement_update_request_schema.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<ReceivementListResponse> ReceivementRepository::listReceivements(
    QString purchaseOrderUid, QList<ReceivementStatusENUM> statuses, QString storeUid, QString tenantUid,
    std::optional<qint64> pageNumber, std::optional<qint64> pageSize, std::optional<QString> productUid,
    std::optional<QString> sortBy, std::optional<SortDirectionENUM> sortDirection) {
    return guardedModel<ReceivementListResponse>(
        api_.listReceivements(tenantUid, storeUid, productUid, purchaseOrderUid, toApi(statuses), pageNumber,
                              pageSize, sortBy, toApi(sortDirection)));
}

QCoro::Task<Receivement> ReceivementRepository::getReceivement(QString receivementUid, QString storeUid,
                                                               QString tenantUid) {
    return guardedModel<Receivement>(api_.getReceivement(tenantUid, storeUid, receivementUid));
}

QCoro::Task<Receivement> ReceivementRepository::createReceivement(ReceivementCreate create, QString storeUid,
                                                                  QString tenantUid) {
    return guardedModel<Receivement>(api_.createReceivement(tenantUid, storeUid, create.toTeskalCore()));
}

QCoro::Task<Receivement> ReceivementRepository::updateReceivement(QString receivementUid,
                                                                  ReceivementUpdate update, QString storeUid,
                                                                  QString tenantUid) {
    return guardedModel<Receivement>(
        api_.updateReceivement(tenantUid, storeUid, receivementUid, update.toTeskalCore()));
}

QCoro::Task<> ReceivementRepository::deleteReceivement(QString receivementUid, QString storeUid,
                                                       QString tenantUid) {
    return guardedCall(api_.deleteReceivement(tenantUid, storeUid, receivementUid));
}

QCoro::Task<ReceivementItem> ReceivementRepository::createReceivementItem(ReceivementItemCreate create,
                                                                          QString receivementUid,
                                                                          QString storeUid,
                                                                          QString tenantUid) {
    return guardedModel<ReceivementItem>(
        api_.createReceivementItem(tenantUid, storeUid, receivementUid, create.toTeskalCore()));
}

QCoro::Task<ReceivementItem>
ReceivementRepository::updateReceivementItem(ReceivementItemUpdate update, QString itemUid,
                                             QString receivementUid, QString storeUid, QString tenantUid) {
    return guardedModel<ReceivementItem>(
        api_.updateReceivementItem(tenantUid, storeUid, receivementUid, itemUid, update.toTeskalCore()));
}

QCoro::Task<> ReceivementRepository::deleteReceivementItem(QString itemUid, QString receivementUid,
                                                           QString storeUid, QString tenantUid) {
    return guardedCall(api_.deleteReceivementItem(tenantUid, storeUid, receivementUid, itemUid));
}

QCoro::Task<> ReceivementRepository::sendReceivementToEmail(EmailNotificationRequest request,
                                                            QString receivementUid, QString storeUid,
                                                            QString tenantUid) {
    return guardedCall(
        api_.sendEmailOfReceivement(tenantUid, storeUid, receivementUid, request.toTeskalCore()));
}

} // namespace palvik
