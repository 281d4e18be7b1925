// Reading stores and store addresses.
#include "data/models/store/store.h"

#include "api/gen/bank_info_response_schema.h"
#include "api/gen/store_address_list_response.h"
#include "api/gen/store_address_response_schema.h"
#include "api/gen/store_app_setting_response_schema.h"
#include "api/gen/store_list_response.h"
#include "api/gen/store_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

#include <algorithm>

namespace palvik {

namespace {
QList<StoreAddress> ofType(const QList<StoreAddress> &addresses, StoreAddressTypeENUM type) {
    QList<StoreAddress> out;
    for (const StoreAddress &a : addresses)
        if (a.type == type) out.append(a);
    return out;
}
} // namespace

StoreAppSettings StoreAppSettings::fromTeskalCore(const api::StoreAppSettingResponseSchema &s) {
    return {s.enableUnlinkedPayments, s.requireGtinScanBeforeDeliverOut};
}

BankInfo BankInfo::fromTeskalCore(const api::BankInfoResponseSchema &s) {
    return {s.accountNumber, s.bankName, s.iban, s.swift};
}

Store Store::fromTeskalCore(const api::StoreResponseSchema &s) {
    Store t;
    t.address = s.address;
    t.city = s.city;
    t.countryCode = s.countryCode;
    t.defaultReturnWarehouseUid = s.defaultReturnWarehouseUid;
    t.defaultDeliveryWarehouseUid = s.defaultDeliveryWarehouseUid;
    t.defaultWarehouseUid = s.defaultWarehouseUid;
    t.email = s.email;
    t.externalId = s.externalId;
    t.isActive = s.isActive;
    t.latitude = s.latitude;
    t.longitude = s.longitude;
    t.name = s.name;
    t.postalCode = s.postalCode;
    t.phone = s.phone;
    t.purchaseNumberSeriesUid = s.purchaseNumberSeriesUid;
    t.quicksaleCategoryUid = s.quicksaleCategoryUid;
    t.receiptMessage = s.receiptMessage;
    t.emailReceiptMessage = s.emailReceiptMessage;
    t.exchangenoteMessage = s.exchangenoteMessage;
    t.exchangenoteValidDays = s.exchangenoteValidDays;
    t.salesPriceUid = s.salesPriceUid;
    t.appSettings = StoreAppSettings::fromTeskalCore(s.appSettings);
    t.storeUid = s.storeUid;
    t.vatNumber = s.vatNumber;
    t.voucherNumberSeriesUid = s.voucherNumberSeriesUid;
    t.hasWorkShop = s.hasWorkShop;
    t.organizationUid = s.organizationUid;
    t.bankInfo = BankInfo::fromTeskalCore(s.bankInfo);
    t.enableStoreCashReconciliation = s.enableStoreCashReconciliation;
    t.availableExtensions = fromTeskalCoreList<AvailableExtension>(s.availableExtensions);
    for (const auto &day : s.openingHours.openDays)
        if (const WeekDayENUM weekday = fromApi(day.weekday); weekday != WeekDayENUM::unknown)
            t.openDays.append(weekday);
    return t;
}

bool Store::hasTwoInvoiceExtension() const {
    return std::any_of(availableExtensions.begin(), availableExtensions.end(),
                       [](const AvailableExtension &e) { return e.code == ExtensionCodeENUM::twoInvoice; });
}

StoreAddress StoreAddress::fromTeskalCore(const api::StoreAddressResponseSchema &s) {
    return {s.storeAddressUid, s.companyName,    s.vatNumber,     s.address,       s.postalCode, s.city,
            s.countryCode,     s.email,          s.phone,         fromApi(s.type), s.default_,   s.createdBy,
            s.createdAt,       s.lastModifiedBy, s.lastModifiedAt};
}

StoreListResponse StoreListResponse::fromTeskalCore(const api::StoreListResponse &s) {
    return {{fromTeskalCoreList<Store>(s.items), appPagingFromTeskalCore(s.paging)}};
}

StoreAddressListResponse StoreAddressListResponse::fromTeskalCore(const api::StoreAddressListResponse &s) {
    return {{fromTeskalCoreList<StoreAddress>(s.items), appPagingFromTeskalCore(s.paging)}};
}

QList<StoreAddress> StoreAddressListResponse::invoiceAddresses() const {
    return ofType(items, StoreAddressTypeENUM::purchaseInvoiceAddress);
}

QList<StoreAddress> StoreAddressListResponse::deliveryAddresses() const {
    return ofType(items, StoreAddressTypeENUM::deliveryAddress);
}

} // namespace palvik
