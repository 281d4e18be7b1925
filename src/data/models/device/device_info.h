// DeviceInfo: the device as the backend describes it (store, tenant, till, printers, settings,
// reasons, till currency) with the getters that are the client's feature switches; and the
// small models of the device calls: reasons, health, device link and login.
#pragma once

#include "core/app_exception.h"
#include "core/teskal_user.h"
#include "data/models/common/general_parameter_response.h"
#include "data/models/config/printer.h"
#include "data/models/currency/currency_details.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/enums/tenant_enums.h"
#include "data/models/model_value.h"
#include "data/models/store/store.h"
#include "data/models/tenant/tenant.h"
#include "data/models/till/till.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct DeviceInfoResponseSchema;
struct AvailableReasonsSchema;
struct AvailableReasonResponseSchema;
struct HealthStatusResponse;
struct DeviceLinkRequestSchema;
struct DeviceLinkResponseSchema;
} // namespace api
struct Customer;

// The error of device information without a store.
AppException deviceHasNoStoreError();

struct DeviceReason {
    QString code;
    QString description;
    QString reasonUid;
    bool requiresReference = false; // the reason asks for a reference text

    static DeviceReason fromTeskalCore(const api::AvailableReasonResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(code, description, reasonUid, requiresReference);
    }
    bool operator==(const DeviceReason &) const = default;
    template <std::same_as<DeviceReason> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct DeviceReasons {
    QList<DeviceReason> discountReasons;
    QList<DeviceReason> returnReasons;

    static DeviceReasons fromTeskalCore(const api::AvailableReasonsSchema &schema);

    template <int = 0> auto fields() const { return std::tie(discountReasons, returnReasons); }
    bool operator==(const DeviceReasons &) const = default;
    template <std::same_as<DeviceReasons> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct DeviceInfo {
    Store storeInfo;
    Tenant tenantInfo;
    Till tillInfo; // always there; hasTillInfo tells whether it names a till
    QList<CurrencyDenomination> currencyDenominations;
    QString deviceIdentifier;
    QString name;
    QList<BasicPrinter> printers;
    QList<GeneralParameterResponse> settings;
    DeviceReasons availableReasons;

    // Fails with deviceHasNoStoreError() when the answer has no store.
    static DeviceInfo fromTeskalCore(const api::DeviceInfoResponseSchema &schema);

    QString storeName() const { return storeInfo.name; }
    QString storeUid() const { return storeInfo.storeUid; }
    bool hasStoreInfo() const { return !storeInfo.storeUid.isEmpty() && !storeInfo.name.isEmpty(); }
    bool hasTenantInfo() const { return !tenantInfo.tenantUid.isEmpty() && !tenantInfo.name.isEmpty(); }
    bool hasTillInfo() const { return !tillInfo.tillUid.isEmpty(); }
    // Of the first denomination; empty without any.
    QString currencyCode() const;

    // "AUTO_LOGOUT" as a decimal integer; nothing when missing, not an integer, or -1.
    std::optional<qint64> autoLogoutDurationOnDevice() const;
    // The device's value where it has one, else the tenant's.
    qint64 autoLogoutDurationInSeconds() const;
    // "TOUCH_MODE"; nothing without that setting, unavailable for a text it does not know.
    std::optional<DeviceTouchModeENUM> deviceTouchMode() const;
    bool isTouchModeEnabled() const;
    // The user cannot switch the mode.
    bool isTouchModeAlwaysSet() const;
    bool saleStopAtDelivery() const;

    bool hasPrinterForAction(AvailablePrintActionENUM action) const;
    bool hasReceiptPrinter() const { return hasPrinterForAction(AvailablePrintActionENUM::receipt); }
    bool hasExchangeNotePrinter() const {
        return hasPrinterForAction(AvailablePrintActionENUM::exchangenote);
    }
    bool hasGiftcardBarcodePrinter() const {
        return hasPrinterForAction(AvailablePrintActionENUM::giftcardBarcode);
    }
    bool hasProductLabelPrinter() const { return hasPrinterForAction(AvailablePrintActionENUM::product); }
    // These three also need the printer type that prints them.
    bool hasPickupLabelPrinter() const;
    bool hasPickNotePrinter() const;
    bool hasShortageNotePrinter() const;

    bool storeHasEHFExtension() const;
    // customer: the order's customer, or nullptr.
    bool isManualSendingOfInvoiceDisabled(const Customer *customer) const;
    // The first central-warehouse extension's uid, active or not; empty without one.
    QString tenantHasCentralWarehouseExtensionUid() const;

    // Active tenant extensions; present but inactive counts as off.
    bool tenantHasExtension(ExtensionCodeENUM code) const;
    bool tenantHasB2BExtension() const { return tenantHasExtension(ExtensionCodeENUM::b2b); }
    bool tenantHasBrenmarkDirectExtension() const {
        return tenantHasExtension(ExtensionCodeENUM::brenmarkDirect);
    }
    bool tenantHasCampaignExtension() const { return tenantHasExtension(ExtensionCodeENUM::campaign); }
    bool tenantHasCentralWarehouseExtension() const {
        return tenantHasExtension(ExtensionCodeENUM::centralWarehouse);
    }
    bool tenantHasCompanyRegistryExtension() const {
        return tenantHasExtension(ExtensionCodeENUM::companyRegistry);
    }
    bool tenantHasEHFExtension() const { return tenantHasExtension(ExtensionCodeENUM::ehf); }
    bool tenantHasExternalCustomerSearchExtension() const {
        return tenantHasExtension(ExtensionCodeENUM::externalCustomerSearch);
    }
    bool tenantHasExternalOrderSearchExtension() const {
        return tenantHasExtension(ExtensionCodeENUM::externalOrderSearch);
    }
    bool tenantHasHollinExtension() const { return tenantHasExtension(ExtensionCodeENUM::hollin); }
    bool tenantHasInterStoreTradeExtension() const {
        return tenantHasExtension(ExtensionCodeENUM::interStoreTrade);
    }
    bool tenantHasLoyaltyPointsExtension() const {
        return tenantHasExtension(ExtensionCodeENUM::loyaltyPoints);
    }
    bool tenantHasOmniumExtension() const { return tenantHasExtension(ExtensionCodeENUM::omnium); }
    bool tenantHasOrderDeviationExtension() const {
        return tenantHasExtension(ExtensionCodeENUM::orderDeviation);
    }
    bool tenantHasPayExGiftcardExtension() const {
        return tenantHasExtension(ExtensionCodeENUM::payexGiftcard);
    }
    bool tenantHasSMSExtension() const { return tenantHasExtension(ExtensionCodeENUM::sms); }
    bool tenantHasServiceExtension() const { return tenantHasExtension(ExtensionCodeENUM::serviceWorkshop); }
    bool tenantHasStoreCreditExtension() const { return tenantHasExtension(ExtensionCodeENUM::storeCredit); }
    bool tenantHasTeskalGiftCardExtension() const {
        return tenantHasExtension(ExtensionCodeENUM::teskalgiftcard);
    }

    template <int = 0> auto fields() const {
        return std::tie(storeInfo, tenantInfo, tillInfo, currencyDenominations, deviceIdentifier, name,
                        printers, settings, availableReasons);
    }
    bool operator==(const DeviceInfo &) const = default;
    template <std::same_as<DeviceInfo> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct DeviceHealthStatusResponse {
    HealthStatusENUM status = HealthStatusENUM::unknown;
    QString message;
    EnvironmentENUM environment = EnvironmentENUM::unknown;
    QString version;
    QString buildNumber;
    QString buildDate;

    static DeviceHealthStatusResponse fromTeskalCore(const api::HealthStatusResponse &schema);

    template <int = 0> auto fields() const {
        return std::tie(status, message, environment, version, buildNumber, buildDate);
    }
    bool operator==(const DeviceHealthStatusResponse &) const = default;
    template <std::same_as<DeviceHealthStatusResponse> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Linking this installation to a device. No text form: it holds the password.
struct DeviceLinkRequest {
    QString appId;
    QString userCode;
    QString password;
    QString systemInformation;

    // With the application identifier of the API settings.
    static DeviceLinkRequest create(QString userCode, QString password, QString systemInformation);
    api::DeviceLinkRequestSchema toTeskalCore() const;

    bool operator==(const DeviceLinkRequest &) const = default;
};

// The device tokens, for the device storage only.
struct DeviceLinkResponse {
    qint64 expires = 0;
    QString token;
    QString refreshToken;

    static DeviceLinkResponse fromTeskalCore(const api::DeviceLinkResponseSchema &schema);
    bool operator==(const DeviceLinkResponse &) const = default;
};

struct LoginResponse {
    QString accessToken;
    TeskalUser user;
};

// A till number as the user sees it: nothing for a device without a till (number 0).
QString shownTillNumber(qint64 tillNumber);

} // namespace palvik
