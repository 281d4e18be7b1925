// Helpers of the routes files.
#include "dev_backend/routes/route_support.h"

#include "dev_backend/demo_tenant.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace palvik::devbackend {

api::Paging pagingOf(qint64 totalCount, qint64 pageNumber, qint64 pageSize) {
    api::Paging paging;
    paging.pageNumber = pageNumber;
    paging.pageSize = pageSize;
    paging.totalCount = totalCount;
    return paging;
}

RequestPeriod requestPeriodOf(const Call &call) {
    RequestPeriod p;
    const nlohmann::json body = nlohmann::json::parse(call.request.body.toStdString(), nullptr, false);
    if (!body.is_object() || !body.value("fromDateTime", nlohmann::json()).is_string() ||
        !body.value("toDateTime", nlohmann::json()).is_string())
        return p;
    p.fromText = QString::fromStdString(body["fromDateTime"].get<std::string>());
    p.toText = QString::fromStdString(body["toDateTime"].get<std::string>());
    p.from = QDateTime::fromString(p.fromText.left(19), Qt::ISODate);
    p.to = QDateTime::fromString(p.toText.left(19), Qt::ISODate);
    p.valid = p.from.isValid() && p.to.isValid();
    return p;
}

BackendAnswer badPeriod() { return badRequest(QStringLiteral("fromDateTime and toDateTime are required")); }

PageRequest pageOf(const Call &call, qint64 defaultSize) {
    PageRequest page;
    page.size = defaultSize;
    bool ok = false;
    if (const auto number = call.query("pageNumber")) {
        const qint64 n = number->toLongLong(&ok);
        if (ok && n >= 1) page.number = n;
    }
    if (const auto size = call.query("pageSize")) {
        const qint64 n = size->toLongLong(&ok);
        if (ok && n >= 1) page.size = n;
    }
    return page;
}

BackendAnswer notFound(const QString &code, const QString &message) {
    return BackendAnswer::error(404, code, message);
}

BackendAnswer badRequest(const QString &message) {
    return BackendAnswer::error(400, QStringLiteral("ErrBadRequest"), message);
}

std::optional<BackendAnswer> refusedRecipients(const QList<QString> &recipients) {
    if (recipients.isEmpty()) return badRequest(QStringLiteral("No recipient"));
    for (const QString &to : recipients)
        if (!to.contains(u'@')) return badRequest(QStringLiteral("Not an e-mail address: ") + to);
    return std::nullopt;
}

QByteArray onePagePdf(const QString &title, const QStringList &lines) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setResolution(72);
        QPainter painter(&writer);
        int y = 30;
        for (const QString &line : lines) {
            painter.drawText(20, y, line);
            y += 16;
        }
    }
    return bytes;
}

QString warehouseStoreUid(const DemoTenant &tenant, const DemoWarehouse &warehouse) {
    return warehouse.storeUid.isEmpty() ? tenant.storeUid : warehouse.storeUid;
}

QString warehouseStoreName(const DemoTenant &tenant, const DemoWarehouse &warehouse) {
    return warehouse.storeUid.isEmpty() ? tenant.storeName : tenant.otherStores.value(warehouse.storeUid);
}

} // namespace palvik::devbackend
