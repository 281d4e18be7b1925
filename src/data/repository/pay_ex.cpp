// The text form of a terminal link error.
#include "data/repository/pay_ex.h"

namespace palvik {

namespace {
QString typeName(PayExErrorType type) {
    switch (type) {
    case PayExErrorType::fatal:
        return QStringLiteral("fatal");
    case PayExErrorType::warning:
        return QStringLiteral("warning");
    case PayExErrorType::notice:
        break;
    }
    return QStringLiteral("notice");
}
} // namespace

QString PayExError::toString() const {
    return QStringLiteral("PayExError: ") + message + QStringLiteral(" | PayExErrorType: ") + typeName(type) +
           QStringLiteral(" | Data: ") + data + QStringLiteral(" | StackTrace: ") + stackTrace;
}

} // namespace palvik
