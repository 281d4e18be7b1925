// The print button of a print action.
#include "features/printer/global_print_action_button.h"

#include "core/service_type_icons.h"
#include "core/ui/global_button_outline.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "data/models/device/device_info.h"
#include "features/printer/print_action_functions.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

namespace {

GlobalButtonColors colorsOf(GlobalPrintActionButtonStyle style) {
    switch (style) {
    case GlobalPrintActionButtonStyle::primary: return GlobalButtonPrimary::colorsFor(false);
    case GlobalPrintActionButtonStyle::outline: return GlobalButtonOutline::colorsFor(false);
    case GlobalPrintActionButtonStyle::secondary: break;
    }
    return GlobalButtonSecondary::colorsFor(false);
}

// The room the menu's button takes after the content: 20 in all with the suffix gap.
QWidget *menuGap() {
    auto *gap = new QWidget;
    gap->setFixedSize(20 - GlobalButtonBody::suffixGap, 1);
    gap->setAttribute(Qt::WA_TransparentForMouseEvents);
    return gap;
}

} // namespace

GlobalButtonArgs GlobalPrintActionButton::buttonArgs(GlobalPrintActionButton *self,
                                                     const GlobalPrintActionButtonArgs &args, bool noPrinter) {
    GlobalButtonArgs b;
    b.label = args.label;
    b.icon = args.icon.value_or(Icons::print);
    b.leftAligned = args.leftAligned;
    b.expandWidth = args.expandWidth;
    b.fixedWidth = args.fixedWidth;
    b.working = args.working;
    b.shortcutHint = args.shortcutLabel;
    b.disabled = args.disabled || noPrinter;
    b.onPressed = [self] { startUnawaited(self->onPressed(), self); };
    if (args.moreOptions && !b.disabled) {
        MoreOptions more;
        GlobalButtonOptionsItem another;
        another.label = AppLocalizations::current().chooseAnotherPrinter();
        another.icon = Icons::print;
        another.onPressed = [self] { startUnawaited(self->onChooseAnotherPrinter(), self); };
        more.options << another;
        more.direction = PopoverDirection::top;
        b.moreOptions = more;
        if (!b.expandWidth && !b.fixedWidth) b.suffixWidget = menuGap();
    }
    return b;
}

GlobalPrintActionButton::GlobalPrintActionButton(const DeviceInfo &device, GlobalPrintActionButtonArgs args,
                                                 QWidget *parent)
    // Enabled by the action alone: a type that leaves no printer makes a press choose nothing.
    : GlobalButtonBody(buttonArgs(this, args, printersForAction(device, args.action).isEmpty()),
                       colorsOf(args.style), Chrome::filled, parent),
      action_(args.action), printerType_(args.printerType), style_(args.style), onPrint_(std::move(args.onPrint)),
      onPrintAsync_(std::move(args.onPrintAsync)), printers_(printersForAction(device, args.action, args.printerType)) {
    setObjectName(QStringLiteral("GlobalPrintActionButton"));
}

QCoro::Task<> GlobalPrintActionButton::print(QString printerUid) {
    if (onPrint_) onPrint_(printerUid);
    if (!onPrintAsync_) co_return;
    auto printing = onPrintAsync_(printerUid);
    co_await std::move(printing);
}

QCoro::Task<> GlobalPrintActionButton::onPressed() {
    if (isButtonDisabled()) co_return;
    QPointer<GlobalPrintActionButton> self(this);
    const std::optional<QString> uid = co_await onSelectPrinterForAction(this, action_, printerType_);
    if (!self || !uid) co_return;
    auto printing = print(*uid);
    co_await std::move(printing);
}

QCoro::Task<> GlobalPrintActionButton::onChooseAnotherPrinter() {
    if (isButtonDisabled() || !offersMoreOptions()) co_return;
    QPointer<GlobalPrintActionButton> self(this);
    const std::optional<QString> uid = co_await onOpenMorePrintersDialog(this, action_, printerType_);
    if (!self || !uid) co_return;
    auto printing = print(*uid);
    co_await std::move(printing);
}

} // namespace palvik
