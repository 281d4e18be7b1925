// The dialog footer.
#include "core/ui/dialog/global_dialog_footer_widget.h"

#include "core/color_theme.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "shortcuts.h"

#include <QHBoxLayout>
#include <QPainter>

namespace palvik {

GlobalDialogFooterWidget::GlobalDialogFooterWidget(
    GlobalDialogFooterButtonArgs mainButton, std::optional<GlobalDialogFooterButtonArgs> secondaryButton,
    QWidget *parent)
    : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(0);
    row->addStretch();
    if (secondaryButton) {
        secondary_ = new GlobalButtonSecondary({.label = secondaryButton->label,
                                                .onPressed = secondaryButton->onPressed,
                                                .autofocus = secondaryButton->autofocus,
                                                .working = secondaryButton->working,
                                                .disabled = secondaryButton->disabled});
        row->addWidget(secondary_);
        row->addSpacing(16);
    }
    std::optional<QString> hint = mainButton.shortcutHint.value_or(ShortcutsHelper::defined().submit.label());
    if (hint->isEmpty()) hint.reset();
    const GlobalButtonArgs args{.label = mainButton.label,
                                .onPressed = mainButton.onPressed,
                                .shortcutHint = hint,
                                .autofocus = mainButton.autofocus,
                                .working = mainButton.working,
                                .fixedWidth = mainButtonWidth,
                                .disabled = mainButton.disabled};
    if (mainButton.isPrimary)
        main_ = new GlobalButtonPrimary(args);
    else
        main_ = new GlobalButtonSecondary(args);
    row->addWidget(main_);
    row->addStretch();
}

void GlobalDialogFooterWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setPen(QPen(currentColorTheme().tableHeaderBackgroundColor(), 1));
    p.drawLine(0, 0, width(), 0);
}

} // namespace palvik
