// ServiceOrder: one service case as the backend keeps it, with its totals, part and work lines
// (ServiceOrderItem), attached files (ServiceOrderAsset), intake form answers
// (ServiceOrderFormValue), job types (ServiceJobTypeRef) and checklist answers
// (ServiceOrderChecklistAnswer); ServiceOrderListResponse is one page of cases.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/service_enums.h"
#include "data/models/model_value.h"
#include "data/models/product/product_cover_image.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct ServiceJobTypeRefSchema;
struct ServiceOrderAssetResponse;
struct ServiceOrderChecklistAnswerSchema;
struct ServiceOrderFormValueResponseSchema;
struct ServiceOrderItemResponseSchema;
struct ServiceOrderListResponse;
struct ServiceOrderResponseSchema;
struct ServiceOrderTotalsSchema;
} // namespace api

struct ServiceOrderTotals {
    qint64 goodsTotal = 0;
    qint64 otherTotal = 0;
    qint64 grandTotal = 0;

    static ServiceOrderTotals fromTeskalCore(const api::ServiceOrderTotalsSchema &schema);

    template <int = 0> auto fields() const { return std::tie(goodsTotal, otherTotal, grandTotal); }
    bool operator==(const ServiceOrderTotals &) const = default;
    template <std::same_as<ServiceOrderTotals> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// One part or work line of a case.
struct ServiceOrderItem {
    QString serviceOrderItemUid;
    QString serviceOrderUid;
    QString warehouseUid;
    QString warehouseName;
    QString stockStoreUid;
    QString tenantUserUid;
    QString tenantUserDisplayName;
    QString productUid;
    // Empty when the line is not on a sales order.
    QString salesOrderUid;
    // Hundredths of a unit.
    qint64 quantity = 0;
    QString name;
    QString sku;
    ProductCoverImage coverImage;
    bool priceOverride = false;
    qint64 price = 0;
    qint64 costPrice = 0;
    qint64 originalPrice = 0;
    QString discountReasonCode;
    QString discountReference;
    qint64 totalPrice = 0;
    qint64 totalCostPrice = 0;
    // The part fitted, and the one taken out.
    QString serialNumber;
    QString removedSerialNumber;
    QString note;
    QString orderItemReferenceValue;
    DateTime createdAt;
    QString createdBy;
    DateTime lastModifiedAt;
    QString lastModifiedBy;

    static ServiceOrderItem fromTeskalCore(const api::ServiceOrderItemResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(serviceOrderItemUid, serviceOrderUid, warehouseUid, warehouseName, stockStoreUid,
                        tenantUserUid, tenantUserDisplayName, productUid, salesOrderUid, quantity, name, sku,
                        coverImage, priceOverride, price, costPrice, originalPrice, discountReasonCode,
                        discountReference, totalPrice, totalCostPrice, serialNumber, removedSerialNumber,
                        note, orderItemReferenceValue, createdAt, createdBy, lastModifiedAt, lastModifiedBy);
    }
    bool operator==(const ServiceOrderItem &) const = default;
    template <std::same_as<ServiceOrderItem> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// A file or photo attached to a case.
struct ServiceOrderAsset {
    QString assetUid;
    QString name;
    QString description;
    bool isPublic = false;
    // Shown to the customer on the portal.
    bool customerVisible = false;
    QString publicUrl;
    QString mimeType;
    // As the backend writes it.
    QString size;
    DateTime createdAt;
    QString createdBy;
    QString tenantUserUid;
    QString tenantUserDisplayName;

    static ServiceOrderAsset fromTeskalCore(const api::ServiceOrderAssetResponse &schema);

    template <int = 0> auto fields() const {
        return std::tie(assetUid, name, description, isPublic, customerVisible, publicUrl, mimeType, size,
                        createdAt, createdBy, tenantUserUid, tenantUserDisplayName);
    }
    bool operator==(const ServiceOrderAsset &) const = default;
    template <std::same_as<ServiceOrderAsset> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// The answer to one field of the intake form.
struct ServiceOrderFormValue {
    QString serviceFormFieldUid;
    QString fieldKey;
    QString label;
    ServiceFormFieldTypeENUM fieldType = ServiceFormFieldTypeENUM::unknown;
    // customField for an ordinary question, also when the backend sends no kind.
    ServiceFormFieldSystemKindENUM systemKind = ServiceFormFieldSystemKindENUM::customField;
    // Shown masked.
    bool sensitive = false;
    QString value;
    QList<QString> values;
    // The backend withheld the answer.
    bool redacted = false;

    static ServiceOrderFormValue fromTeskalCore(const api::ServiceOrderFormValueResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(serviceFormFieldUid, fieldKey, label, fieldType, systemKind, sensitive, value, values,
                        redacted);
    }
    bool operator==(const ServiceOrderFormValue &) const = default;
    template <std::same_as<ServiceOrderFormValue> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceJobTypeRef {
    QString serviceJobTypeUid;
    QString name;

    static ServiceJobTypeRef fromTeskalCore(const api::ServiceJobTypeRefSchema &schema);

    template <int = 0> auto fields() const { return std::tie(serviceJobTypeUid, name); }
    bool operator==(const ServiceJobTypeRef &) const = default;
    template <std::same_as<ServiceJobTypeRef> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// One checklist line of a job type, ticked or not; item is the line's text, which names it.
struct ServiceOrderChecklistAnswer {
    QString serviceJobTypeUid;
    QString item;
    bool checked = false;
    QString tenantUserUid;
    QString tenantUserDisplayName;
    // The user behind a shared screen account, when answered on one.
    QString screenAccountTenantUserUid;
    DateTime answeredAt;

    static ServiceOrderChecklistAnswer fromTeskalCore(const api::ServiceOrderChecklistAnswerSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(serviceJobTypeUid, item, checked, tenantUserUid, tenantUserDisplayName,
                        screenAccountTenantUserUid, answeredAt);
    }
    bool operator==(const ServiceOrderChecklistAnswer &) const = default;
    template <std::same_as<ServiceOrderChecklistAnswer> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceOrder {
    QString serviceOrderUid;
    QString storeUid;
    QString workshopStoreUid;
    // Where the item is now.
    QString locationStoreUid;
    // Where the case was registered.
    QString createdFromStoreUid;
    // The sales order line of the item, when it was bought here, and its order.
    QString orderProductLineUid;
    QString orderUid;
    QString customerUid;
    QString customerName;
    // Empty when nobody has the case.
    QString assignedUserUid;
    QString assignedUserDisplayName;
    QString serviceTypeUid;
    QString serviceTypeName;
    QString serviceStatusUid;
    QString serviceStatusName;
    ServiceStateENUM serviceState = ServiceStateENUM::unknown;
    QString title;
    QString serviceNumber;
    QString externalServiceNumber;
    QString externalSalesOrderNumber;
    QString description;
    PriorityENUM priority = PriorityENUM::unknown;
    qint64 estimatedPrice = 0;
    qint64 maxPrice = 0;
    std::optional<DateTime> readyAtEstimate;
    DateTime createdAt;
    QString createdBy;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    ServiceOrderTotals totals;
    QList<ServiceOrderItem> items;
    QList<ServiceOrderAsset> assets;
    QString rmaOrderItemUid;
    QString rmaOrderUid;
    QList<ServiceOrderFormValue> formValues;
    QString intakeFormUid;
    QList<ServiceJobTypeRef> serviceJobTypes;
    QList<ServiceOrderChecklistAnswer> checklistAnswers;
    std::optional<qint64> quotedPrice;
    ServiceOrderQuoteStateENUM quoteState = ServiceOrderQuoteStateENUM::unknown;
    ServiceOrderPaymentStateENUM paymentState = ServiceOrderPaymentStateENUM::unknown;
    std::optional<qint64> amountDue;
    QString termsText;
    QString termsUrl;
    bool termsAccepted = false;
    ServiceOrderCoverageENUM coverage = ServiceOrderCoverageENUM::unknown;
    QString productUid;
    // The insurer's customer record, for insurance claims.
    QString insuranceCompanyCustomerUid;
    qint64 deductible = 0;
    QString claimNumber;

    static ServiceOrder fromTeskalCore(const api::ServiceOrderResponseSchema &schema);

    bool isAssigned() const { return !assignedUserUid.isEmpty(); }
    // Late: the estimate lies before now and the case is neither ready nor finished. The
    // instants are compared, whatever kind either value has; now is the current time source's.
    bool isOverdue() const;

    template <int = 0> auto fields() const {
        return std::tie(serviceOrderUid, storeUid, workshopStoreUid, locationStoreUid, createdFromStoreUid,
                        orderProductLineUid, orderUid, customerUid, customerName, assignedUserUid,
                        assignedUserDisplayName, serviceTypeUid, serviceTypeName, serviceStatusUid,
                        serviceStatusName, serviceState, title, serviceNumber, externalServiceNumber,
                        externalSalesOrderNumber, description, priority, estimatedPrice, maxPrice,
                        readyAtEstimate, createdAt, createdBy, lastModifiedAt, lastModifiedBy, totals, items,
                        assets, rmaOrderItemUid, rmaOrderUid, formValues, intakeFormUid, serviceJobTypes,
                        checklistAnswers, quotedPrice, quoteState, paymentState, amountDue, termsText,
                        termsUrl, termsAccepted, coverage, productUid, insuranceCompanyCustomerUid,
                        deductible, claimNumber);
    }
    bool operator==(const ServiceOrder &) const = default;
    template <std::same_as<ServiceOrder> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceOrderListResponse : BaseListResponse<ServiceOrder> {
    static ServiceOrderListResponse fromTeskalCore(const api::ServiceOrderListResponse &schema);
};

} // namespace palvik
