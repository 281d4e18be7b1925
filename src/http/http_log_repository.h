// HTTPLogRepository: the process-wide in-memory log of backend exchanges (newest 500), each
// labelled with the operation of the API description that it called.
#pragma once

#include "http/api_description.h"
#include "http/http_log_entry.h"

#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class HTTPLogRepository : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype kMaxEntries = 500;

    static HTTPLogRepository &instance();

    // Loads the API description; a failure is logged and the log carries on without labels.
    QCoro::Task<> init(QString baseAddress);
    // The same with the description read from another file or resource.
    QCoro::Task<> initFrom(QString path, QString baseAddress);
    // Uses the given description (or none) in place of the asset's.
    void setApiSpecDetails(std::optional<ApiSpecDetails> details);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Entries are masked as they are read (see HTTPLogEntry's unmasked bodies).
    const QList<HTTPLogEntry> &entries() const;

    void add(const HTTPLogEntry &entry);
    void clear();
    QList<HTTPLogEntry> search(const QString &query, const HTTPLogFilter &filter) const;

Q_SIGNALS:
    // One per add or clear, delivered after the call that caused it has returned.
    void changes();

private:
    HTTPLogRepository() = default;
    std::optional<ApiSpecOperationDetails> lookupOperation(const QUrl &uri, Method method) const;
    void notifyLater();

    bool enabled_ = true;
    // Mutable: reading an entry masks its bodies once, in place.
    mutable QList<HTTPLogEntry> entries_;
    std::optional<ApiSpecDetails> apiSpec_;
};

} // namespace palvik
