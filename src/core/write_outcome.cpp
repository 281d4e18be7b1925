// The outcome of a failed write.
#include "core/write_outcome.h"

#include "core/api_exception.h"
#include "core/invalid_device_token_exception.h"
#include "core/teskal_core_api_exception.h"

namespace palvik {

bool writeOutcomeUnknown(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const TeskalCoreApiException &) {
        return false;
    } catch (const ApiException &) {
        return false;
    } catch (const InvalidDeviceTokenException &) {
        return false;
    } catch (...) {
    }
    return true;
}

} // namespace palvik
