// PrinterSelectionDialog: the choice of one printer for a print action, among the printers the
// opener hands over or, with useStorePrinters, among the store's printers for the action.
#pragma once

#include "data/models/config/printer.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class PrinterSearchCubit;

class PrinterSelectionDialog {
public:
    // The chosen printer's uid, or none when the dialog closed without a choice. The printers
    // are listed by name; the first has the focus and the arrow keys move between them.
    static QCoro::Task<std::optional<QString>> open(QWidget *from, AvailablePrintActionENUM action,
                                                    QList<BasicPrinter> printers, bool useStorePrinters = false);
    // The route name the dialog opens under.
    static QString routeName();
};

// The dialog's body: loading, the error text, or the list of the holder's printers.
class PrinterSelectionBody : public QWidget {
    Q_OBJECT
public:
    explicit PrinterSelectionBody(PrinterSearchCubit &cubit, QWidget *parent = nullptr);
    PrinterSearchCubit &cubit() const { return cubit_; }

private:
    void rebuild();

    PrinterSearchCubit &cubit_;
    QWidget *shown_ = nullptr;
};

} // namespace palvik
