// Store: one store of the tenant with its address, warehouses, number series, printed texts,
// app settings, bank details and available extensions; its addresses; the pages of both.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/tenant_enums.h"
#include "data/models/extensions/tenant_extension.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct StoreResponseSchema;
struct StoreListResponse;
struct StoreAppSettingResponseSchema;
struct BankInfoResponseSchema;
struct StoreAddressResponseSchema;
struct StoreAddressListResponse;
} // namespace api

struct StoreAppSettings {
    bool enableUnlinkedPayments = false;
    bool requireGtinScanBeforeDeliverOut = false;

    static StoreAppSettings fromTeskalCore(const api::StoreAppSettingResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(enableUnlinkedPayments, requireGtinScanBeforeDeliverOut);
    }
    bool operator==(const StoreAppSettings &) const = default;
    template <std::same_as<StoreAppSettings> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct BankInfo {
    QString accountNumber;
    QString bankName;
    QString iban;
    QString swift;

    static BankInfo fromTeskalCore(const api::BankInfoResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(accountNumber, bankName, iban, swift); }
    bool operator==(const BankInfo &) const = default;
    template <std::same_as<BankInfo> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct Store {
    QString address;
    QString city;
    QString countryCode;
    QString defaultReturnWarehouseUid;
    QString defaultDeliveryWarehouseUid;
    QString defaultWarehouseUid;
    QString email;
    QString externalId;
    bool isActive = false;
    double latitude = 0;
    double longitude = 0;
    QString name;
    QString postalCode;
    QString phone;
    QString purchaseNumberSeriesUid;
    QString quicksaleCategoryUid;
    QString receiptMessage;
    QString emailReceiptMessage;
    QString exchangenoteMessage;
    qint64 exchangenoteValidDays = 0;
    QString salesPriceUid;
    StoreAppSettings appSettings;
    QString storeUid;
    QString vatNumber;
    QString voucherNumberSeriesUid;
    bool hasWorkShop = false;
    QString organizationUid;
    BankInfo bankInfo;
    bool enableStoreCashReconciliation = false;
    QList<AvailableExtension> availableExtensions;
    // The days of the opening hours the client knows, in the backend's order.
    QList<WeekDayENUM> openDays;

    static Store fromTeskalCore(const api::StoreResponseSchema &schema);

    bool hasTwoInvoiceExtension() const;

    template <int = 0> auto fields() const {
        return std::tie(address, city, countryCode, defaultReturnWarehouseUid, defaultDeliveryWarehouseUid,
                        defaultWarehouseUid, email, externalId, isActive, latitude, longitude, name,
                        postalCode, phone, purchaseNumberSeriesUid, quicksaleCategoryUid, receiptMessage,
                        emailReceiptMessage, exchangenoteMessage, exchangenoteValidDays, salesPriceUid,
                        appSettings, storeUid, vatNumber, voucherNumberSeriesUid, hasWorkShop,
                        organizationUid, bankInfo, enableStoreCashReconciliation, availableExtensions,
                        openDays);
    }
    bool operator==(const Store &) const = default;
    template <std::same_as<Store> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct StoreAddress {
    QString storeAddressUid;
    QString companyName;
    QString vatNumber;
    QString address;
    QString postalCode;
    QString city;
    QString countryCode;
    QString email;
    QString phone;
    StoreAddressTypeENUM type = StoreAddressTypeENUM::unknown;
    bool isDefault = false;
    QString createdBy;
    DateTime createdAt;
    QString lastModifiedBy;
    DateTime lastModifiedAt;

    static StoreAddress fromTeskalCore(const api::StoreAddressResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(storeAddressUid, companyName, vatNumber, address, postalCode, city, countryCode,
                        email, phone, type, isDefault, createdBy, createdAt, lastModifiedBy, lastModifiedAt);
    }
    bool operator==(const StoreAddress &) const = default;
    template <std::same_as<StoreAddress> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct StoreListResponse : BaseListResponse<Store> {
    static StoreListResponse fromTeskalCore(const api::StoreListResponse &schema);
};

struct StoreAddressListResponse : BaseListResponse<StoreAddress> {
    static StoreAddressListResponse fromTeskalCore(const api::StoreAddressListResponse &schema);

    // In the order received.
    QList<StoreAddress> invoiceAddresses() const;
    QList<StoreAddress> deliveryAddresses() const;
};

} // namespace palvik
