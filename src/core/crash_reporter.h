// CrashReporter: where unexpected errors go. It keeps the tags every report carries and the
// latest breadcrumbs, runs a before-send hook and strips secrets; a client sends the result.
// Reporting never throws and never waits, so a broken client cannot disturb the caller.
#pragma once

#include "core/date_time.h"

#include <QList>
#include <QMap>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

namespace palvik {

enum class CrashLevel { debug, info, warning, error, fatal };

// "debug", "info", "warning", "error", "fatal".
QString crashLevelName(CrashLevel level);

struct CrashBreadcrumb {
    DateTime timestamp;
    QString category;
    QString message;
    QMap<QString, QString> data;
    CrashLevel level = CrashLevel::info;
    bool operator==(const CrashBreadcrumb &) const = default;
};

struct CrashReport {
    // The environment the device is linked to; set by the before-send hook.
    QString environment;
    QString errorType;
    QString message;
    // Where the error was reported from, which is not always where it arose.
    QString stackTrace;
    QMap<QString, QString> tags;
    QList<CrashBreadcrumb> breadcrumbs;
    // Data about this one error (where it was caught, the backend's message).
    QMap<QString, QString> extra;
    CrashLevel level = CrashLevel::error;
    bool operator==(const CrashReport &) const = default;
};

class CrashReporter {
public:
    // Gets the report before it is sent; returns nothing to drop it.
    using BeforeSend = std::function<std::optional<CrashReport>(CrashReport)>;
    static constexpr int maxBreadcrumbs = 100;

    virtual ~CrashReporter();

    void setTag(const QString &key, const QString &value);
    void removeTag(const QString &key);
    // Keeps the latest maxBreadcrumbs.
    void addBreadcrumb(CrashBreadcrumb breadcrumb);
    void setBeforeSend(BeforeSend hook);

    // Reports the error with the stack trace given, the tags and the breadcrumbs.
    void report(const std::exception_ptr &error, const QString &stackTrace,
                const QMap<QString, QString> &extra = {}) noexcept;
    // Reports a message that is no error of the code (a screen left up too long), with the tags
    // and the breadcrumbs.
    void reportMessage(const QString &message, CrashLevel level) noexcept;

    // The installed reporter, or nullptr; reports go nowhere while none is installed.
    static CrashReporter *current();
    // Installs a reporter (nullptr removes it). The caller keeps ownership.
    static void install(CrashReporter *reporter);

    // Values under secret-looking keys, and secrets written into texts, become "[Filtered]".
    static CrashReport withoutSecrets(CrashReport report);

protected:
    // Hands the finished report to the transport; must return without waiting for it.
    virtual void send(const CrashReport &report) = 0;

private:
    void finish(CrashReport report) noexcept;

    QMap<QString, QString> tags_;
    QList<CrashBreadcrumb> breadcrumbs_;
    BeforeSend beforeSend_;
};

// Reports to the installed reporter, if any. Never throws.
void reportError(const std::exception_ptr &error, const QString &stackTrace,
                 const QMap<QString, QString> &extra = {}) noexcept;
void reportMessage(const QString &message, CrashLevel level) noexcept;

} // namespace palvik
