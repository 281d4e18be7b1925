// The checkbox list entry: its panel, the "All" row, the item rows with their headings, and the
// focus handed back to the same row after the owner's rebuild.
#include "core/ui/list/expansion_list_filter_item.h"

#include "core/color_theme.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_filter_list_item.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

// Not a key any item can have: item keys are the owner's texts.
const QString headerFocusKey = QStringLiteral("\x01header");
const QString allFocusKey = QStringLiteral("\x01all");

QLabel *headingLabel(const QString &text) {
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("filterListGroupHeading"));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    const ColorTheme &colors = currentColorTheme();
    label->setFont(currentTextTheme().labelLarge.withWeight(600).toFont());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colors.secondaryText);
    label->setPalette(palette);
    label->setContentsMargins(8, 12, 8, 4);
    return label;
}

} // namespace

QString ExpansionListFilterItemBase::defaultAllLabel() { return AppLocalizations::current().all(); }

QWidget *ExpansionListFilterItemBase::labelView(const QString &text) {
    auto *label = new GlobalElidedLabel(text, 1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

ExpansionListFilterItemBase::ExpansionListFilterItemBase(QWidget *parent) : FilterEntryPanelWidget(parent) {
    setObjectName(QStringLiteral("expansionListFilterItem"));
}

QStringList ExpansionListFilterItemBase::headings() const {
    QStringList texts;
    for (QLabel *heading : headings_)
        if (heading) texts << heading->text();
    return texts;
}

QWidget *ExpansionListFilterItemBase::buildBody(Content &content) {
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("expansionListFilterBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(8, 0, 8, 8);
    column->setSpacing(0);

    auto *allTitle = labelView(content.allLabel);
    allRow_ = new GlobalCheckboxListTileWidget({.expandTitle = true,
                                                .value = content.allChecked,
                                                .dense = true,
                                                .onChanged =
                                                    [onAll = content.onAll](bool) {
                                                        if (const auto all = onAll) all();
                                                    },
                                                .title = allTitle});
    column->addWidget(allRow_);
    rowKeys_ << allFocusKey;

    // While "All" holds, the boxes of the items show it half-filled.
    std::optional<QColor> fill;
    if (content.allChecked) {
        QColor half = currentColorTheme().primary;
        half.setAlphaF(0.5);
        fill = half;
    }
    for (Row &row : content.rows) {
        if (row.heading) {
            QLabel *heading = headingLabel(*row.heading);
            column->addWidget(heading);
            headings_ << heading;
        }
        auto *tile = new GlobalCheckboxListTileWidget({.expandTitle = true,
                                                       .disabled = row.disabled,
                                                       .boxFillColor = fill,
                                                       .value = row.checked,
                                                       .dense = true,
                                                       .onChanged =
                                                           [onPressed = row.onPressed](bool) {
                                                               if (const auto pressed = onPressed) pressed();
                                                           },
                                                       .title = row.view});
        column->addWidget(tile);
        itemRows_ << tile;
        rowKeys_ << row.focusKey;
    }
    return body;
}

std::optional<QString> ExpansionListFilterItemBase::focusedRowKey() const {
    if (headerHasFocus()) return headerFocusKey;
    QWidget *focused = QApplication::focusWidget();
    if (!focused) return std::nullopt;
    if (allRow_ && focused == allRow_->row()) return allFocusKey;
    for (qsizetype i = 0; i < itemRows_.size(); ++i)
        if (focused == itemRows_.at(i)->row()) return rowKeys_.value(i + 1);
    return std::nullopt;
}

void ExpansionListFilterItemBase::rebuild() {
    const std::optional<QString> focusKey = focusedRowKey();
    Content content = makeContent();
    allRow_ = nullptr;
    itemRows_.clear();
    rowKeys_.clear();
    headings_.clear();
    QWidget *body = buildBody(content);
    showPanel(content.title, content.activeCount, content.autofocus, body);

    // The row that had the focus gets it back once its new self is shown.
    if (!focusKey) return;
    if (*focusKey == headerFocusKey) return focusWhenShown(header()->row());
    const qsizetype at = rowKeys_.indexOf(*focusKey);
    if (at == 0) focusWhenShown(allRow_->row());
    if (at > 0) focusWhenShown(itemRows_.at(at - 1)->row());
}

} // namespace palvik
