// PrinterSearchCubit: the state holder of the printer selection dialog. PrinterSearchState: the
// printers the opener handed over, or the store's printers for the action, read once.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/config/printer.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class PrinterRepository;

struct PrinterSearchState {
    AvailablePrintActionENUM printAction = AvailablePrintActionENUM::receipt;
    QList<BasicPrinter> printers;
    bool useStorePrinters = false;
    AsyncData<QList<BasicPrinter>> storePrinters;

    PrinterSearchState copyWith(AsyncData<QList<BasicPrinter>> storePrinters) const;
    // The store's printers (none while they are not there) or the handed-over ones, by name
    // compared in lower case.
    QList<BasicPrinter> allPrinters() const;

    bool operator==(const PrinterSearchState &) const = default;
};

class PrinterSearchCubit : public Cubit<PrinterSearchState> {
    Q_OBJECT
public:
    // Runs onInit at once. storeUid and tenantUid: the device's. Without a repository the store's
    // printers end in error.
    PrinterSearchCubit(PrinterRepository *printerRepository, QString storeUid, QString tenantUid,
                       AvailablePrintActionENUM printAction, QList<BasicPrinter> printers, bool useStorePrinters,
                       QObject *parent = nullptr);

    // Without store printers an empty complete list; with them the store's printers that
    // support the action, whatever their type.
    QCoro::Task<> onInit();

private:
    PrinterRepository *printerRepository_;
    QString storeUid_;
    QString tenantUid_;
    QCoro::Task<> init_;
};

// The printers that support action, as the device knows them.
QList<BasicPrinter> storePrintersForAction(const QList<Printer> &printers, AvailablePrintActionENUM action);

} // namespace palvik
