// The stepper's columns and its painted circles and lines.
#include "core/ui/global_stepper_widget.h"

#include "core/color_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

GlobalStepperWidget::GlobalStepperWidget(int activeStep, QList<GlobalStepperStepItem> steps, QWidget *parent)
    : QWidget(parent), active_(activeStep), steps_(std::move(steps)) {
    const ColorTheme &colors = currentColorTheme();
    const TextTheme text = currentTextTheme();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (qsizetype i = 0; i < steps_.size(); ++i) {
        const bool active = i == active_;
        auto *column = new QWidget;
        auto *stack = new QVBoxLayout(column);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        stack->addSpacing(circleSize + 8);
        QLabel *title =
            plainLabel(steps_.at(i).title, active ? text.bodyMedium.withWeight(700).withColor(colors.primary)
                                                  : text.bodyMedium.withWeight(400));
        QLabel *subtitle =
            plainLabel(steps_.at(i).subtitle, active ? text.bodySmall.withColor(colors.primary)
                                                     : text.bodySmall.withColor(Qt::transparent));
        title->setAlignment(Qt::AlignHCenter);
        subtitle->setAlignment(Qt::AlignHCenter);
        stack->addWidget(title);
        stack->addSpacing(4);
        stack->addWidget(subtitle);
        row->addWidget(column, 1);
        columns_ << column;
        titles_ << title;
        subtitles_ << subtitle;
    }
}

QRect GlobalStepperWidget::circleRect(int step) const {
    QWidget *column = columns_.value(step);
    if (!column) return {};
    const QRect g = column->geometry();
    return {g.center().x() - circleSize / 2, g.top(), circleSize, circleSize};
}

void GlobalStepperWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = currentColorTheme().primary;
    const QColor faint = ColorUtils::withOpacity(primary, 0.2);
    // Steps up to the active one are reached; the rest are drawn faint.
    for (int i = 0; i + 1 < int(steps_.size()); ++i) {
        const QRect a = circleRect(i), b = circleRect(i + 1);
        p.setPen(QPen(i < active_ ? primary : faint, 2));
        p.drawLine(QPoint(a.right() + 4, a.center().y()), QPoint(b.left() - 4, b.center().y()));
    }
    for (int i = 0; i < int(steps_.size()); ++i) {
        const QRect c = circleRect(i);
        const bool reached = i <= active_;
        p.setPen(Qt::NoPen);
        p.setBrush(reached ? primary : faint);
        p.drawEllipse(c);
        p.setFont(iconFont(20));
        p.setPen(reached ? QColor(Qt::white) : primary);
        const char32_t icon = steps_.at(i).icon;
        p.drawText(c, Qt::AlignCenter, QString::fromUcs4(&icon, 1));
    }
}

} // namespace palvik
