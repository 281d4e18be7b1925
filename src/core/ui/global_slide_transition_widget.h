// Motion around one child: GlobalBottomInsetSlideWidget lifts it while an on-screen keyboard
// is up, GlobalSlideInTransitionWidget slides it in from one side when made, and
// GlobalColorPulseAnimation swings a colour back and forth. All run under the kit's animation
// switch.
#pragma once

#include "core/ui/kit_animations.h"

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <functional>

namespace palvik {

// Shows its child moved by a fraction of the child's own size, without changing its own size.
class SlideOffsetWidget : public QWidget {
    Q_OBJECT
public:
    explicit SlideOffsetWidget(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return child_; }
    QPointF offset() const { return offset_; }

protected:
    void setOffset(QPointF fraction);

private:
    class OffsetLayout;
    QWidget *child_;
    OffsetLayout *layout_;
    QPointF offset_;
};

class GlobalBottomInsetSlideWidget : public SlideOffsetWidget {
    Q_OBJECT
public:
    // offset: the move while the keyboard is up, as fractions of the child's size (callers
    // lift by -0.2 or -0.25 of its height).
    GlobalBottomInsetSlideWidget(QWidget *child, QPointF offset, QWidget *parent = nullptr);

    static constexpr int insetThreshold = 100;
    static constexpr qint64 durationMs = 250;

    bool isSlid() const { return slid_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void follow();

    QPointF target_;
    QPointF from_;
    bool slid_ = false;
    KitAnimation slide_;
};

class GlobalSlideInTransitionWidget : public SlideOffsetWidget {
    Q_OBJECT
public:
    // Starts at once: 200 ms, linear, from one child width to the left (or to the right).
    explicit GlobalSlideInTransitionWidget(QWidget *child, bool fromRight = false, QWidget *parent = nullptr);

    static constexpr qint64 durationMs = 200;

private:
    double from_;
    KitAnimation slide_;
};

// Runs while it lives (give it a parent whose colour it drives): apply gets the current colour
// on every frame, going from first to second and back over 750 ms each way, eased in and out.
// With animations switched off it applies first once and stays.
class GlobalColorPulseAnimation : public QObject {
    Q_OBJECT
public:
    GlobalColorPulseAnimation(QColor first, QColor second, std::function<void(const QColor &)> apply,
                              QObject *parent = nullptr);

    static constexpr qint64 durationMs = 750;

    QColor currentColor() const { return current_; }

private:
    void frame(double t);

    QColor first_;
    QColor second_;
    std::function<void(const QColor &)> apply_;
    QColor current_;
    bool forward_ = true;
    KitAnimation run_;
};

} // namespace palvik
