// Service shipments: a box of cases between a store and its workshop (ServiceShipment with its
// ServiceShipmentItem lines), what receiving it answers (ServiceShipmentReceiveResult with the
// cases not ready, ServiceShipmentNotReady), a shipment as one case saw it
// (ServiceOrderShipment), what the customers are told (ServiceShipmentCustomerMessage), and the
// pages.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/enums/service_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct ServiceOrderShipmentListResponse;
struct ServiceOrderShipmentResponseSchema;
struct ServiceShipmentCustomerMessageSchema;
struct ServiceShipmentItemResponseSchema;
struct ServiceShipmentListResponse;
struct ServiceShipmentReceiveNotReadySchema;
struct ServiceShipmentReceiveResponseSchema;
struct ServiceShipmentResponseSchema;
} // namespace api

struct ServiceShipmentItem {
    QString serviceOrderUid;
    QString serviceNumber;
    QString title;
    // none for the backend's empty leg, unknown for a missing one.
    ServiceShipmentLegENUM leg = ServiceShipmentLegENUM::unknown;
    std::optional<DateTime> receivedAt;
    QString receivedBy;
    // When the case was taken back out of the shipment.
    std::optional<DateTime> takenBackAt;
    QString serviceStatusUid;
    // The case waits for a sales order before it can be handed over.
    bool awaitingSale = false;

    static ServiceShipmentItem fromTeskalCore(const api::ServiceShipmentItemResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(serviceOrderUid, serviceNumber, title, leg, receivedAt, receivedBy, takenBackAt,
                        serviceStatusUid, awaitingSale);
    }
    bool operator==(const ServiceShipmentItem &) const = default;
    template <std::same_as<ServiceShipmentItem> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceShipment {
    QString serviceShipmentUid;
    QString shipmentNumber;
    ServiceShipmentStatusENUM status = ServiceShipmentStatusENUM::unknown;
    QString senderStoreUid;
    QString receiverStoreUid;
    QString trackingNumber;
    QString note;
    DateTime createdAt;
    QString createdBy;
    std::optional<DateTime> sentAt;
    QString sentBy;
    std::optional<DateTime> receivedAt;
    // In the backend's order.
    QList<ServiceShipmentItem> items;

    static ServiceShipment fromTeskalCore(const api::ServiceShipmentResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(serviceShipmentUid, shipmentNumber, status, senderStoreUid, receiverStoreUid,
                        trackingNumber, note, createdAt, createdBy, sentAt, sentBy, receivedAt, items);
    }
    bool operator==(const ServiceShipment &) const = default;
    template <std::same_as<ServiceShipment> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceShipmentListResponse : BaseListResponse<ServiceShipment> {
    static ServiceShipmentListResponse fromTeskalCore(const api::ServiceShipmentListResponse &schema);
};

// A case that receiving did not complete.
struct ServiceShipmentNotReady {
    QString serviceOrderUid;
    QString serviceNumber;
    ServiceShipmentReceiveNotReadyReasonENUM reason = ServiceShipmentReceiveNotReadyReasonENUM::unknown;
    // The backend's text.
    QString message;

    static ServiceShipmentNotReady fromTeskalCore(const api::ServiceShipmentReceiveNotReadySchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(serviceOrderUid, serviceNumber, reason, message);
    }
    bool operator==(const ServiceShipmentNotReady &) const = default;
    template <std::same_as<ServiceShipmentNotReady> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceShipmentReceiveResult {
    // The shipment after receiving.
    ServiceShipment shipment;
    // Empty when every case was received.
    QList<ServiceShipmentNotReady> notReady;

    static ServiceShipmentReceiveResult
    fromTeskalCore(const api::ServiceShipmentReceiveResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(shipment, notReady); }
    bool operator==(const ServiceShipmentReceiveResult &) const = default;
    template <std::same_as<ServiceShipmentReceiveResult> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// A shipment as seen from one case.
struct ServiceOrderShipment {
    QString serviceShipmentUid;
    QString shipmentNumber;
    QString senderStoreUid;
    QString receiverStoreUid;
    QString trackingNumber;
    std::optional<DateTime> sentAt;
    ServiceShipmentLegENUM leg = ServiceShipmentLegENUM::unknown;
    std::optional<DateTime> receivedAt;
    std::optional<DateTime> takenBackAt;

    static ServiceOrderShipment fromTeskalCore(const api::ServiceOrderShipmentResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(serviceShipmentUid, shipmentNumber, senderStoreUid, receiverStoreUid, trackingNumber,
                        sentAt, leg, receivedAt, takenBackAt);
    }
    bool operator==(const ServiceOrderShipment &) const = default;
    template <std::same_as<ServiceOrderShipment> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceOrderShipmentListResponse : BaseListResponse<ServiceOrderShipment> {
    static ServiceOrderShipmentListResponse
    fromTeskalCore(const api::ServiceOrderShipmentListResponse &schema);
};

// What the customers of the shipment's cases are told when it is sent or received.
struct ServiceShipmentCustomerMessage {
    ServiceShipmentCustomerMessageModeENUM mode = ServiceShipmentCustomerMessageModeENUM::unknown;
    // The own text.
    QString text;
    QList<MessageTypeENUM> channels;

    // No "mode" for unknown, no "text" when empty (a text is sent untrimmed), no "channels" when
    // none is left once unknown ones are dropped.
    api::ServiceShipmentCustomerMessageSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(mode, text, channels); }
    bool operator==(const ServiceShipmentCustomerMessage &) const = default;
    template <std::same_as<ServiceShipmentCustomerMessage> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
