// Reading the EHF invoice state.
#include "data/models/ehf/ehf_invoice_response.h"

#include "api/gen/ehf_invoice_response_schema.h"

namespace palvik {

EhfInvoiceResponse EhfInvoiceResponse::fromTeskalCore(const api::EhfInvoiceResponseSchema &s) {
    return {s.voucherNumber, s.orderUid, s.orderNumber,  s.orderSettlementUid,
            s.statusOk,      s.statusAt, s.statusMessage};
}

} // namespace palvik
