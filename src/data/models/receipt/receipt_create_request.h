// The receipt requests: a receipt for some lines of an order (ReceiptCreateRequest), the
// receipt search over every store of the tenant (ReceiptTenantSearchRequest), and what the
// backend is to print, e-mail or make a PDF of for an order or receipt (OrderPrintRequest,
// OrderEmail, OrderPdfCreate).
#pragma once

#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct OrderEmailSchema;
struct OrderPDFSchema;
struct OrderPrintSchema;
struct ReceiptCreateRequestSchema;
struct TenantOrderReceiptSearchSchema;
} // namespace api

struct ReceiptCreateRequest {
    QList<QString> orderItemUids;

    api::ReceiptCreateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(orderItemUids); }
    bool operator==(const ReceiptCreateRequest &) const = default;
    template <std::same_as<ReceiptCreateRequest> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ReceiptTenantSearchRequest {
    std::optional<QList<QString>> storeUids;
    std::optional<QString> orderNumber;
    std::optional<QList<QString>> voucherNumbers;
    std::optional<QList<QString>> productUids;

    api::TenantOrderReceiptSearchSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(storeUids, orderNumber, voucherNumbers, productUids);
    }
    bool operator==(const ReceiptTenantSearchRequest &) const = default;
    template <std::same_as<ReceiptTenantSearchRequest> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderPrintRequest {
    OrderPrintTypeENUM type = OrderPrintTypeENUM::unknown;
    std::optional<QList<QString>> orderItemUids;
    // Sent as a date only.
    std::optional<DateTime> exchangenoteValidUntil;
    QString printerUid;
    std::optional<QString> orderHandlingUid;

    api::OrderPrintSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(type, orderItemUids, exchangenoteValidUntil, printerUid, orderHandlingUid);
    }
    bool operator==(const OrderPrintRequest &) const = default;
    template <std::same_as<OrderPrintRequest> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderEmail {
    OrderEmailTypeENUM type = OrderEmailTypeENUM::unknown;
    QString email;

    api::OrderEmailSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(type, email); }
    bool operator==(const OrderEmail &) const = default;
    template <std::same_as<OrderEmail> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Always a receipt; receipt() is the one instance in use.
struct OrderPdfCreate {
    OrderPdfTypeENUM type = OrderPdfTypeENUM::receipt;

    static OrderPdfCreate receipt() { return {}; }
    api::OrderPDFSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(type); }
    bool operator==(const OrderPdfCreate &) const = default;
    template <std::same_as<OrderPdfCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
