// The derived values of a logged exchange.
#include "http/http_log_entry.h"

#include <QUrlQuery>

namespace palvik {

std::optional<DateTime> HTTPLogEntry::endTimestamp() const {
    if (!durationMs) return std::nullopt;
    return timestamp.addMilliseconds(*durationMs);
}

QList<QPair<QString, QString>> HTTPLogEntry::queryParams() const {
    QList<QPair<QString, QString>> out;
    const QString query = url.query(QUrl::FullyEncoded);
    if (query.isEmpty()) return out;
    for (const QString &pair : query.split(u'&')) {
        if (pair.isEmpty()) continue;
        const qsizetype eq = pair.indexOf(u'=');
        auto decode = [](QString s) { return QUrl::fromPercentEncoding(s.replace(u'+', u' ').toUtf8()); };
        const QString name = decode(eq < 0 ? pair : pair.left(eq));
        const QString value = eq < 0 ? QString() : decode(pair.mid(eq + 1));
        auto it = std::find_if(out.begin(), out.end(), [&](const auto &p) { return p.first == name; });
        if (it != out.end())
            it->second = value;
        else
            out.append({name, value});
    }
    return out;
}

std::optional<HTTPStatusCode> HTTPLogEntry::statusCodeBucket() const {
    if (error) return HTTPStatusCode::error;
    if (!statusCode) return std::nullopt;
    return *statusCode >= 200 && *statusCode <= 299 ? HTTPStatusCode::success : HTTPStatusCode::error;
}

QString HTTPLogEntry::groupKey() const {
    QString key = methodName(method) + u' ' + url.scheme() + QStringLiteral("://") +
                  url.authority(QUrl::FullyEncoded) + url.path(QUrl::FullyEncoded);
    const QString query = url.query(QUrl::FullyEncoded);
    if (!query.isEmpty()) key += u'?' + query;
    return key;
}

HTTPLogEntry HTTPLogEntry::copyWith(std::optional<std::optional<ApiSpecOperationDetails>> details,
                                    std::optional<std::optional<int>> count) const {
    HTTPLogEntry copy = *this;
    if (details) copy.apiOperationDetails = *details;
    if (count) copy.groupCount = *count;
    return copy;
}

} // namespace palvik
