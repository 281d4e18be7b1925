// Operations on the four statuses of value and action holders that screens branch on.
#include "data/models/enums/async_status_x.h"

namespace palvik::AsyncStatusX {

namespace {
std::function<QWidget *()> &workingIndicatorFactory() {
    static std::function<QWidget *()> factory;
    return factory;
}
} // namespace

bool isInProgress(AsyncStatus status) { return status == AsyncStatus::inProgress; }
bool isError(AsyncStatus status) { return status == AsyncStatus::error; }

void when(AsyncStatus status, const std::function<void()> &onError) {
    if (status == AsyncStatus::error && onError)
        onError();
}

QWidget *map(AsyncStatus status, const std::function<QWidget *()> &onComplete,
             const std::function<QWidget *()> &onError, const std::function<void()> &onInProgress) {
    switch (status) {
    case AsyncStatus::complete: return onComplete();
    case AsyncStatus::error: return onError();
    case AsyncStatus::idle:
    case AsyncStatus::inProgress: break;
    }
    if (onInProgress)
        onInProgress();
    const auto &factory = workingIndicatorFactory();
    return factory ? factory() : nullptr;
}

void setWorkingIndicatorFactory(std::function<QWidget *()> factory) {
    workingIndicatorFactory() = std::move(factory);
}

} // namespace palvik::AsyncStatusX
