// Suppliers of the tenant (Supplier), the short reference other models carry (SupplierRef), a
// supplier's offer of one product (SupplierProduct), and the requests that create and change
// them.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct SupplierCreateRequestSchema;
struct SupplierListResponse;
struct SupplierNameResponseSchema;
struct SupplierProductListResponse;
struct SupplierProductResponseSchema;
struct SupplierProductUpdateRequestSchema;
struct SupplierResponseSchema;
struct SupplierUpdateRequestSchema;
} // namespace api

struct Supplier {
    QString address;
    QString city;
    QString contactEmail;
    QString contactName;
    QString countryCode;
    DateTime createdAt;
    QString email;
    QString externalId;
    DateTime lastModifiedAt;
    QString name;
    QString phone;
    QString postalCode;
    QString supplierUid;
    QString vatNumber;
    // Hundredths of a percent.
    qint64 fixedDiscountRate = 0;
    // A currency code.
    QString currency;
    qint64 freightPercentage = 0;
    // The store the supplier stands for, when it stands for one.
    std::optional<QString> representedStoreUid;

    static Supplier fromTeskalCore(const api::SupplierResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(address, city, contactEmail, contactName, countryCode, createdAt, email, externalId,
                        lastModifiedAt, name, phone, postalCode, supplierUid, vatNumber, fixedDiscountRate,
                        currency, freightPercentage, representedStoreUid);
    }
    bool operator==(const Supplier &) const = default;
    template <std::same_as<Supplier> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SupplierRef {
    QString supplierUid;
    QString name;

    static SupplierRef fromTeskalCore(const api::SupplierNameResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(supplierUid, name); }
    bool operator==(const SupplierRef &) const = default;
    template <std::same_as<SupplierRef> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SupplierProduct {
    DateTime createdAt;
    DateTime lastModifiedAt;
    QString productUid;
    QString supplierUid;
    // Minor units.
    qint64 purchasePrice = 0;
    QString supplierProductUid;
    QString supplierSku;

    static SupplierProduct fromTeskalCore(const api::SupplierProductResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(createdAt, lastModifiedAt, productUid, supplierUid, purchasePrice, supplierProductUid,
                        supplierSku);
    }
    bool operator==(const SupplierProduct &) const = default;
    template <std::same_as<SupplierProduct> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SupplierListResponse : BaseListResponse<Supplier> {
    static SupplierListResponse fromTeskalCore(const api::SupplierListResponse &schema);
};

struct SupplierProductListResponse : BaseListResponse<SupplierProduct> {
    static SupplierProductListResponse fromTeskalCore(const api::SupplierProductListResponse &schema);
};

// The twelve members that a new supplier and a change of one send. The supplier form always
// gives the name and the country code; everything left absent is not sent. Contact person,
// represented store and bank details are never written.
struct SupplierFields {
    std::optional<QString> address;
    std::optional<QString> city;
    QString countryCode;
    std::optional<QString> email;
    std::optional<QString> externalId;
    QString name;
    std::optional<QString> phone;
    std::optional<QString> postalCode;
    std::optional<QString> vatNumber;
    std::optional<qint64> fixedDiscountRate;
    std::optional<QString> currency;
    std::optional<qint64> freightPercentage;

    template <int = 0> auto fields() const {
        return std::tie(address, city, countryCode, email, externalId, name, phone, postalCode, vatNumber,
                        fixedDiscountRate, currency, freightPercentage);
    }
    bool operator==(const SupplierFields &) const = default;
};

struct SupplierCreate : SupplierFields {
    api::SupplierCreateRequestSchema toTeskalCore() const;

    bool operator==(const SupplierCreate &) const = default;
    template <std::same_as<SupplierCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SupplierUpdate : SupplierFields {
    api::SupplierUpdateRequestSchema toTeskalCore() const;

    bool operator==(const SupplierUpdate &) const = default;
    template <std::same_as<SupplierUpdate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// The purchase price always goes out, also when it is 0.
struct SupplierProductUpdate {
    qint64 purchasePrice = 0;
    QString supplierSku;

    api::SupplierProductUpdateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(purchasePrice, supplierSku); }
    bool operator==(const SupplierProductUpdate &) const = default;
    template <std::same_as<SupplierProductUpdate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
