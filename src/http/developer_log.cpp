// The developer log, on Qt's debug output.
#include "http/developer_log.h"

#include <QLoggingCategory>

namespace palvik {

namespace {
Q_LOGGING_CATEGORY(developer, "palvik.developer")
}

void developerLog(const QString &message, const QString &name) {
    qCDebug(developer).noquote() << QStringLiteral("[%1] %2").arg(name, message);
}

} // namespace palvik
