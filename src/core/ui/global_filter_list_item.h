// GlobalFilterListItem: the header line of an expandable filter entry: the filter's name, a
// count bubble of its active values (only above 0) and the open/close arrow, drawn in the input
// field's frame that shows the focused look while the line has the focus. With onArrowDown,
// Arrow Down runs it and Arrow Up moves the focus up.
#pragma once

#include "core/ui/global_pressable.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace palvik {

class GlobalCountBubbleWidget;

struct GlobalFilterListItemArgs {
    QString title;
    int activeCount = 0;
    // Takes the focus when first shown and is drawn focused from the start.
    bool autofocus = false;
    std::function<void()> onArrowDown;
    // Never takes the focus; the item takes it.
    QWidget *trailing = nullptr;
    std::function<void()> onTap;
};

// The focusable line itself.
class GlobalFilterListItemRow : public GlobalPressable {
    Q_OBJECT
public:
    GlobalFilterListItemRow(const GlobalFilterListItemArgs &args, QWidget *parent = nullptr);

    static constexpr int rowHeight = 48;

    bool hasFocusFlag() const { return hasFocus_; }
    QLabel *titleLabel() const { return title_; }
    GlobalCountBubbleWidget *countBubble() const { return bubble_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QLabel *title_;
    GlobalCountBubbleWidget *bubble_ = nullptr;
    bool hasFocus_;
};

class GlobalFilterListItem : public QWidget {
    Q_OBJECT
public:
    explicit GlobalFilterListItem(GlobalFilterListItemArgs args, QWidget *parent = nullptr);

    GlobalFilterListItemRow *row() const { return row_; }

private:
    GlobalFilterListItemArgs args_;
    GlobalFilterListItemRow *row_;
};

} // namespace palvik
