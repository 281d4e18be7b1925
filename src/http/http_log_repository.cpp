// The HTTP log's store, its labels and its search.
#include "http/http_log_repository.h"

#include "http/developer_log.h"
#include "http/sanitize_body.h"

#include <QMetaObject>

namespace palvik {

HTTPLogRepository &HTTPLogRepository::instance() {
    static HTTPLogRepository *repository = new HTTPLogRepository();
    return *repository;
}

QCoro::Task<> HTTPLogRepository::init(QString baseAddress) {
    return initFrom(QString::fromLatin1(kApiSpecAssetPath), std::move(baseAddress));
}

QCoro::Task<> HTTPLogRepository::initFrom(QString path, QString baseAddress) {
    try {
        apiSpec_ = co_await parseApiSpecDetailsFrom(path, baseAddress);
    } catch (const std::exception &e) {
        apiSpec_.reset();
        developerLog(QStringLiteral("Failed to parse API operations from API spec: ") +
                         QString::fromUtf8(e.what()),
                     QStringLiteral("HTTPLogRepository"));
    }
}

void HTTPLogRepository::setApiSpecDetails(std::optional<ApiSpecDetails> details) {
    apiSpec_ = std::move(details);
}

std::optional<ApiSpecOperationDetails> HTTPLogRepository::lookupOperation(const QUrl &uri,
                                                                          Method method) const {
    if (!apiSpec_) return std::nullopt;
    try {
        return apiSpec_->getApiSpecOperationFromHttpRequestDetails(methodName(method), uri);
    } catch (...) {
        return std::nullopt;
    }
}

void HTTPLogRepository::notifyLater() {
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT changes(); }, Qt::QueuedConnection);
}

void HTTPLogRepository::add(const HTTPLogEntry &entry) {
    if (!enabled_) return;
    HTTPLogEntry labelled = entry.copyWith(lookupOperation(entry.url, entry.method));
    // A secret that the request carries in its path ("{cvc}") is known only once it is labelled.
    if (labelled.apiOperationDetails)
        labelled.url = maskSecretPathSegments(labelled.url, labelled.apiOperationDetails->path);
    entries_.append(std::move(labelled));
    while (entries_.size() > kMaxEntries)
        entries_.removeFirst();
    notifyLater();
}

const QList<HTTPLogEntry> &HTTPLogRepository::entries() const {
    for (HTTPLogEntry &e : entries_)
        maskPendingBodies(e);
    return entries_;
}

void HTTPLogRepository::clear() {
    entries_.clear();
    notifyLater();
}

QList<HTTPLogEntry> HTTPLogRepository::search(const QString &query, const HTTPLogFilter &filter) const {
    QList<HTTPLogEntry> out;
    const QString needle = query.trimmed().toLower();
    for (HTTPLogEntry &e : entries_) {
        if (!filter.methods.isEmpty() && !filter.methods.contains(e.method)) continue;
        if (!filter.statusCodes.isEmpty()) {
            const auto bucket = e.statusCodeBucket();
            if (!bucket || !filter.statusCodes.contains(*bucket)) continue;
        }
        if (!needle.isEmpty()) {
            const bool inSummary =
                e.apiOperationDetails && e.apiOperationDetails->summary.toLower().contains(needle);
            if (!inSummary && !e.url.toString(QUrl::FullyEncoded).toLower().contains(needle)) continue;
        }
        maskPendingBodies(e);
        out.append(e);
    }
    return out;
}

} // namespace palvik
