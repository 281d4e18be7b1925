// The text form of a terminal link error, and the errors of a failed terminal connect and of a
// queue that could not be made.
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
    const QString null = QStringLiteral("null");
    return QStringLiteral("PayExError: ") + message + QStringLiteral(" | PayExErrorType: PayExErrorType.") +
           typeName(type) + QStringLiteral(" | Data: ") + data.value_or(null) + QStringLiteral(" | StackTrace: ") +
           stackTrace.value_or(null);
}

PayExTerminalConnectionFailedException::PayExTerminalConnectionFailedException(PayExError error)
    : AppException(QStringLiteral("PayExTerminalConnectionFailedException"), error.message),
      error_(std::move(error)) {}

PayExMessageQueCreateFailedException::PayExMessageQueCreateFailedException(PayExError error)
    : AppException(QStringLiteral("PayExMessageQueCreateFailedException"), error.message),
      error_(std::move(error)) {}

} // namespace palvik
