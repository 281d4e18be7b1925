// NoPrinterAvailableException: the device has no printer for a print action; its message is
// finished and localised when it is made.
#pragma once

#include "core/app_exception.h"

namespace palvik {

class NoPrinterAvailableException : public AppException {
public:
    explicit NoPrinterAvailableException(const QString &message)
        : AppException(QStringLiteral("NoPrinterAvailableException"), message) {}
};

} // namespace palvik
