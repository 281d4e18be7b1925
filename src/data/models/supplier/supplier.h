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

    auto fields() const {
        return std::tie(address, city, contactEmail, contactName, countryCode, createdAt, email, externalId,
                        lastModifiedAt, name, phone, postalCode, supplierUid, vatNumber, fixedDiscountRate,
                        currency, freightPercentage, representedStoreUid);
    }
    bool operator==(const Supplier &) const = default;
    friend size_t qHash(const Supplier &model, size_t seed = 0) { return hashModel(model, seed); }
};

struct SupplierRef {
    QString supplierUid;
    QString name;

    static SupplierRef fromTeskalCore(const api::SupplierNameResponseSchema &schema);

    auto fields() const { return std::tie(supplierUid, name); }
    bool operator==(const SupplierRef &) const = default;
    friend size_t qHash(const SupplierRef &model, size_t seed = 0) { return hashModel(model, seed); }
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

    auto fields() const {
        return std::tie(createdAt, lastModifiedAt, productUid, supplierUid, purchasePrice, supplierProductUid,
                        supplierSku);
    }
    bool operator==(const SupplierProduct &) const = default;
    friend size_t qHash(const SupplierProduct &model, size_t seed = 0) { return hashModel(model, seed); }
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

    auto fields() const {
        return std::tie(address, city, countryCode, email, externalId, name, phone, postalCode, vatNumber,
                        fixedDiscountRate, currency, freightPercentage);
    }
    bool operator==(const SupplierFields &) const = default;
};

struct SupplierCreate : SupplierFields {
    api::SupplierCreateRequestSchema toTeskalCore() const;

    bool operator==(const SupplierCreate &) const = default;
    friend size_t qHash(const SupplierCreate &model, size_t seed = 0) { return hashModel(model, seed); }
};

struct SupplierUpdate : SupplierFields {
    api::SupplierUpdateRequestSchema toTeskalCore() const;

    bool operator==(const SupplierUpdate &) const = default;
    friend size_t qHash(const SupplierUpdate &model, size_t seed = 0) { return hashModel(model, seed); }
};

// The purchase price always goes out, also when it is 0.
struct SupplierProductUpdate {
    qint64 purchasePrice = 0;
    QString supplierSku;

    api::SupplierProductUpdateRequestSchema toTeskalCore() const;

    auto fields() const { return std::tie(purchasePrice, supplierSku); }
    bool operator==(const SupplierProductUpdate &) const = default;
    friend size_t qHash(const SupplierProductUpdate &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
