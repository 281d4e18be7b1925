// Reading the tenant and choosing the required customer fields.
#include "data/models/tenant/tenant.h"

#include "api/gen/asset_url_schema.h"
#include "api/gen/tenant_app_settings_response_schema.h"
#include "api/gen/tenant_asset_schema.h"
#include "api/gen/tenant_response_schema.h"
#include "api/gen/tenant_settings_response_schema.h"

namespace palvik {

AssetUrl AssetUrl::fromTeskalCore(const api::AssetUrlSchema &s) { return {s.assetUid, s.url}; }

TenantAsset TenantAsset::fromTeskalCore(const api::TenantAssetSchema &s) {
    return {AssetUrl::fromTeskalCore(s.logo), AssetUrl::fromTeskalCore(s.splash)};
}

TenantSettings TenantSettings::fromTeskalCore(const api::TenantSettingsResponseSchema &s) {
    TenantSettings t;
    t.allowExternalCashDrawer = s.allowExternalCashDrawer;
    t.autoLogout = s.autoLogout;
    t.autoPrintReceipt = s.autoPrintReceipt;
    t.numericSkuCounter = s.numericSkuCounter;
    t.printCardPaymentDetails = s.printCardPaymentDetails;
    t.sendInvoicesExternally = s.sendInvoicesExternally;
    t.duplicateCheckCustomerPhoneNumber = s.duplicateCheckCustomerPhoneNumber;
    t.duplicateCheckCustomerVatNumber = s.duplicateCheckCustomerVatNumber;
    t.useOriginalSellerOnCreditLine = s.useOriginalSellerOnCreditLine;
    t.customerContactsRequiresEmail = s.customerContactsRequiresEmail;
    t.customerContactsEmailDuplicateCheck = s.customerContactsEmailDuplicateCheck;
    for (const api::CustomerRequiredFieldENUM field : s.requiredCustomerFields)
        if (const std::optional<QString> value = api::enumJsonValue(field)) // the unknown one has none
            t.requiredCustomerFields.append(value->toLower());
    t.requiredCompanyFields = s.requiredCompanyFields;
    t.requiredCompanyDepartmentFields = s.requiredCompanyDepartmentFields;
    t.requiredContactFields = s.requiredContactFields;
    return t;
}

CustomerRequiredFields TenantSettings::requiredFieldsForContact() const {
    return {requiredContactFields.value_or(requiredCustomerFields), customerContactsRequiresEmail};
}

CustomerRequiredFields TenantSettings::requiredFieldsForCustomer(CustomerTypeENUM customerType,
                                                                 bool isDepartment) const {
    if (isDepartment) return {requiredCompanyDepartmentFields.value_or(requiredCustomerFields), false};
    if (isCompanyOrB2B(customerType)) return {requiredCompanyFields.value_or(requiredCustomerFields), false};
    return {requiredCustomerFields, false};
}

TenantAppSettings TenantAppSettings::fromTeskalCore(const api::TenantAppSettingsResponseSchema &s) {
    return {s.showOutOfStockWarning,  s.defaultParkedOrderLifespanDays,
            s.requirePinCodeForSale,  s.requirePinCodeForCredit,
            s.autoSendWelcomeSms,     s.autoSendWelcomeMail,
            s.defaultCustomerGroupUid};
}

Tenant Tenant::fromTeskalCore(const api::TenantResponseSchema &s) {
    return {s.tenantUid,
            s.name,
            s.pricelistUid,
            s.countryCode,
            s.languageCode,
            fromTeskalCoreList<TenantExtension>(s.extensions),
            s.settings.autoLogout,
            TenantAsset::fromTeskalCore(s.assets),
            TenantSettings::fromTeskalCore(s.settings),
            TenantAppSettings::fromTeskalCore(s.appSettings),
            s.timezone};
}

} // namespace palvik
