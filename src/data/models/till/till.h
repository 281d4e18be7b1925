// Till: the cash register a device is bound to, with its payment terminal kind and settings; and
// the page of tills.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct TillResponseSchema;
struct TillSettingSchema;
struct TillListResponse;
} // namespace api

struct TillSetting {
    TillSettingKeyENUM key = TillSettingKeyENUM::unknown;
    std::optional<QString> value;

    static TillSetting fromTeskalCore(const api::TillSettingSchema &schema);

    template <int = 0> auto fields() const { return std::tie(key, value); }
    bool operator==(const TillSetting &) const = default;
    template <std::same_as<TillSetting> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct Till {
    // Empty without a drawer; "external" in any letter case for one the till does not control.
    QString cashDrawer;
    DateTime createdAt;
    QList<TillSetting> settings;
    DateTime lastModifiedAt;
    QString lastOrderUid;
    QString lastOrderNumber;
    QString name;
    TillPaymentTerminalENUM paymentTerminal = TillPaymentTerminalENUM::unknown;
    QString tillUid;
    qint64 tillNumber = 0;

    static Till fromTeskalCore(const api::TillResponseSchema &schema);

    // "3 - Front desk".
    QString displayName() const { return QString::number(tillNumber) + QStringLiteral(" - ") + name; }
    bool hasCashDrawer() const { return !cashDrawer.isEmpty(); }
    bool hasCashDrawerWithControl() const {
        return hasCashDrawer() && cashDrawer.toLower() != QStringLiteral("external");
    }

    template <int = 0> auto fields() const {
        return std::tie(cashDrawer, createdAt, settings, lastModifiedAt, lastOrderUid, lastOrderNumber, name,
                        paymentTerminal, tillUid, tillNumber);
    }
    bool operator==(const Till &) const = default;
    template <std::same_as<Till> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct TillListResponse : BaseListResponse<Till> {
    static TillListResponse fromTeskalCore(const api::TillListResponse &schema);
};

} // namespace palvik
