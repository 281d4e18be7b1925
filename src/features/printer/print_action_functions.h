// The printer choice of every print action: the device's printers for an action, the one to
// use when the user is to be asked, and the automatic pick of the pick-up label printer.
#pragma once

#include "data/models/config/printer.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

struct DeviceInfo;

// The device's printers that support action (and have that type, when given), in the
// device's order; never asks the backend.
QList<BasicPrinter> printersForAction(const DeviceInfo &device, AvailablePrintActionENUM action,
                                      std::optional<PrinterTypeENUM> type = std::nullopt);
// The same over the device information of this process.
QList<BasicPrinter> printersForAction(AvailablePrintActionENUM action,
                                      std::optional<PrinterTypeENUM> type = std::nullopt);

// The first device printer for the action (every caller prints pick-up labels), or none.
std::optional<QString> pickAutoPrinterForAction(const DeviceInfo &device,
                                                AvailablePrintActionENUM action = AvailablePrintActionENUM::pickupLabel);
std::optional<QString> pickAutoPrinterForAction(AvailablePrintActionENUM action = AvailablePrintActionENUM::pickupLabel);

// No printer gives none, one its uid without asking, several the user's choice in the
// selection dialog (none when dismissed). The device is the one of the screen's scope.
QCoro::Task<std::optional<QString>> onSelectPrinterForAction(QWidget *from, AvailablePrintActionENUM action,
                                                             std::optional<PrinterTypeENUM> type = std::nullopt);

// "Choose another printer": the selection dialog over every printer of the device's store that
// supports the action, whatever its type; the chosen uid or none.
QCoro::Task<std::optional<QString>> onOpenMorePrintersDialog(QWidget *from, AvailablePrintActionENUM action,
                                                             std::optional<PrinterTypeENUM> type = std::nullopt);

} // namespace palvik
