// The kit's one animation switch and KitAnimation, a 0-to-1 run over a duration on the time
// source. Tests set the switch to zero, so every animation of the kit lands at its end at once.
#pragma once

#include "core/time_source.h"

#include <QColor>
#include <QObject>
#include <functional>

namespace palvik {

namespace KitAnimations {
// Multiplies every duration of the kit; 1 by default, 0 turns animations off.
double durationScale();
void setDurationScale(double scale);
// A duration under the switch, in milliseconds.
qint64 scaled(qint64 durationMs);
} // namespace KitAnimations

// The kit's curves over a linear progress from 0 to 1.
namespace KitCurves {
double easeIn(double t);
double easeOut(double t);
double easeInOut(double t);
// The colour a fraction t of the way from a to b, every channel alpha included.
QColor lerpColor(const QColor &a, const QColor &b, double t);
} // namespace KitCurves

class KitAnimation : public QObject {
    Q_OBJECT
public:
    // onFrame gets the progress from 0 to 1 (linear), 1 last.
    KitAnimation(qint64 durationMs, std::function<void(double)> onFrame, QObject *parent = nullptr);

    // Starts again from 0; with a zero duration the last frame comes at once.
    void start();
    // Stops where it is, without the last frame.
    void stop();
    bool isRunning() const { return frames_.isActive(); }
    double progress() const { return progress_; }

Q_SIGNALS:
    void finished();

private:
    void frame();
    void scheduleFrame();

    qint64 durationMs_;
    std::function<void(double)> onFrame_;
    qint64 startUs_ = 0;
    qint64 runMs_ = 0;
    double progress_ = 0;
    Timer frames_;
};

} // namespace palvik
