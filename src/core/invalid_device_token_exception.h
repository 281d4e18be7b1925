// InvalidDeviceTokenException: the backend refused the device's token; one shared instance.
#pragma once

#include "core/app_exception.h"

namespace palvik {

class InvalidDeviceTokenException : public AppException {
public:
    InvalidDeviceTokenException();

    // What the repositories throw, by copy.
    static const InvalidDeviceTokenException &instance();
};

} // namespace palvik
