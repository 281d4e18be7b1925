// The choice row's outline, focus flag and the painted marks.
#include "core/ui/global_choice_row.h"

#include "core/color_theme.h"
#include "core/text_theme.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace palvik {

namespace {

constexpr int outlineWidth = 2;
constexpr qint64 outlineMs = 200;


} // namespace

void ChoiceMarks::paintCheckbox(QPainter &p, const QRectF &box, std::optional<bool> value, const QColor &outline,
                                const QColor &fill, bool disabled) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = box.adjusted(1, 1, -1, -1);
    const bool filled = value != false;
    if (filled || disabled) {
        p.setPen(Qt::NoPen);
        p.setBrush(disabled ? currentColorTheme().hint : fill);
        p.drawRoundedRect(r, 2, 2);
    }
    if (!filled) {
        p.setPen(QPen(outline, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 2, 2);
    }
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (value == true) {
        QPainterPath tick;
        tick.moveTo(r.left() + r.width() * 0.22, r.top() + r.height() * 0.52);
        tick.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.72);
        tick.lineTo(r.left() + r.width() * 0.78, r.top() + r.height() * 0.30);
        p.drawPath(tick);
    } else if (!value) {
        p.drawLine(QPointF(r.left() + r.width() * 0.25, r.center().y()), QPointF(r.right() - r.width() * 0.25, r.center().y()));
    }
    p.restore();
}

void ChoiceMarks::paintRadio(QPainter &p, const QRectF &box, bool selected, const QColor &outline, const QColor &fill) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = box.adjusted(2, 2, -2, -2);
    p.setPen(QPen(selected ? fill : outline, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r);
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(r.adjusted(4, 4, -4, -4));
    }
    p.restore();
}

GlobalChoiceRow::GlobalChoiceRow(QWidget *title, bool dense, QColor background, int radius, bool expandTitle,
                                 QWidget *parent)
    : GlobalPressable(parent), title_(title), background_(background), radius_(radius),
      outline_(outlineMs, [this](double t) {
          focusAmount_ = focusFrom_ + ((focused_ ? 1.0 : 0.0) - focusFrom_) * t;
          update();
      }) {
    setFixedHeight(dense ? 42 : 48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    row->addSpacing(ChoiceMarks::boxSize + 8);
    if (title_) {
        title_->setParent(this);
        // Clicks on the title press the row.
        title_->setAttribute(Qt::WA_TransparentForMouseEvents);
        title_->setFocusPolicy(Qt::NoFocus);
        const ColorTheme &colors = currentColorTheme();
        title_->setFont(getTextTheme(colors, TextStyle{}, colors.setting).bodyMedium.toFont());
        row->addWidget(title_, expandTitle ? 1 : 0, Qt::AlignVCenter);
    }
    if (!expandTitle) row->addStretch(1);
    applyTitleColor();
}

QColor GlobalChoiceRow::titleColor() const {
    return isEnabled() ? currentColorTheme().onSurfaceDark() : currentColorTheme().hint;
}

void GlobalChoiceRow::applyTitleColor() {
    if (!title_) return;
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, titleColor());
    palette.setColor(QPalette::Text, titleColor());
    title_->setPalette(palette);
}

void GlobalChoiceRow::changeEvent(QEvent *event) {
    GlobalPressable::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) applyTitleColor();
}

QColor GlobalChoiceRow::outlineColor() const {
    const ColorTheme &colors = currentColorTheme();
    return KitCurves::lerpColor(colors.enabledBorder, colors.focusedBorder(), focusAmount_);
}

void GlobalChoiceRow::setFocusFlag(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    focusFrom_ = focusAmount_;
    outline_.start();
    if (!onFocusChange_) return;
    const auto callback = onFocusChange_;
    callback(focused);
}

void GlobalChoiceRow::focusInEvent(QFocusEvent *event) {
    GlobalPressable::focusInEvent(event);
    setFocusFlag(true);
}

void GlobalChoiceRow::focusOutEvent(QFocusEvent *event) {
    GlobalPressable::focusOutEvent(event);
    setFocusFlag(false);
}

void GlobalChoiceRow::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal half = outlineWidth / 2.0;
    const QRectF frame = QRectF(rect()).adjusted(half, half, -half, -half);
    p.setPen(QPen(outlineColor(), outlineWidth));
    p.setBrush(background_);
    p.drawRoundedRect(frame, radius_, radius_);
    const QRectF box(8, (height() - ChoiceMarks::boxSize) / 2.0, ChoiceMarks::boxSize, ChoiceMarks::boxSize);
    paintMark(p, box);
}

} // namespace palvik
