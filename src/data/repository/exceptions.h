// handleException: the one conversion of the repositories' failures; guarded: runs one
// repository operation (call and conversion) with every failure sent through it.
#pragma once

#include <QString>
#include <exception>
#include <qcoro/qcorotask.h>
#include <type_traits>

namespace palvik {

// Never returns. A failure that is not a backend answer goes on unchanged. The code
// "ErrInvalidToken" in the error body (at any status) is reported to crash reporting and
// becomes InvalidDeviceTokenException, unlogged. Any other backend answer becomes a
// TeskalCoreApiException, whose text goes to the developer log.
[[noreturn]] void handleException(const std::exception_ptr &error, const QString &stackTrace);

// The stack trace for handleException, taken where the failure is caught.
QString failureStackTrace();

// Awaits operation() and gives its result. The callable lives in this coroutine's frame, so a
// lambda coroutine may capture by value.
template <typename Operation> auto guarded(Operation operation) -> std::invoke_result_t<Operation &> {
    using Result = typename std::invoke_result_t<Operation &>::value_type;
    try {
        if constexpr (std::is_void_v<Result>) {
            co_await operation();
            co_return;
        } else {
            co_return co_await operation();
        }
    } catch (...) {
        handleException(std::current_exception(), failureStackTrace());
    }
}

} // namespace palvik
