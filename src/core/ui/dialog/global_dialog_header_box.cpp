// The dialog header box.
#include "core/ui/dialog/global_dialog_header_box.h"

#include "core/ui/global_button_primary.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_divider_widget.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QHBoxLayout>

namespace palvik {

GlobalDialogHeaderBox::GlobalDialogHeaderBox(QList<GlobalDialogInfoRowItem> items,
                                             std::function<void()> onContinue, QWidget *parent)
    : QWidget(parent) {
    auto *strip = new QWidget;
    auto *columns = new QHBoxLayout(strip);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    for (qsizetype i = 0; i < items.size(); ++i) {
        columns->addWidget(items.at(i).child, items.at(i).flex);
        if (i + 1 == items.size()) break;
        columns->addSpacing(16);
        auto *divider = new GlobalVDividerWidget;
        columns->addWidget(divider);
        dividers_ << divider;
        columns->addSpacing(16);
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new GlobalContentBoxWidget({.child = strip}), 1);
    if (onContinue) {
        row->addSpacing(20);
        continue_ = new GlobalButtonPrimary({.label = AppLocalizations::current().continuee(),
                                             .onPressed = std::move(onContinue),
                                             .shortcutHint = ShortcutsHelper::defined().close.label()});
        row->addWidget(continue_);
    }
}

} // namespace palvik
