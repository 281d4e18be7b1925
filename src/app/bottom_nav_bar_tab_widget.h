// BottomNavBarTabWidget: one tab of a bottom navigation bar, with its highlight and the pulsing
// focus indicator at its bottom edge.
#pragma once

#include <QWidget>
#include <functional>

class QVariantAnimation;

namespace palvik {

class BottomNavBarTabWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int tabWidth = 136;
    static constexpr int tabHeight = 50;
    static constexpr int focusIndicatorHeight = 6;

    BottomNavBarTabWidget(const QString &label, bool isActive, std::function<void()> onTap,
                          QWidget *trailing = nullptr, QWidget *parent = nullptr);

    // Turning true takes the focus; turning false clears the highlight.
    void setActive(bool active);
    bool hasFocusFlag() const { return focusFlag_; }
    // The focus indicator's opacity now; 0 while it is not shown.
    double indicatorOpacity() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setFocusFlag(bool flag);

    bool isActive_;
    bool focusFlag_;
    std::function<void()> onTap_;
    QVariantAnimation *pulse_ = nullptr;
};

} // namespace palvik
