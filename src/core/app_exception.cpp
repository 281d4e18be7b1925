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

} // namespace palvik
