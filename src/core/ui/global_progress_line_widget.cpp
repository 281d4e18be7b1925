// The progress line: track and bar painted in the same green at two strengths.
#include "core/ui/global_progress_line_widget.h"

#include <QPainter>
#include <algorithm>

namespace palvik {

namespace {
const QColor lineGreen(0xFF089F3F);
constexpr qint64 growMs = 300;
} // namespace

GlobalProgressLineWidget::GlobalProgressLineWidget(double progress, QWidget *parent)
    : QWidget(parent), target_(std::clamp(progress, 0.0, 1.0)), shown_(target_), grow_(growMs, [this](double t) {
          shown_ = from_ + (target_ - from_) * t;
          update();
      }) {
    setObjectName(QStringLiteral("globalProgressLine"));
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GlobalProgressLineWidget::setProgress(double progress) {
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress == target_) return;
    from_ = shown_;
    target_ = progress;
    grow_.start();
}

void GlobalProgressLineWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    QColor track = lineGreen;
    track.setAlphaF(0.3);
    QColor bar = lineGreen;
    bar.setAlphaF(0.5);
    p.fillRect(rect(), track);
    p.fillRect(QRectF(0, 0, barWidth(), height()), bar);
}

} // namespace palvik
