// The printer drop-down over the device's printers.
#include "features/printer/future_printer_dropdown_widget.h"

#include "data/models/device/device_info.h"
#include "features/printer/print_action_functions.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

FuturePrinterDropdownWidget::FuturePrinterDropdownWidget(const DeviceInfo &device, FuturePrinterDropdownArgs args,
                                                         QWidget *parent)
    : QWidget(parent) {
    GlobalDropDownArgs<BasicPrinter> a;
    a.items = printersForAction(device, args.action, args.printerType);
    a.itemLabel = [](const BasicPrinter &p) { return p.name; };
    // The chosen printer by its uid: the device's entry may carry other actions by now.
    if (args.selectedPrinter) {
        const QString uid = args.selectedPrinter->printerUid;
        a.initialValueSelector = [uid](const QList<BasicPrinter> &items) -> std::optional<BasicPrinter> {
            for (const BasicPrinter &p : items)
                if (p.printerUid == uid) return p;
            return std::nullopt;
        };
    }
    a.label = AppLocalizations::current().selectPrinterDialogTitle();
    a.isRequired = false;
    a.showSearch = false;
    a.variant = DropdownVariant::outlined;
    auto onChanged = std::move(args.onChanged);
    a.onChanged = [onChanged](const std::optional<BasicPrinter> &p) {
        if (p && onChanged) onChanged(*p);
    };
    dropDown_ = new GlobalDropDownButtonWidget<BasicPrinter>(std::move(a), this);
    dropDown_->setObjectName(QStringLiteral("printerDropdown"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(dropDown_);
}

} // namespace palvik
