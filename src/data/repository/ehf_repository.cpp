// The EHF calls.
#include "data/repository/ehf_repository.h"

#include "api/core_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<EhfInvoiceResponse> EhfRepository::getEhfInvoiceStatus(QString receiptUid, QString storeUid,
                                                                   QString tenantUid) {
    return guardedModel<EhfInvoiceResponse>(api_.getEhfInvoiceStatus(tenantUid, storeUid, receiptUid));
}

QCoro::Task<EhfInvoiceResponse> EhfRepository::sendEhfInvoice(QString receiptUid, QString storeUid,
                                                              QString tenantUid) {
    return guardedModel<EhfInvoiceResponse>(api_.sendEhfInvoice(tenantUid, storeUid, receiptUid));
}

} // namespace palvik
