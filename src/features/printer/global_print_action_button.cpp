// The print button of a print action.
#include "features/printer/global_print_action_button.h"

#include "core/service_type_icons.h"
#include "data/models/device/device_info.h"
#include "features/printer/print_action_functions.h"
#include "features/printer/printer_selection_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

GlobalButtonArgs GlobalPrintActionButton::buttonArgs(GlobalPrintActionButton *self,
                                                     const GlobalPrintActionButtonArgs &args, bool noPrinter) {
    GlobalButtonArgs b;
    b.label = args.label;
    b.icon = args.icon.value_or(Icons::print);
    b.leftAligned = args.leftAligned;
    b.expandWidth = args.expandWidth;
    b.disabled = args.disabled || noPrinter;
    b.onPressed = [self] { startUnawaited(self->onPressed(), self); };
    MoreOptions more;
    GlobalButtonOptionsItem another;
    another.label = AppLocalizations::current().chooseAnotherPrinter();
    another.icon = Icons::print;
    another.disabled = b.disabled;
    another.onPressed = [self] { startUnawaited(self->onChooseAnotherPrinter(), self); };
    more.options << another;
    more.direction = PopoverDirection::bottom;
    b.moreOptions = more;
    return b;
}

GlobalPrintActionButton::GlobalPrintActionButton(const DeviceInfo &device, GlobalPrintActionButtonArgs args,
                                                 QWidget *parent)
    : GlobalButtonSecondary(buttonArgs(this, args, printersForAction(device, args.action, args.printerType).isEmpty()),
                            parent),
      action_(args.action), printerType_(args.printerType), onPrint_(std::move(args.onPrint)),
      printers_(printersForAction(device, args.action, args.printerType)) {
    setObjectName(QStringLiteral("GlobalPrintActionButton"));
}

QCoro::Task<> GlobalPrintActionButton::onPressed() {
    if (isButtonDisabled()) co_return;
    QPointer<GlobalPrintActionButton> self(this);
    const std::optional<QString> uid = co_await onSelectPrinterForAction(this, action_, printerType_);
    if (!self || !uid) co_return;
    if (onPrint_) onPrint_(*uid);
}

QCoro::Task<> GlobalPrintActionButton::onChooseAnotherPrinter() {
    if (isButtonDisabled() || printers_.isEmpty()) co_return;
    QPointer<GlobalPrintActionButton> self(this);
    const std::optional<QString> uid = co_await PrinterSelectionDialog::open(this, action_, printers_);
    if (!self || !uid) co_return;
    if (onPrint_) onPrint_(*uid);
}

} // namespace palvik
