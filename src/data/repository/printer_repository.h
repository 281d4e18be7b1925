// PrinterRepository: the printers of a store, one page of at most 100.
#pragma once

#include "data/models/config/printer.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class PrinterRepository {
public:
    explicit PrinterRepository(CoreApi &api) : api_(api) {}

    // unknown lists every printer of the store.
    QCoro::Task<QList<Printer>> listPrinters(AvailablePrintActionENUM printAction, QString storeUid,
                                             QString tenantUid);
    QCoro::Task<QList<Printer>> searchPrintersForStore(QString storeUid, QString tenantUid);
    QCoro::Task<Printer> getPrinter(QString printerUid, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
