// The VAT-free sale chip.
#include "core/ui/global_vat_free_chip_widget.h"

#include "core/service_type_icons.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

namespace {
const QColor darkBlue(0xFF001B9F);
const QColor lightBlue(0xFFE5E9FC);
} // namespace

GlobalVatFreeChipWidget::GlobalVatFreeChipWidget(std::function<void()> onRemove, bool removable,
                                                 QWidget *parent)
    : GlobalChipWidget({.backgroundColor = lightBlue, .foregroundColor = darkBlue, .child = new QWidget},
                       parent) {
    setObjectName(QStringLiteral("globalVatFreeChip"));
    auto *row = new QHBoxLayout(child());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    label_ = plainLabel(AppLocalizations::current().vatFreeSale(),
                        currentTextTheme().bodyLarge.withColor(darkBlue), child());
    row->addWidget(label_);
    if (removable && onRemove) {
        row->addSpacing(8);
        auto *button = new KitIconPressable(Icons::close, 16, true, child());
        button->setSymbol(Icons::close, darkBlue);
        connect(button, &QAbstractButton::clicked, button, [onRemove = std::move(onRemove)] { onRemove(); });
        remove_ = button;
        row->addWidget(button);
    }
}

} // namespace palvik
