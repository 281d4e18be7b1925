// The external id value.
#include "core/ui/orders/global_external_id_value_widget.h"

#include "core/color_theme.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

GlobalExternalIdValueWidget::GlobalExternalIdValueWidget(const OrderExternalId &externalId, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("globalExternalIdValue"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    RichTextBuilder builder{.spans = {SimpleRichTextX::boldCopyable(externalId.value)},
                            .style = currentTextTheme().bodyMedium.withWeight(700)};
    value_ = builder.build();
    value_->setParent(this);
    row->addWidget(value_, 0);
    if (externalId.visibility == ExternalIdVisibilityENUM::internal) {
        const ColorTheme &colors = currentColorTheme();
        internalChip_ = new GlobalChipWidget({.backgroundColor = colors.backgroundHighlight,
                                              .foregroundColor = colors.onSurface,
                                              .child = plainLabel(AppLocalizations::current().internal()),
                                              .dense = true},
                                             this);
        row->addWidget(internalChip_, 0);
    }
    row->addStretch(1);
}

} // namespace palvik
