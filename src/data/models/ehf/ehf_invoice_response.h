// EhfInvoiceResponse: the state of a receipt's EHF invoice.
#pragma once

#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct EhfInvoiceResponseSchema;
}

struct EhfInvoiceResponse {
    QString voucherNumber;
    QString orderUid;
    QString orderNumber;
    QString orderSettlementUid;
    bool statusOk = false;
    DateTime statusAt;
    QString statusMessage;

    static EhfInvoiceResponse fromTeskalCore(const api::EhfInvoiceResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(voucherNumber, orderUid, orderNumber, orderSettlementUid, statusOk, statusAt,
                        statusMessage);
    }
    bool operator==(const EhfInvoiceResponse &) const = default;
    template <std::same_as<EhfInvoiceResponse> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
