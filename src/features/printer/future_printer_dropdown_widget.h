// FuturePrinterDropdownWidget: a drop-down of the device's printers for one print action (and
// printer type), with the chosen printer preselected.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/config/printer.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

struct DeviceInfo;

struct FuturePrinterDropdownArgs {
    AvailablePrintActionENUM action = AvailablePrintActionENUM::receipt;
    std::optional<PrinterTypeENUM> printerType;
    std::optional<BasicPrinter> selectedPrinter;
    std::function<void(const BasicPrinter &)> onChanged;
};

class FuturePrinterDropdownWidget final : public QWidget {
    Q_OBJECT
public:
    // device: whose printers are offered; read once, as the control is made.
    FuturePrinterDropdownWidget(const DeviceInfo &device, FuturePrinterDropdownArgs args, QWidget *parent = nullptr);
    GlobalDropDownButtonWidget<BasicPrinter> *dropDown() const { return dropDown_; }

private:
    GlobalDropDownButtonWidget<BasicPrinter> *dropDown_ = nullptr;
};

} // namespace palvik
