// Tenant: the retail chain that owns the device's store, with its images, extensions and the
// two groups of settings that steer features.
#pragma once

#include "data/models/customer/customer_required_fields.h"
#include "data/models/enums/customers_enums.h"
#include "data/models/extensions/tenant_extension.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct AssetUrlSchema;
struct TenantAssetSchema;
struct TenantSettingsResponseSchema;
struct TenantAppSettingsResponseSchema;
struct TenantResponseSchema;
} // namespace api

struct AssetUrl {
    QString assetUid;
    QString url;

    static AssetUrl fromTeskalCore(const api::AssetUrlSchema &schema);

    template <int = 0> auto fields() const { return std::tie(assetUid, url); }
    bool operator==(const AssetUrl &) const = default;
    template <std::same_as<AssetUrl> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct TenantAsset {
    AssetUrl logo;
    AssetUrl splash;

    static TenantAsset fromTeskalCore(const api::TenantAssetSchema &schema);

    template <int = 0> auto fields() const { return std::tie(logo, splash); }
    bool operator==(const TenantAsset &) const = default;
    template <std::same_as<TenantAsset> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct TenantSettings {
    bool allowExternalCashDrawer = false;
    qint64 autoLogout = 0; // seconds
    bool autoPrintReceipt = false;
    qint64 numericSkuCounter = 0;
    bool printCardPaymentDetails = false;
    bool sendInvoicesExternally = false;
    bool duplicateCheckCustomerPhoneNumber = false;
    bool duplicateCheckCustomerVatNumber = false;
    bool useOriginalSellerOnCreditLine = false;
    bool customerContactsRequiresEmail = false;
    bool customerContactsEmailDuplicateCheck = false;
    // The backend's field values in lower case ("postalcode"), as CustomerRequiredFields tests them.
    QList<QString> requiredCustomerFields;
    // Absent means "use requiredCustomerFields"; an empty list is a list.
    std::optional<QList<QString>> requiredCompanyFields;
    std::optional<QList<QString>> requiredCompanyDepartmentFields;
    std::optional<QList<QString>> requiredContactFields;

    static TenantSettings fromTeskalCore(const api::TenantSettingsResponseSchema &schema);

    CustomerRequiredFields requiredFieldsForContact() const;
    CustomerRequiredFields requiredFieldsForCustomer(CustomerTypeENUM customerType, bool isDepartment) const;

    template <int = 0> auto fields() const {
        return std::tie(allowExternalCashDrawer, autoLogout, autoPrintReceipt, numericSkuCounter,
                        printCardPaymentDetails, sendInvoicesExternally, duplicateCheckCustomerPhoneNumber,
                        duplicateCheckCustomerVatNumber, useOriginalSellerOnCreditLine,
                        customerContactsRequiresEmail, customerContactsEmailDuplicateCheck,
                        requiredCustomerFields, requiredCompanyFields, requiredCompanyDepartmentFields,
                        requiredContactFields);
    }
    bool operator==(const TenantSettings &) const = default;
    template <std::same_as<TenantSettings> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct TenantAppSettings {
    bool showOutOfStockWarning = false;
    qint64 defaultParkedOrderLifespanDays = 0;
    bool requirePinCodeForSale = false;
    bool requirePinCodeForCredit = false;
    bool autoSendWelcomeSms = false;
    bool autoSendWelcomeMail = false;
    QString defaultCustomerGroupUid;

    static TenantAppSettings fromTeskalCore(const api::TenantAppSettingsResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(showOutOfStockWarning, defaultParkedOrderLifespanDays, requirePinCodeForSale,
                        requirePinCodeForCredit, autoSendWelcomeSms, autoSendWelcomeMail,
                        defaultCustomerGroupUid);
    }
    bool operator==(const TenantAppSettings &) const = default;
    template <std::same_as<TenantAppSettings> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct Tenant {
    QString tenantUid;
    QString name;
    QString pricelistUid;
    QString countryCode;
    QString languageCode; // the tenant's default language
    QList<TenantExtension> extensions;
    qint64 autoLogout = 0; // seconds, the same as settings.autoLogout
    TenantAsset assets;
    TenantSettings settings;
    TenantAppSettings appSettings;
    QString timezone;

    static Tenant fromTeskalCore(const api::TenantResponseSchema &schema);

    bool hasAssetSplash() const { return !assets.splash.url.isEmpty(); }

    template <int = 0> auto fields() const {
        return std::tie(tenantUid, name, pricelistUid, countryCode, languageCode, extensions, autoLogout,
                        assets, settings, appSettings, timezone);
    }
    bool operator==(const Tenant &) const = default;
    template <std::same_as<Tenant> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
