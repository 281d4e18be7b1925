// The writes on a service case: a new case (ServiceOrderCreate, with its form answers
// ServiceOrderFormValueRequest and secrets ServiceOrderSecretCreate), a change to one
// (ServiceOrderUpdate), a new or changed line (ServiceOrderItemCreate, ServiceOrderItemUpdate), one
// checklist answer (ServiceOrderChecklistAnswerRequest) and a whole checklist
// (ServiceOrderChecklistSubmitRequest). The uids of new records are the client's, carried as
// given, so a resent request names the same record.
#pragma once

#include "core/date_time.h"
#include "core/wrapped.h"
#include "data/models/enums/service_enums.h"
#include "data/models/service/service_event.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct ServiceOrderChecklistAnswerRequestSchema;
struct ServiceOrderChecklistSubmitRequestSchema;
struct ServiceOrderCreateRequestSchema;
struct ServiceOrderFormValueSchema;
struct ServiceOrderItemCreateRequestSchema;
struct ServiceOrderItemUpdateRequestSchema;
struct ServiceOrderSecretCreateRequestSchema;
struct ServiceOrderUpdateRequestSchema;
} // namespace api

// One answer of the intake form.
struct ServiceOrderFormValueRequest {
    QString serviceFormFieldUid;
    std::optional<QString> value;
    // The choices of a multiple-choice field; sent as given, also empty.
    QList<QString> values;

    api::ServiceOrderFormValueSchema toTeskalCore() const;

    bool operator==(const ServiceOrderFormValueRequest &) const = default;
};

// A secret given at intake (a pass code, say).
struct ServiceOrderSecretCreate {
    QString secretUid;
    QString label;
    std::optional<QString> value;
    // The form field the secret answers.
    QString serviceFormFieldUid;

    api::ServiceOrderSecretCreateRequestSchema toTeskalCore() const;

    bool operator==(const ServiceOrderSecretCreate &) const = default;
};

struct ServiceOrderCreate {
    // Empty until the intake takes the copy with its idempotency key.
    QString serviceOrderUid;
    std::optional<QString> customerUid;
    std::optional<QString> serviceTypeUid;
    std::optional<QString> orderProductLineUid;
    std::optional<QString> externalSalesOrderNumber;
    QString title;
    QString description;
    // Never sent: a new case takes the backend's priority.
    std::optional<PriorityENUM> priority;
    // Sent in UTC.
    std::optional<DateTime> readyAtEstimate;
    // Never sent.
    std::optional<QString> rmaOrderItemUid;
    QList<ServiceOrderFormValueRequest> formValues;
    QList<ServiceOrderSecretCreate> secrets;
    // Left out when empty.
    QList<QString> serviceJobTypeUids;
    ServiceOrderCoverageENUM coverage = ServiceOrderCoverageENUM::unknown;
    std::optional<QString> productUid;
    std::optional<QString> insuranceCompanyCustomerUid;
    qint64 deductible = 0;
    std::optional<QString> claimNumber;
    std::optional<qint64> estimatedPrice;
    std::optional<qint64> maxPrice;

    api::ServiceOrderCreateRequestSchema toTeskalCore() const;
    ServiceOrderCreate copyWith(QString serviceOrderUid) const;

    bool operator==(const ServiceOrderCreate &) const = default;
};

// A change to a case; an absent member is left as the backend has it.
struct ServiceOrderUpdate {
    std::optional<QString> customerUid;
    std::optional<QString> orderProductLineUid;
    std::optional<QString> externalSalesOrderNumber;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<PriorityENUM> priority;
    std::optional<qint64> maxPrice;
    // No holder: unchanged; a holder with a time sets it (in UTC); an empty holder clears it.
    std::optional<Wrapped<DateTime>> readyAtEstimate;
    std::optional<QString> rmaOrderItemUid;
    std::optional<QList<ServiceOrderFormValueRequest>> formValues;
    std::optional<QList<QString>> serviceJobTypeUids;
    std::optional<ServiceOrderCoverageENUM> coverage;
    std::optional<QString> productUid;
    std::optional<QString> insuranceCompanyCustomerUid;
    std::optional<qint64> deductible;
    std::optional<QString> claimNumber;

    api::ServiceOrderUpdateRequestSchema toTeskalCore() const;
    // The body must then keep "readyAtEstimate" as null.
    bool clearsReadyAtEstimate() const { return readyAtEstimate && !readyAtEstimate->value; }

    bool operator==(const ServiceOrderUpdate &) const = default;
};

struct ServiceOrderItemCreate {
    QString serviceOrderItemUid;
    QString productUid;
    // The body always says one piece (100), whatever this holds.
    qint64 quantity = 100;
    std::optional<QString> warehouseUid;
    std::optional<QString> serialNumber;
    std::optional<QString> removedSerialNumber;
    std::optional<QString> orderItemReferenceValue;
    std::optional<qint64> price;
    std::optional<QString> discountReasonCode;
    std::optional<QString> discountReference;
    std::optional<QString> note;

    api::ServiceOrderItemCreateRequestSchema toTeskalCore() const;

    bool operator==(const ServiceOrderItemCreate &) const = default;
};

// A change to a line; an absent member is unchanged.
struct ServiceOrderItemUpdate {
    std::optional<qint64> quantity;
    std::optional<qint64> price;
    std::optional<QString> discountReasonCode;
    std::optional<QString> discountReference;
    std::optional<QString> removedSerialNumber;

    api::ServiceOrderItemUpdateRequestSchema toTeskalCore() const;

    bool operator==(const ServiceOrderItemUpdate &) const = default;
};

// One checklist line ticked, unticked or unanswered (no value, which the body keeps as null).
struct ServiceOrderChecklistAnswerRequest {
    QString serviceJobTypeUid;
    QString item;
    std::optional<bool> checked;

    api::ServiceOrderChecklistAnswerRequestSchema toTeskalCore() const;

    bool operator==(const ServiceOrderChecklistAnswerRequest &) const = default;
};

// A whole checklist completed or skipped; the submission becomes an event with the client's uid.
struct ServiceOrderChecklistSubmitRequest {
    QString serviceEventUid;
    QString serviceJobTypeUid;
    ServiceChecklistOutcomeENUM outcome = ServiceChecklistOutcomeENUM::unknown;
    // Sent only with the outcome completed.
    QList<ServiceEventChecklistResult> results;
    QString note;

    api::ServiceOrderChecklistSubmitRequestSchema toTeskalCore() const;

    bool operator==(const ServiceOrderChecklistSubmitRequest &) const = default;
};

} // namespace palvik
