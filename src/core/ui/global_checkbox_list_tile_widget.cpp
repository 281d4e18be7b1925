// The checkbox row, its box and its nested rows.
#include "core/ui/global_checkbox_list_tile_widget.h"

#include "core/color_theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

namespace {

class CheckboxRow final : public GlobalChoiceRow {
public:
    CheckboxRow(GlobalCheckboxListTileWidget *tile, const GlobalCheckboxListTileArgs &args)
        : GlobalChoiceRow(args.title, args.dense, args.backgroundColor.value_or(Qt::white), 10, args.expandTitle),
          tile_(tile), fill_(args.boxFillColor.value_or(currentColorTheme().outlineButtonForeground())),
          disabled_(args.disabled) {
        setObjectName(QStringLiteral("checkboxListTileRow"));
    }

protected:
    void paintMark(QPainter &p, const QRectF &box) override {
        const std::optional<bool> shown = tile_->isMixed() ? std::nullopt : std::optional(tile_->value() == true);
        ChoiceMarks::paintCheckbox(p, box, shown, titleColor(), fill_, disabled_);
    }

private:
    GlobalCheckboxListTileWidget *tile_;
    QColor fill_;
    bool disabled_;
};

} // namespace

GlobalCheckboxListTileWidget::GlobalCheckboxListTileWidget(GlobalCheckboxListTileArgs args, QWidget *parent)
    : QWidget(parent), value_(args.value), tristate_(args.tristate) {
    setObjectName(QStringLiteral("globalCheckboxListTile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    row_ = new CheckboxRow(this, args);
    row_->setEnabled(!args.disabled);
    row_->setAutofocus(args.autofocus);
    row_->setFocusCallback(args.onFocusChange);
    setFocusProxy(row_);
    column->addWidget(row_);
    connect(row_, &QAbstractButton::clicked, this, [this, onChanged = args.onChanged] {
        if (onChanged) onChanged(value_ != true);
    });
    if (!args.nestedRows.isEmpty()) {
        nested_ = new QWidget(this);
        nested_->setObjectName(QStringLiteral("nestedRows"));
        auto *nestedColumn = new QVBoxLayout(nested_);
        nestedColumn->setContentsMargins(16, 0, 0, 0);
        nestedColumn->setSpacing(0);
        for (GlobalCheckboxListTileWidget *nestedRow : args.nestedRows) nestedColumn->addWidget(nestedRow);
        column->addWidget(nested_);
    }
    setValue(value_);
}

void GlobalCheckboxListTileWidget::setValue(std::optional<bool> value) {
    value_ = value;
    // A mixed row (or one without a value) hides what is nested under it.
    if (nested_) nested_->setVisible(value_.has_value());
    row_->update();
}

} // namespace palvik
