// The kit's animation switch and KitAnimation.
#include "core/ui/kit_animations.h"

#include <QEasingCurve>
#include <algorithm>
#include <cmath>

namespace palvik {

namespace {
constexpr qint64 frameMs = 16;

double &scaleValue() {
    static double scale = 1.0;
    return scale;
}
} // namespace

namespace {
QEasingCurve cubic(QPointF c1, QPointF c2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}
} // namespace

QColor KitCurves::lerpColor(const QColor &a, const QColor &b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

double KitCurves::easeIn(double t) {
    static const QEasingCurve curve = cubic({0.42, 0}, {1, 1});
    return curve.valueForProgress(t);
}
double KitCurves::easeOut(double t) {
    static const QEasingCurve curve = cubic({0, 0}, {0.58, 1});
    return curve.valueForProgress(t);
}
double KitCurves::easeInOut(double t) {
    static const QEasingCurve curve = cubic({0.42, 0}, {0.58, 1});
    return curve.valueForProgress(t);
}

double KitAnimations::durationScale() { return scaleValue(); }
void KitAnimations::setDurationScale(double scale) { scaleValue() = std::max(0.0, scale); }
qint64 KitAnimations::scaled(qint64 durationMs) { return qint64(std::llround(double(durationMs) * scaleValue())); }

KitAnimation::KitAnimation(qint64 durationMs, std::function<void(double)> onFrame, QObject *parent)
    : QObject(parent), durationMs_(durationMs), onFrame_(std::move(onFrame)) {}

void KitAnimation::start() {
    frames_.stop();
    runMs_ = KitAnimations::scaled(durationMs_);
    startUs_ = TimeSource::current().nowMicrosecondsSinceEpoch();
    progress_ = 0;
    if (runMs_ <= 0) {
        progress_ = 1;
        if (onFrame_) onFrame_(1.0);
        Q_EMIT finished();
        return;
    }
    if (onFrame_) onFrame_(0.0);
    scheduleFrame();
}

void KitAnimation::scheduleFrame() {
    // The last frame falls exactly on the end of the run.
    const qint64 elapsedMs = (TimeSource::current().nowMicrosecondsSinceEpoch() - startUs_) / 1000;
    frames_.start(std::clamp(runMs_ - elapsedMs, qint64(0), frameMs), [this] { frame(); });
}

void KitAnimation::stop() { frames_.stop(); }

void KitAnimation::frame() {
    const qint64 elapsedUs = TimeSource::current().nowMicrosecondsSinceEpoch() - startUs_;
    progress_ = std::clamp(double(elapsedUs) / (double(runMs_) * 1000.0), 0.0, 1.0);
    const bool done = progress_ >= 1.0;
    if (!done) scheduleFrame();
    if (onFrame_) onFrame_(progress_);
    if (done) Q_EMIT finished();
}

} // namespace palvik
