// The busy circle: painted rings, turned by a kit animation that starts again at each end.
#include "core/ui/global_working_indicator_widget.h"

#include "core/color_theme.h"

#include <QPainter>
#include <QStyle>

namespace palvik {

namespace {
constexpr qint64 turnMs = 1200;
}

GlobalWorkingIndicatorWidget::GlobalWorkingIndicatorWidget(double size, Qt::Alignment alignment,
                                                           std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), size_(size), alignment_(alignment), color_(color.value_or(QColor(0xFF003C66))),
      spin_(turnMs, [this](double t) {
          turn_ = t;
          update();
      }) {
    setObjectName(QStringLiteral("globalWorkingIndicator"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumSize(QSize(int(size_), int(size_)));
    // Keeps turning while shown; with animations off it stands still.
    connect(&spin_, &KitAnimation::finished, this, [this] {
        if (isVisible() && KitAnimations::durationScale() > 0) spin_.start();
    });
}

QSize GlobalWorkingIndicatorWidget::sizeHint() const { return QSize(int(size_), int(size_)); }

void GlobalWorkingIndicatorWidget::showEvent(QShowEvent *) {
    if (KitAnimations::durationScale() > 0) spin_.start();
}

void GlobalWorkingIndicatorWidget::hideEvent(QHideEvent *) { spin_.stop(); }

void GlobalWorkingIndicatorWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect box = QStyle::alignedRect(layoutDirection(), alignment_, QSize(int(size_), int(size_)), rect());
    const double stroke = qMax(2.0, size_ / 10.0);
    const QRectF ring = QRectF(box).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    p.setPen(QPen(color_, stroke, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(ring);
    // The second ring: a quarter arc in the primary colour, going round once per turn.
    p.setPen(QPen(currentColorTheme().primary, stroke, Qt::SolidLine, Qt::RoundCap));
    const int start = int((90.0 - turn_ * 360.0) * 16.0);
    p.drawArc(ring, start, -90 * 16);
}

} // namespace palvik
