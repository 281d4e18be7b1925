// Drawing the focus border of a node.
#include "core/ui/global_border_when_focused_widget.h"

#include "core/app_theme.h"
#include "core/color_theme.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

GlobalBorderWhenFocusedWidget::GlobalBorderWhenFocusedWidget(QWidget *focusNode, QWidget *child,
                                                             std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), focusNode_(focusNode), child_(child), color_(std::move(color)) {
    Q_ASSERT(focusNode && child);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    constexpr int margin = borderWidth + paddingFocused;
    static_assert(margin == paddingUnfocused);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(child);
    hasPrimaryFocus_ = QApplication::focusWidget() == focusNode;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { onFocusChange(now); });
}

void GlobalBorderWhenFocusedWidget::onFocusChange(QWidget *now) {
    const bool primary = focusNode_ && now == focusNode_;
    if (primary == hasPrimaryFocus_) return;
    hasPrimaryFocus_ = primary;
    update();
}

void GlobalBorderWhenFocusedWidget::paintEvent(QPaintEvent *) {
    if (!hasPrimaryFocus_) return;
    QPainter p(this);
    paintBorder(p, rect(), color_.value_or(currentColorTheme().primary));
}

void GlobalBorderWhenFocusedWidget::paintBorder(QPainter &p, const QRectF &rect, const QColor &color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = borderWidth / 2.0;
    p.setPen(QPen(color, borderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), ThemeMetrics::buttonRadius,
                      ThemeMetrics::buttonRadius);
    p.restore();
}

} // namespace palvik
