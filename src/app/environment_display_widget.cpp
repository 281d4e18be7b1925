// The environment label.
#include "app/environment_display_widget.h"

#include "core/color_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace palvik {

EnvironmentDisplayWidget::EnvironmentDisplayWidget(EnvironmentENUM environment, QList<EnvironmentENUM> shownFor,
                                                   QWidget *parent)
    : QWidget(parent), environment_(environment) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!shownFor.contains(environment)) {
        // Takes no room.
        setFixedSize(0, 0);
        return;
    }
    setFixedHeight(height);
    layout->setContentsMargins(12, 0, 12, 0);
    label_ = new QLabel(textFor(environment), this);
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    // The application's style sheet sets label colours; the palette alone would not show.
    label_->setStyleSheet(QStringLiteral("color: #ffffff; background: transparent;"));
    layout->addWidget(label_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString EnvironmentDisplayWidget::textFor(EnvironmentENUM environment) {
    switch (environment) {
    case EnvironmentENUM::production:
        return QStringLiteral("Production");
    case EnvironmentENUM::stage:
        return QStringLiteral("Stage");
    case EnvironmentENUM::developer:
        return QStringLiteral("Developer");
    case EnvironmentENUM::unknown:
        break;
    }
    return QStringLiteral("Unknown");
}

QColor EnvironmentDisplayWidget::colorFor(EnvironmentENUM environment) {
    if (environment == EnvironmentENUM::production) return currentColorTheme().primary;
    return QColor::fromRgba(0xFFF78707);
}

QString EnvironmentDisplayWidget::text() const { return label_ ? label_->text() : QString(); }

void EnvironmentDisplayWidget::paintEvent(QPaintEvent *) {
    if (!label_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorFor(environment_));
    // Fully rounded ends.
    const qreal radius = qMin<qreal>(100, height / 2.0);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

} // namespace palvik
