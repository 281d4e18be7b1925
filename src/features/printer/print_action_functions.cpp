// The printer choice of the print actions.
#include "features/printer/print_action_functions.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "data/models/device/device_info.h"
#include "features/printer/printer_selection_dialog.h"

namespace palvik {

QList<BasicPrinter> printersForAction(const DeviceInfo &device, AvailablePrintActionENUM action,
                                      std::optional<PrinterTypeENUM> type) {
    QList<BasicPrinter> out;
    for (const BasicPrinter &p : device.printers)
        if (p.supports(action) && (!type || p.type == *type)) out << p;
    return out;
}

QList<BasicPrinter> printersForAction(AvailablePrintActionENUM action, std::optional<PrinterTypeENUM> type) {
    return printersForAction(DeviceManager::instance().deviceInfo(), action, type);
}

std::optional<QString> pickAutoPrinterForAction(const DeviceInfo &device, AvailablePrintActionENUM action) {
    const QList<BasicPrinter> printers = printersForAction(device, action);
    if (printers.isEmpty()) return std::nullopt;
    return printers.first().printerUid;
}

std::optional<QString> pickAutoPrinterForAction(AvailablePrintActionENUM action) {
    return pickAutoPrinterForAction(DeviceManager::instance().deviceInfo(), action);
}

QCoro::Task<std::optional<QString>> onSelectPrinterForAction(QWidget *from, AvailablePrintActionENUM action,
                                                             std::optional<PrinterTypeENUM> type) {
    AppScope *scope = AppScope::of(from);
    const DeviceInfo &device = scope ? scope->deviceManager().deviceInfo() : DeviceManager::instance().deviceInfo();
    QList<BasicPrinter> printers = printersForAction(device, action, type);
    if (printers.isEmpty()) co_return std::nullopt;
    if (printers.size() == 1) co_return printers.first().printerUid;
    auto choice = PrinterSelectionDialog::open(from, action, std::move(printers), false);
    co_return co_await std::move(choice);
}

QCoro::Task<std::optional<QString>> onOpenMorePrintersDialog(QWidget *from, AvailablePrintActionENUM action,
                                                             std::optional<PrinterTypeENUM> type) {
    AppScope *scope = AppScope::of(from);
    const DeviceInfo &device = scope ? scope->deviceManager().deviceInfo() : DeviceManager::instance().deviceInfo();
    // The list goes with the dialog but is not shown: the dialog lists the store's printers.
    QList<BasicPrinter> printers = printersForAction(device, action, type);
    auto choice = PrinterSelectionDialog::open(from, action, std::move(printers), true);
    co_return co_await std::move(choice);
}

} // namespace palvik
