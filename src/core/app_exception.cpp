// The application's error base and its common kinds.
#include "core/app_exception.h"

namespace palvik {

AppException::AppException(QString typeName, QString message)
    : typeName_(std::move(typeName)), message_(std::move(message)),
      what_((typeName_ + QStringLiteral(": ") + message_).toStdString()) {}

const char *AppException::what() const noexcept { return what_.c_str(); }

NullValueError::NullValueError(const QString &message)
    : AppException(QStringLiteral("NullValueError"), message) {}

ArgumentError::ArgumentError(const QString &message)
    : AppException(QStringLiteral("ArgumentError"), message) {}

FormatException::FormatException(const QString &message)
    : AppException(QStringLiteral("FormatException"), message) {}

QString jsonFaultPlace(std::size_t byte, qsizetype size) {
    if (byte > std::size_t(size)) return QStringLiteral("it ends early, after %1 bytes").arg(size);
    return QStringLiteral("it goes wrong at byte %1 of %2").arg(qulonglong(byte)).arg(size);
}

TypeError::TypeError(const QString &message) : AppException(QStringLiteral("TypeError"), message) {}

} // namespace palvik
