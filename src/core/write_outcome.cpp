// Telling a refused write from one whose answer was lost.
#include "core/write_outcome.h"

#include "core/api_exception.h"
#include "core/invalid_device_token_exception.h"
#include "core/teskal_core_api_exception.h"

namespace palvik {

bool isWriteOutcomeUnknown(const std::exception_ptr &error) {
    if (!error) return false;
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

std::optional<int> answeredStatus(const std::exception_ptr &error) {
    if (!error) return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const TeskalCoreApiException &e) {
        return e.apiException().statusCode();
    } catch (const ApiException &e) {
        return e.statusCode();
    } catch (...) {
    }
    return std::nullopt;
}

bool isNotFoundAnswer(const std::exception_ptr &error) { return answeredStatus(error) == 404; }

} // namespace palvik
