// Wrappers that measure, hide or expand one child: GlobalWidgetSizeCallback reports the child's
// size once per new size, GlobalVisibilityWidget hides it without losing its place or state,
// GlobalMaybeExpandedWidget lets it fill the free space of its row or column.
#pragma once

#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class GlobalWidgetSizeCallback : public QWidget {
    Q_OBJECT
public:
    GlobalWidgetSizeCallback(std::function<void(QSize)> onSize, QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return child_; }
    std::optional<QSize> lastReported() const { return last_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // After the current round of layout and events, so the size is the settled one.
    void measureLater();
    void measure();

    std::function<void(QSize)> onSize_;
    QWidget *child_;
    std::optional<QSize> last_;
    bool pending_ = false;
};

class GlobalVisibilityWidget : public QWidget {
    Q_OBJECT
public:
    GlobalVisibilityWidget(bool visible, QWidget *child, QWidget *parent = nullptr);

    // A hidden child keeps its place, its size, its state and what was typed into it; it is
    // not painted and takes no clicks.
    void setChildVisible(bool visible);
    bool isChildVisible() const { return visible_; }
    QWidget *child() const { return child_; }

private:
    QWidget *child_;
    bool visible_;
};

class GlobalMaybeExpandedWidget : public QWidget {
    Q_OBJECT
public:
    GlobalMaybeExpandedWidget(bool expanded, QWidget *child, QWidget *parent = nullptr);

    // Expanded: takes a share (1) of the free space of the enclosing box layout; otherwise the
    // child's own sizing.
    void setExpanded(bool expanded);
    bool isExpanded() const { return expanded_; }

protected:
    bool event(QEvent *event) override;

private:
    void applyPolicy();

    QWidget *child_;
    bool expanded_ = false;
};

} // namespace palvik
