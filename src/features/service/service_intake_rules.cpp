// The service intake's shared comparison rules.
#include "features/service/service_intake_rules.h"

#include "core/teskal_core_api_exception.h"

namespace palvik {

QString serviceIntakeFoldSerial(const QString &text) { return text.trimmed().toLower(); }

bool serviceIntakeUidIsDuplicate(const std::exception_ptr &error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const TeskalCoreApiException &e) {
        return e.errorCode() == QStringLiteral("ErrDuplicatePrimaryKey");
    } catch (...) {
    }
    return false;
}

} // namespace palvik
