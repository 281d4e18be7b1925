// Tasks started without waiting: their escaping errors are reported and shown.
#include "features/sale/start_unawaited.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/crash_reporter.h"
#include "core/stack_trace.h"
#include "l10n/unreported_exception_message.h"

#include <QPointer>
#include <QWidget>

namespace palvik {

namespace {

// The frame of this coroutine keeps the task alive until it has finished.
QCoro::Task<> runUnawaited(QCoro::Task<> task, QPointer<QWidget> from, bool fromScreen) {
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    reportError(failure, currentStackTrace(1));
    // Reported once above, so the text is taken without a second report.
    if (fromScreen && from) GlobalBanner::showErrorBannerIfBound(unreportedExceptionMessage(failure));
}

} // namespace

void startUnawaited(QCoro::Task<> task, QWidget *from) {
    runUnawaited(std::move(task), QPointer<QWidget>(from), from != nullptr);
}

} // namespace palvik
