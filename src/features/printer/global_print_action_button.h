// GlobalPrintActionButton: a print button for one print action: pressing picks the device's
// printer for it (the only one at once, a choice of several), its menu offers another printer,
// and the chosen printer's uid goes to onPrint. Disabled when asked or when no printer of the
// device supports the action.
#pragma once

#include "core/ui/global_button_secondary.h"
#include "data/models/config/printer.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

struct DeviceInfo;

struct GlobalPrintActionButtonArgs {
    AvailablePrintActionENUM action = AvailablePrintActionENUM::receipt;
    QString label;
    std::optional<PrinterTypeENUM> printerType;
    std::function<void(const QString &printerUid)> onPrint;
    std::optional<char32_t> icon;
    bool disabled = false;
    bool leftAligned = false;
    bool expandWidth = false;
};

class GlobalPrintActionButton final : public GlobalButtonSecondary {
    Q_OBJECT
public:
    // device: whose printers count; read once, as the button is built.
    GlobalPrintActionButton(const DeviceInfo &device, GlobalPrintActionButtonArgs args, QWidget *parent = nullptr);

    // The device's printers for the action, as the button was built.
    const QList<BasicPrinter> &printers() const { return printers_; }

    // The press: the printer of onSelectPrinterForAction, then onPrint.
    QCoro::Task<> onPressed();
    // The menu entry: the choice among all the action's printers, even a single one.
    QCoro::Task<> onChooseAnotherPrinter();

private:
    static GlobalButtonArgs buttonArgs(GlobalPrintActionButton *self, const GlobalPrintActionButtonArgs &args,
                                       bool noPrinter);

    AvailablePrintActionENUM action_;
    std::optional<PrinterTypeENUM> printerType_;
    std::function<void(const QString &)> onPrint_;
    QList<BasicPrinter> printers_;
};

} // namespace palvik
