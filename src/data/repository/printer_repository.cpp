// The printer calls.
#include "data/repository/printer_repository.h"

#include "api/core_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

namespace {
QCoro::Task<QList<Printer>> printersOf(QCoro::Task<api::PrinterListResponse> call) {
    return guarded([call = std::move(call)]() mutable -> QCoro::Task<QList<Printer>> {
        const api::PrinterListResponse answer = co_await std::move(call);
        co_return fromTeskalCoreList<Printer>(answer.items);
    });
}
} // namespace

QCoro::Task<QList<Printer>> PrinterRepository::listPrinters(AvailablePrintActionENUM printAction,
                                                            QString storeUid, QString tenantUid) {
    // unknown has no wire value, so the facade leaves "printAction" out.
    return printersOf(api_.listPrinters(tenantUid, storeUid, toApi(printAction)));
}

QCoro::Task<QList<Printer>> PrinterRepository::searchPrintersForStore(QString storeUid, QString tenantUid) {
    api::PrinterRequestSearchSchema body;
    body.storeUid = storeUid;
    return printersOf(api_.searchPrinters(tenantUid, body));
}

QCoro::Task<Printer> PrinterRepository::getPrinter(QString printerUid, QString tenantUid) {
    return guardedModel<Printer>(api_.getPrinter(tenantUid, printerUid));
}

} // namespace palvik
