// FatalError: a programming error the application cannot go on from, such as reading the
// texts before start-up has installed them. It is thrown, never caught on the way.
#pragma once

#include "core/app_exception.h"

namespace palvik {

class FatalError : public AppException {
public:
    explicit FatalError(const QString &message) : AppException(QStringLiteral("FatalError"), message) {}
};

} // namespace palvik
