// The refused device token error.
#include "core/invalid_device_token_exception.h"

namespace palvik {

InvalidDeviceTokenException::InvalidDeviceTokenException()
    : AppException(QStringLiteral("InvalidDeviceTokenException"), QStringLiteral("Invalid device token")) {}

const InvalidDeviceTokenException &InvalidDeviceTokenException::instance() {
    static const InvalidDeviceTokenException error;
    return error;
}

} // namespace palvik
