// OrderDiscount: a discount on an order or on some of its lines.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct OrderDiscountResponseSchema;
} // namespace api

struct OrderDiscount {
    QString orderDiscountUid;
    QString discountCode;
    DiscountTypeENUM type = DiscountTypeENUM::unknown;
    // An amount or a percentage in hundredths, as type says.
    qint64 amount = 0;
    QString name;
    DiscountOriginENUM origin = DiscountOriginENUM::unknown;
    DateTime validTo;
    qint64 maxUsage = 0;
    QList<QString> productSkus;
    // The lines it applies to.
    QList<QString> orderItemUids;
    QString externalTransactionId;
    DiscountScopeENUM scope = DiscountScopeENUM::unknown;
    QString discountReasonCode;
    QString discountReference;
    DateTime createdAt;
    QString createdBy;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    QString campaignUid;

    static OrderDiscount fromTeskalCore(const api::OrderDiscountResponseSchema &schema);

    bool isCampaign() const { return origin == DiscountOriginENUM::campaign; }

    template <int = 0> auto fields() const {
        return std::tie(orderDiscountUid, discountCode, type, amount, name, origin, validTo, maxUsage,
                        productSkus, orderItemUids, externalTransactionId, scope, discountReasonCode,
                        discountReference, createdAt, createdBy, lastModifiedAt, lastModifiedBy, campaignUid);
    }
    bool operator==(const OrderDiscount &) const = default;
    template <std::same_as<OrderDiscount> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
