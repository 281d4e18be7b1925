// The form tile's label strip, frame and the focus-inside border.
#include "core/ui/global_form_list_tile_widget.h"

#include "core/color_theme.h"
#include "core/ui/rich_text_builder.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

GlobalFormListTileCore::GlobalFormListTileCore(const std::optional<QString> &label, QWidget *content,
                                               QWidget *parent)
    : QWidget(parent), content_(content), border_(borderMs, [this](double t) {
          focusAmount_ = focusFrom_ + ((focused_ ? 1.0 : 0.0) - focusFrom_) * t;
          update();
      }) {
    setObjectName(QStringLiteral("globalFormListTile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (label) {
        label_ = new QLabel(this);
        label_->setObjectName(QStringLiteral("formListTileLabel"));
        label_->setTextFormat(Qt::PlainText);
        label_->setText(*label);
        label_->setFont(currentTextTheme().bodySmall.toFont());
        label_->setContentsMargins(innerSpace, 1 + 2, innerSpace, 2);
        column->addWidget(label_);
    }
    frame_ = new QWidget(this);
    auto *inner = new QVBoxLayout(frame_);
    inner->setContentsMargins(innerSpace, innerSpace, innerSpace, innerSpace);
    if (content_) inner->addWidget(content_);
    column->addWidget(frame_);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { onFocusChanged(now); });
}

void GlobalFormListTileCore::onFocusChanged(QWidget *now) {
    const bool inside = now && isAncestorOf(now);
    if (inside == focused_) return;
    focused_ = inside;
    focusFrom_ = focusAmount_;
    border_.start();
}

QColor GlobalFormListTileCore::borderColor() const {
    const ColorTheme &colors = currentColorTheme();
    return KitCurves::lerpColor(colors.enabledBorder, colors.focusedBorder(), focusAmount_);
}

void GlobalFormListTileCore::paintEvent(QPaintEvent *) {
    const ColorTheme &colors = currentColorTheme();
    QPainter p(this);
    if (label_) {
        // The strip: framed at the top, left and right by the normal input border.
        const QRect strip = label_->geometry();
        p.fillRect(strip, colors.backgroundLight);
        p.setPen(QPen(colors.enabledBorder, 1));
        p.drawLine(strip.topLeft(), strip.topRight());
        p.drawLine(strip.topLeft(), strip.bottomLeft());
        p.drawLine(strip.topRight(), strip.bottomRight());
    }
    const double line = borderWidth();
    const QRectF r = QRectF(frame_->geometry()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(borderColor(), line));
    p.setBrush(colors.surface);
    p.drawRect(r);
}

} // namespace palvik
