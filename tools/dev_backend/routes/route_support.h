// What the routes files share: writing a record as the answer, the paging of a list answer and
// the common refusals.
#pragma once

#include "api/gen/paging.h"
#include "dev_backend/dev_backend.h"

#include <QDateTime>
#include <QStringList>
#include <nlohmann/json.hpp>

namespace palvik::devbackend {

// The answer of a record, written by its generated writer.
template <typename Record> BackendAnswer ok(const Record &record, int status = 200) {
    return BackendAnswer::json(status, QByteArray::fromStdString(record.toJson().dump()));
}

// The page of `count` items that starts at item `offset`.
api::Paging pagingOf(qint64 totalCount, qint64 pageNumber = 1, qint64 pageSize = 100);

// The page number and size of a call's query, with the defaults of the declared operation.
struct PageRequest {
    qint64 number = 1;
    qint64 size = 100;
    qint64 offset() const { return (number - 1) * size; }
};
PageRequest pageOf(const Call &call, qint64 defaultSize = 100);

BackendAnswer notFound(const QString &code, const QString &message);

// A real one-page PDF with the title and one text line after another.
QByteArray onePagePdf(const QString &title, const QStringList &lines);
BackendAnswer badRequest(const QString &message);
// The refusal of an e-mail's recipients: none at all, or one that is not an address.
std::optional<BackendAnswer> refusedRecipients(const QList<QString> &recipients);

// The "fromDateTime" and "toDateTime" of a request's body as the wall-clock times they name,
// whether marked as UTC or not, with their texts as sent.
struct RequestPeriod {
    QString fromText;
    QString toText;
    QDateTime from;
    QDateTime to;
    bool valid = false;
};
RequestPeriod requestPeriodOf(const Call &call);
BackendAnswer badPeriod();

struct DemoTenant;
struct DemoWarehouse;
// The store a warehouse belongs to: the tenant's own unless it names another.
QString warehouseStoreUid(const DemoTenant &tenant, const DemoWarehouse &warehouse);
QString warehouseStoreName(const DemoTenant &tenant, const DemoWarehouse &warehouse);

} // namespace palvik::devbackend
