// ReceivementRepository: the receivements of goods of a store, their lines, and the e-mail of a
// receivement document.
#pragma once

#include "data/models/enums/products_enums.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/notification/email_notification_request.h"
#include "data/models/purchase_and_receivement/receivement.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class ReceivementRepository {
public:
    explicit ReceivementRepository(CoreApi &api) : api_(api) {}

    // The purchase order always goes out; an empty status list sends no "status".
    QCoro::Task<ReceivementListResponse>
    listReceivements(QString purchaseOrderUid, QList<ReceivementStatusENUM> statuses, QString storeUid,
                     QString tenantUid, std::optional<qint64> pageNumber = {},
                     std::optional<qint64> pageSize = {}, std::optional<QString> productUid = {},
                     std::optional<QString> sortBy = {}, std::optional<SortDirectionENUM> sortDirection = {});
    QCoro::Task<Receivement> getReceivement(QString receivementUid, QString storeUid, QString tenantUid);
    QCoro::Task<Receivement> createReceivement(ReceivementCreate create, QString storeUid, QString tenantUid);
    QCoro::Task<Receivement> updateReceivement(QString receivementUid, ReceivementUpdate update,
                                               QString storeUid, QString tenantUid);
    QCoro::Task<> deleteReceivement(QString receivementUid, QString storeUid, QString tenantUid);
    // The line operations answer the line alone.
    QCoro::Task<ReceivementItem> createReceivementItem(ReceivementItemCreate create, QString receivementUid,
                                                       QString storeUid, QString tenantUid);
    QCoro::Task<ReceivementItem> updateReceivementItem(ReceivementItemUpdate update, QString itemUid,
                                                       QString receivementUid, QString storeUid,
                                                       QString tenantUid);
    QCoro::Task<> deleteReceivementItem(QString itemUid, QString receivementUid, QString storeUid,
                                        QString tenantUid);
    QCoro::Task<> sendReceivementToEmail(EmailNotificationRequest request, QString receivementUid,
                                         QString storeUid, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
