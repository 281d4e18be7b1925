// Reading the device information and its feature switches; the device call models.
#include "data/models/device/device_info.h"

#include "api/api_settings.h"
#include "api/gen/available_reason_response_schema.h"
#include "api/gen/available_reasons_schema.h"
#include "api/gen/device_info_response_schema.h"
#include "api/gen/device_link_request_schema.h"
#include "api/gen/device_link_response_schema.h"
#include "api/gen/health_status_response.h"
#include "data/models/customer/customer.h"

#include <algorithm>

namespace palvik {

namespace {
const GeneralParameterResponse *settingOf(const QList<GeneralParameterResponse> &settings,
                                          const QString &key) {
    const auto it = std::find_if(settings.begin(), settings.end(),
                                 [&key](const GeneralParameterResponse &p) { return p.key == key; });
    return it == settings.end() ? nullptr : &*it;
}

// Digits with an optional leading minus, nothing else (no blanks, no plus, no fraction).
std::optional<qint64> strictInteger(const QString &text) {
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() == start) return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}
} // namespace

AppException deviceHasNoStoreError() {
    return AppException(QStringLiteral("Exception"), QStringLiteral("Device has no store"));
}

DeviceReason DeviceReason::fromTeskalCore(const api::AvailableReasonResponseSchema &s) {
    return {s.code, s.description, s.reasonUid, s.requiresReference};
}

DeviceReasons DeviceReasons::fromTeskalCore(const api::AvailableReasonsSchema &s) {
    return {fromTeskalCoreList<DeviceReason>(s.discount), fromTeskalCoreList<DeviceReason>(s.return_)};
}

DeviceInfo DeviceInfo::fromTeskalCore(const api::DeviceInfoResponseSchema &s) {
    if (!s.storeInfo) throw deviceHasNoStoreError();
    return {Store::fromTeskalCore(*s.storeInfo),
            Tenant::fromTeskalCore(s.tenantInfo),
            Till::fromTeskalCore(s.tillInfo),
            fromTeskalCoreList<CurrencyDenomination>(s.currencyDenominations),
            s.deviceIdentifier,
            s.name,
            fromTeskalCoreList<BasicPrinter>(s.printers),
            fromTeskalCoreList<GeneralParameterResponse>(s.settings),
            DeviceReasons::fromTeskalCore(s.availableReasons)};
}

QString DeviceInfo::currencyCode() const {
    return currencyDenominations.isEmpty() ? QString() : currencyDenominations.first().currencyCode;
}

std::optional<qint64> DeviceInfo::autoLogoutDurationOnDevice() const {
    const GeneralParameterResponse *setting = settingOf(settings, QStringLiteral("AUTO_LOGOUT"));
    if (!setting || !setting->value) return std::nullopt;
    const std::optional<qint64> seconds = strictInteger(*setting->value);
    if (!seconds || *seconds == -1) return std::nullopt;
    return seconds;
}

qint64 DeviceInfo::autoLogoutDurationInSeconds() const {
    return autoLogoutDurationOnDevice().value_or(tenantInfo.autoLogout);
}

std::optional<DeviceTouchModeENUM> DeviceInfo::deviceTouchMode() const {
    const GeneralParameterResponse *setting = settingOf(settings, QStringLiteral("TOUCH_MODE"));
    if (!setting) return std::nullopt;
    const QString value = setting->value.value_or(QString());
    for (const DeviceTouchModeENUM mode : {DeviceTouchModeENUM::unavailable, DeviceTouchModeENUM::always,
                                           DeviceTouchModeENUM::optionalOff, DeviceTouchModeENUM::optionalOn})
        if (enumValue(mode) == value) return mode;
    return DeviceTouchModeENUM::unavailable;
}

bool DeviceInfo::isTouchModeEnabled() const {
    const auto mode = deviceTouchMode();
    return mode == DeviceTouchModeENUM::always || mode == DeviceTouchModeENUM::optionalOn;
}

bool DeviceInfo::isTouchModeAlwaysSet() const {
    const auto mode = deviceTouchMode();
    return mode == DeviceTouchModeENUM::always || mode == DeviceTouchModeENUM::unavailable;
}

bool DeviceInfo::saleStopAtDelivery() const {
    const GeneralParameterResponse *setting =
        settingOf(settings, QStringLiteral("APP_SALE_STOP_AT_DELIVERY"));
    return setting && setting->value == QStringLiteral("true");
}

bool DeviceInfo::hasPrinterForAction(AvailablePrintActionENUM action) const {
    return std::any_of(printers.begin(), printers.end(),
                       [action](const BasicPrinter &p) { return p.supports(action); });
}

namespace {
bool hasTypedPrinter(const QList<BasicPrinter> &printers, AvailablePrintActionENUM action,
                     PrinterTypeENUM type) {
    return std::any_of(printers.begin(), printers.end(),
                       [&](const BasicPrinter &p) { return p.supports(action) && p.type == type; });
}
} // namespace

bool DeviceInfo::hasPickupLabelPrinter() const {
    return hasTypedPrinter(printers, AvailablePrintActionENUM::pickupLabel, PrinterTypeENUM::label);
}

bool DeviceInfo::hasPickNotePrinter() const {
    return hasTypedPrinter(printers, AvailablePrintActionENUM::pickNote, PrinterTypeENUM::receipt);
}

bool DeviceInfo::hasShortageNotePrinter() const {
    return hasTypedPrinter(printers, AvailablePrintActionENUM::shortageNote, PrinterTypeENUM::receipt);
}

bool DeviceInfo::storeHasEHFExtension() const {
    const QList<AvailableExtension> &available = storeInfo.availableExtensions;
    return std::any_of(available.begin(), available.end(),
                       [](const AvailableExtension &e) { return e.code == ExtensionCodeENUM::ehf; });
}

bool DeviceInfo::isManualSendingOfInvoiceDisabled(const Customer *customer) const {
    if (tenantInfo.settings.sendInvoicesExternally) return true;
    if (customer && storeHasEHFExtension()) return customer->ehf.enabled;
    return false;
}

QString DeviceInfo::tenantHasCentralWarehouseExtensionUid() const {
    for (const TenantExtension &e : tenantInfo.extensions)
        if (e.code == ExtensionCodeENUM::centralWarehouse) return e.tenantExtensionUid;
    return {};
}

bool DeviceInfo::tenantHasExtension(ExtensionCodeENUM code) const {
    const QList<TenantExtension> &extensions = tenantInfo.extensions;
    return std::any_of(extensions.begin(), extensions.end(),
                       [code](const TenantExtension &e) { return e.code == code && e.active; });
}

DeviceHealthStatusResponse DeviceHealthStatusResponse::fromTeskalCore(const api::HealthStatusResponse &s) {
    return {fromApi(s.status), s.message, fromApi(s.environment), s.version, s.buildNumber, s.buildDate};
}

DeviceLinkRequest DeviceLinkRequest::create(QString userCode, QString password, QString systemInformation) {
    return {ApiSettings::current().applicationId, std::move(userCode), std::move(password),
            std::move(systemInformation)};
}

api::DeviceLinkRequestSchema DeviceLinkRequest::toTeskalCore() const {
    api::DeviceLinkRequestSchema schema;
    schema.appId = appId;
    schema.userCode = userCode;
    schema.password = password;
    schema.systemInformation = systemInformation;
    return schema;
}

DeviceLinkResponse DeviceLinkResponse::fromTeskalCore(const api::DeviceLinkResponseSchema &s) {
    return {s.expires, s.token, s.refreshToken};
}

QString shownTillNumber(qint64 tillNumber) { return tillNumber >= 1 ? QString::number(tillNumber) : QString(); }

} // namespace palvik
