// GlobalCheckboxListTileWidget: a full-width row with a display-only box and a title, for
// filter options and line selection, optionally with nested rows under it. The row is the one
// focus stop; a press gives false for a ticked row and true otherwise (a mixed row becomes
// ticked). The owner passes the value in and rebuilds with the new one.
#pragma once

#include "core/ui/global_choice_row.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class GlobalCheckboxListTileWidget;

struct GlobalCheckboxListTileArgs {
    bool autofocus = false;
    bool expandTitle = false;
    bool disabled = false;
    std::optional<QColor> backgroundColor; // white when absent
    std::optional<QColor> boxFillColor;    // the theme's when absent
    // Ticked, not ticked, or (with tristate) mixed.
    std::optional<bool> value = false;
    bool dense = false;
    std::function<void(bool)> onChanged;
    std::function<void(bool)> onFocusChange;
    // Shown under the row, indented by 16, while the value is not mixed; the tile takes them.
    QList<GlobalCheckboxListTileWidget *> nestedRows;
    QWidget *title = nullptr;
    bool tristate = false;
};

class GlobalCheckboxListTileWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalCheckboxListTileWidget(GlobalCheckboxListTileArgs args, QWidget *parent = nullptr);

    // The focusable row (the tile's focus proxy).
    GlobalChoiceRow *row() const { return row_; }
    std::optional<bool> value() const { return value_; }
    // Whether the box shows the mixed mark.
    bool isMixed() const { return tristate_ && !value_; }
    // The owner's new value; nested rows show again once it is not mixed.
    void setValue(std::optional<bool> value);
    QWidget *nestedArea() const { return nested_; }

private:
    GlobalChoiceRow *row_;
    QWidget *nested_ = nullptr;
    std::optional<bool> value_;
    bool tristate_;
};

} // namespace palvik
