// The plain and the flex key-value rows.
#include "core/ui/global_key_value_widget.h"

#include "core/color_theme.h"
#include "core/ui/global_tooltip.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

GlobalKeyValueWidget::GlobalKeyValueWidget(const QString &label, const QString &value,
                                           std::optional<TextStyle> style, QWidget *parent)
    : QWidget(parent) {
    const TextStyle base = style.value_or(currentTextTheme().bodyMedium);
    label_ = plainLabel(label, base.withColor(currentColorTheme().mainText));
    value_ = plainLabel(value, base.withWeight(700));
    value_->setWordWrap(true);
    value_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    value_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label_, 0, Qt::AlignTop);
    row->addWidget(value_, 1);
}

GlobalFlexKeyValueWidget::GlobalFlexKeyValueWidget(GlobalFlexKeyValueArgs args, QWidget *parent)
    : QWidget(parent) {
    const TextTheme text = currentTextTheme();
    const TextStyle base = args.style.value_or(args.large ? text.bodyLarge : text.bodyMedium);
    const int valueWeight = args.emphasizeLabel ? 400 : 700;
    label_ = plainLabel(args.label, args.emphasizeLabel ? base.withWeight(700) : base);
    label_->setWordWrap(true);
    QWidget *valuePart = nullptr;
    const bool blank = !args.value || args.value->trimmed().isEmpty();
    if (args.copyable && !blank) {
        copyable_ = true;
        value_ =
            RichTextBuilder{.spans = {SimpleRichTextX::normalCopyable(
                                *args.value, AppLocalizations::current().copiedFeedbackText(args.label))},
                            .style = base.withWeight(valueWeight),
                            .addSpaces = false,
                            .selectable = false}
                .build();
        value_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        valuePart = GlobalTooltip::pressToCopy(value_);
    } else {
        const QString shown = blank ? AppLocalizations::current().notSpecified() : *args.value;
        TextStyle style = base.withWeight(valueWeight);
        if (blank) style = style.withColor(currentColorTheme().hint);
        value_ = plainLabel(shown, style);
        value_->setWordWrap(true);
        value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        valuePart = value_;
    }
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    valuePart->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label_, args.labelFlex, args.crossAxisAlignment);
    row->addWidget(valuePart, args.valueFlex, args.crossAxisAlignment);
}

} // namespace palvik
