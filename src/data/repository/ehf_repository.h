// EhfRepository: the EHF invoice of a receipt: its state and its sending.
#pragma once

#include "data/models/ehf/ehf_invoice_response.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class EhfRepository {
public:
    explicit EhfRepository(CoreApi &api) : api_(api) {}

    QCoro::Task<EhfInvoiceResponse> getEhfInvoiceStatus(QString receiptUid, QString storeUid,
                                                        QString tenantUid);
    // The state after the sending.
    QCoro::Task<EhfInvoiceResponse> sendEhfInvoice(QString receiptUid, QString storeUid, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
