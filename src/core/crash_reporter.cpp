// Crash reporting: the report's making, its hook and the stripping of secrets.
#include "core/crash_reporter.h"

#include "core/app_exception.h"

#include <QRegularExpression>
#include <typeinfo>

namespace palvik {

namespace {

CrashReporter *installed = nullptr;

const QString filtered = QStringLiteral("[Filtered]");

// The key's words, camel case and separators split: "userPinCode" gives user, pin, code.
bool isSecretKey(const QString &key) {
    static const QRegularExpression camel(QStringLiteral("([a-z0-9])([A-Z])"));
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9]+"));
    QString snake = key;
    snake.replace(camel, QStringLiteral("\\1_\\2"));
    const QStringList words = snake.toLower().split(separators, Qt::SkipEmptyParts);
    static const QStringList secretWords = {
        QStringLiteral("token"),         QStringLiteral("pin"),    QStringLiteral("pincode"),
        QStringLiteral("password"),      QStringLiteral("passwd"), QStringLiteral("secret"),
        QStringLiteral("authorization"), QStringLiteral("cookie"), QStringLiteral("apikey"),
        QStringLiteral("jwt"),           QStringLiteral("cvc"),
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &w = words[i];
        if (secretWords.contains(w) || w.endsWith(QLatin1String("token")) ||
            w.endsWith(QLatin1String("password")))
            return true;
        // The device identifier doubles as the device's refresh token.
        if (w == QLatin1String("deviceidentifier") ||
            (w == QLatin1String("device") && i + 1 < words.size() && words[i + 1] == QLatin1String("identifier")))
            return true;
    }
    return false;
}

QString withoutSecrets(QString text) {
    // "token=abc", "pin: 1234", "\"password\":\"x\"", the same inside JSON written into a JSON
    // text (quotes escaped as \"), and bearer credentials. The device identifier is the
    // device's refresh token.
    static const QRegularExpression assigned(
        QStringLiteral(
            "((?:[A-Za-z_]*token|\\bpin(?:code)?|password|passwd|secret|authorization|cookie|api_?key|[A-Za-z_]*cvc"
            "|device_?identifier)"
            "(?:\\\\*[\"'])?\\s*[:=]\\s*(?:\\\\*[\"'])?)(?:bearer\\s+|basic\\s+)?[^\\s\"'&,;}\\\\]+"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bearer(QStringLiteral("\\b(bearer|basic)\\s+[A-Za-z0-9._~+/=-]+"),
                                           QRegularExpression::CaseInsensitiveOption);
    text.replace(assigned, QStringLiteral("\\1") + filtered);
    text.replace(bearer, QStringLiteral("\\1 ") + filtered);
    return text;
}

QMap<QString, QString> withoutSecrets(QMap<QString, QString> values) {
    for (auto it = values.begin(); it != values.end(); ++it)
        it.value() = isSecretKey(it.key()) ? filtered : withoutSecrets(it.value());
    return values;
}

void describe(const std::exception_ptr &error, CrashReport &report) {
    try {
        if (error) std::rethrow_exception(error);
        report.errorType = QStringLiteral("null");
    } catch (const AppException &e) {
        report.errorType = e.typeName();
        report.message = e.message();
    } catch (const std::exception &e) {
        report.errorType = QString::fromUtf8(typeid(e).name());
        report.message = QString::fromUtf8(e.what());
    } catch (...) {
        report.errorType = QStringLiteral("unknown");
    }
}

} // namespace

QString crashLevelName(CrashLevel level) {
    switch (level) {
    case CrashLevel::debug:
        return QStringLiteral("debug");
    case CrashLevel::info:
        return QStringLiteral("info");
    case CrashLevel::warning:
        return QStringLiteral("warning");
    case CrashLevel::error:
        return QStringLiteral("error");
    case CrashLevel::fatal:
        return QStringLiteral("fatal");
    }
    return QStringLiteral("error");
}

CrashReporter::~CrashReporter() {
    if (installed == this) installed = nullptr;
}

void CrashReporter::setTag(const QString &key, const QString &value) { tags_.insert(key, value); }

void CrashReporter::removeTag(const QString &key) { tags_.remove(key); }

void CrashReporter::addBreadcrumb(CrashBreadcrumb breadcrumb) {
    breadcrumbs_.append(std::move(breadcrumb));
    while (breadcrumbs_.size() > maxBreadcrumbs)
        breadcrumbs_.removeFirst();
}

void CrashReporter::setBeforeSend(BeforeSend hook) { beforeSend_ = std::move(hook); }

CrashReport CrashReporter::withoutSecrets(CrashReport report) {
    report.message = palvik::withoutSecrets(report.message);
    report.stackTrace = palvik::withoutSecrets(report.stackTrace);
    report.tags = palvik::withoutSecrets(report.tags);
    report.extra = palvik::withoutSecrets(report.extra);
    for (CrashBreadcrumb &b : report.breadcrumbs) {
        b.message = palvik::withoutSecrets(b.message);
        b.data = palvik::withoutSecrets(b.data);
    }
    return report;
}

void CrashReporter::report(const std::exception_ptr &error, const QString &stackTrace,
                           const QMap<QString, QString> &extra) noexcept {
    try {
        CrashReport report;
        describe(error, report);
        report.stackTrace = stackTrace;
        report.extra = extra;
        finish(std::move(report));
    } catch (...) {
        // A report that cannot be made is lost; the caller carries on.
    }
}

void CrashReporter::reportMessage(const QString &message, CrashLevel level) noexcept {
    try {
        CrashReport report;
        report.message = message;
        report.level = level;
        finish(std::move(report));
    } catch (...) {
    }
}

void CrashReporter::finish(CrashReport report) noexcept {
    try {
        report.tags = tags_;
        report.breadcrumbs = breadcrumbs_;
        if (beforeSend_) {
            std::optional<CrashReport> kept = beforeSend_(std::move(report));
            if (!kept) return;
            report = std::move(*kept);
        }
        // After the hook, so that nothing the hook adds carries a secret either.
        send(withoutSecrets(std::move(report)));
    } catch (...) {
        // A report that cannot be made or sent is lost; the caller carries on.
    }
}

CrashReporter *CrashReporter::current() { return installed; }

void CrashReporter::install(CrashReporter *reporter) { installed = reporter; }

void reportMessage(const QString &message, CrashLevel level) noexcept {
    if (CrashReporter *reporter = CrashReporter::current()) reporter->reportMessage(message, level);
}

void reportError(const std::exception_ptr &error, const QString &stackTrace,
                 const QMap<QString, QString> &extra) noexcept {
    if (CrashReporter *reporter = CrashReporter::current()) reporter->report(error, stackTrace, extra);
}

} // namespace palvik
