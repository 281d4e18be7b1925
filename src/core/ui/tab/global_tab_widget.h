// GlobalTab (what a tab shows) and GlobalTabWidget, one tab label of a tab bar: icon, label and
// an optional count badge, the selected look with its selection line, and the accent colour
// only while the bar has the focus. The bar is the focus stop; a tab only takes clicks.
#pragma once

#include "core/ui/global_pressable.h"
#include "core/ui/kit_animations.h"

#include <QColor>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace palvik {

class GlobalCountBubbleWidget;

struct GlobalTab {
    std::optional<int> count;
    std::optional<char32_t> icon;
    QString label;
    bool operator==(const GlobalTab &) const = default;
};

enum class GlobalTabWidgetOrientation { horizontal, vertical };

struct GlobalTabWidgetArgs {
    GlobalTab tab;
    bool isSelected = false;
    bool barHasFocus = false;
    // The bar's colour, used while not selected.
    QColor backgroundColor;
    std::function<void(const GlobalTab &)> onTap;
    GlobalTabWidgetOrientation orientation = GlobalTabWidgetOrientation::horizontal;
};

class GlobalTabWidget : public GlobalPressable {
    Q_OBJECT
public:
    explicit GlobalTabWidget(GlobalTabWidgetArgs args, QWidget *parent = nullptr);

    static constexpr int tabHeight = 48;
    static constexpr int lineThickness = 4;
    static constexpr qint64 backgroundMs = 200;

    // The bar's new state; the look follows.
    void setState(bool isSelected, bool barHasFocus);
    // A new badge number; none removes the badge, 0 shows it muted.
    void setCount(std::optional<int> count);
    bool isSelected() const { return args_.isSelected; }
    // Label and icon colour: the accent while selected in a focused bar, else the text colour.
    QColor foregroundColor() const;
    QColor backgroundColor() const;
    QLabel *labelWidget() const { return label_; }
    // Null without a count.
    GlobalCountBubbleWidget *badge() const { return badge_; }
    const GlobalTab &tab() const { return args_.tab; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLook();
    void makeBadge();

    GlobalTabWidgetArgs args_;
    QLabel *icon_ = nullptr;
    QLabel *label_;
    GlobalCountBubbleWidget *badge_ = nullptr;
    QHBoxLayout *badgeRow_ = nullptr;
    bool spacingAdded_ = false;
    QColor shownBackground_;
    QColor fromBackground_;
    KitAnimation background_;
};

} // namespace palvik
