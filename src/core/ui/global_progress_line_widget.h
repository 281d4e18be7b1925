// GlobalProgressLineWidget: a thin green line, 4 high, filled from the left by the progress
// (0 to 1); a change of the progress grows or shrinks the bar over 300 ms.
#pragma once

#include "core/ui/kit_animations.h"

#include <QWidget>

namespace palvik {

class GlobalProgressLineWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalProgressLineWidget(double progress = 0, QWidget *parent = nullptr);

    void setProgress(double progress);
    double progress() const { return target_; }
    // The fraction drawn now (moves towards progress while animating).
    double shownProgress() const { return shown_; }
    // The bar's width in pixels now.
    double barWidth() const { return shown_ * width(); }

    QSize sizeHint() const override { return {100, 4}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double target_;
    double shown_;
    double from_ = 0;
    KitAnimation grow_;
};

} // namespace palvik
