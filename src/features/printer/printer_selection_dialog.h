// PrinterSelectionDialog: the choice of one of the given printers for a print action.
#pragma once

#include "data/models/config/printer.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class PrinterSelectionDialog {
public:
    // The chosen printer's uid, or none when the dialog closed without a choice. The first
    // printer has the focus; the arrow keys move between them.
    static QCoro::Task<std::optional<QString>> open(QWidget *from, AvailablePrintActionENUM action,
                                                    QList<BasicPrinter> printers);
    // The route name the dialog opens under.
    static QString routeName();
};

} // namespace palvik
