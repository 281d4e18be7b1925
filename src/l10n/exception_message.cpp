// The text for an error: the backend's own message, a printer error's finished text, the
// certificate and network texts, or the general text after reporting the error.
#include "l10n/exception_message.h"
#include "l10n/unreported_exception_message.h"

#include "core/crash_reporter.h"
#include "core/network_exceptions.h"
#include "core/no_printer_available_exception.h"
#include "core/stack_trace.h"
#include "core/teskal_core_api_exception.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {

QString messageOf(const std::exception_ptr &error, bool report) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const TeskalCoreApiException &e) {
        if (e.errorMessage()) return *e.errorMessage();
        if (e.errorCode()) return *e.errorCode();
        return e.apiException().message();
    } catch (const NoPrinterAvailableException &e) {
        return e.message();
    } catch (...) {
    }
    // Read first, so that a missing catalogue stops here before anything is reported.
    const AppLocalizations &l10n = AppLocalizations::current();
    // The network test accepts certificate failures too, so this comes first.
    if (isCertificateVerificationError(error)) return l10n.certificateVerificationFailedExceptionMessage();
    if (isNetworkFailureError(error)) return l10n.deviceNotConnectedToInternetExceptionMessage();
    if (report) reportError(error, currentStackTrace(2));
    return l10n.somethingWentWrong();
}

} // namespace

QString exceptionMessage(const std::exception_ptr &error) { return messageOf(error, true); }

QString unreportedExceptionMessage(const std::exception_ptr &error) { return messageOf(error, false); }

} // namespace palvik
