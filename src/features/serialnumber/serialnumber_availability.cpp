// Serial number availability against taken numbers and the backend's stock.
#include "features/serialnumber/serialnumber_availability.h"

#include "api/device_context.h"
#include "core/teskal_core_api_exception.h"
#include "data/repository/warehouse_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

namespace palvik {

QString stockRefusalText(AvailabilityTypeENUM type) {
    const AppLocalizations &t = AppLocalizations::current();
    return type == AvailabilityTypeENUM::receive ? t.serialnumberAlreadyExistsOnWarehouse()
                                                 : t.serialnumberValidationErrorNotFoundOnWarehouse();
}

QString availabilityErrorText(const std::exception_ptr &error, AvailabilityTypeENUM type) {
    try {
        std::rethrow_exception(error);
    } catch (const TeskalCoreApiException &e) {
        const std::optional<QString> &code = e.errorCode();
        if (code && (*code == u"ErrWarehouseProductSerialNotFound" || *code == u"ErrWarehouseProductSerialExists"))
            return stockRefusalText(type);
    } catch (...) {
    }
    return exceptionMessage(error);
}

bool serialnumberIsUnavailable(const QString &serialnumber, const QStringList &unavailableSerialnumbers) {
    const QString wanted = serialnumber.trimmed().toLower();
    for (const QString &taken : unavailableSerialnumbers)
        if (taken.trimmed().toLower() == wanted) return true;
    return false;
}

QCoro::Task<std::optional<QString>>
serialnumberAvailabilityRefusal(AvailabilityTypeENUM availabilityType, QString productUid, QString serialnumber,
                                std::optional<QString> storeUid, WarehouseRepository &warehouseRepository,
                                QString warehouseUid) {
    if (warehouseUid.isEmpty())
        co_return AppLocalizations::current().serialnumberValidationErrorMissingWarehouse();
    std::optional<QString> refusal;
    try {
        const QString store = storeUid ? *storeUid : requireDeviceContext().storeUid();
        const QString tenant = requireDeviceContext().tenantUid();
        co_await warehouseRepository.checkAvailableSerialnumber(availabilityType, productUid, serialnumber, store,
                                                                tenant, warehouseUid);
    } catch (...) {
        refusal = availabilityErrorText(std::current_exception(), availabilityType);
    }
    co_return refusal;
}

} // namespace palvik
