// DeveloperLogCapture: keeps the log lines written while it is alive, with the developer log's
// debug lines switched on.
#pragma once

#include <QLoggingCategory>
#include <QStringList>

namespace palvik::test {

class DeveloperLogCapture {
public:
    DeveloperLogCapture() {
        lines().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("palvik.developer.debug=true"));
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { lines().append(text); });
    }
    ~DeveloperLogCapture() {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }
    DeveloperLogCapture(const DeveloperLogCapture &) = delete;
    DeveloperLogCapture &operator=(const DeveloperLogCapture &) = delete;

    static QStringList &lines() {
        static QStringList captured;
        return captured;
    }

private:
    QtMessageHandler previous_ = nullptr;
};

} // namespace palvik::test
