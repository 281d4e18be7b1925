// The switch row and its painted track and thumb.
#include "core/ui/global_touch_switch_widget.h"

#include "core/color_theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace palvik {

namespace {

class SwitchControl : public QWidget {
public:
    SwitchControl(bool on, QWidget *parent) : QWidget(parent), on_(on) {
        setFixedSize(40, 24);
        // The row takes every tap, the control's own included.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const ColorTheme &theme = currentColorTheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(on_ ? theme.primary : theme.disabledBorder);
        p.drawRoundedRect(QRectF(0, 2, width(), height() - 4), (height() - 4) / 2.0, (height() - 4) / 2.0);
        p.setBrush(Qt::white);
        const double d = height() - 8;
        p.drawEllipse(QRectF(on_ ? width() - d - 4 : 4, 4, d, d));
    }

private:
    bool on_;
};

} // namespace

GlobalTouchSwitchWidget::GlobalTouchSwitchWidget(GlobalTouchSwitchArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("globalTouchSwitch"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    switch_ = new SwitchControl(args_.value, this);
    if (args_.label) args_.label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (args_.leftAligned) {
        row->addWidget(switch_);
        if (args_.label) row->addWidget(args_.label);
    } else {
        if (args_.label) row->addWidget(args_.label);
        row->addWidget(switch_);
        row->addSpacing(2);
    }
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    if (args_.disabled) {
        auto *dim = new QGraphicsOpacityEffect(this);
        dim->setOpacity(0.5);
        setGraphicsEffect(dim);
    }
}

void GlobalTouchSwitchWidget::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (args_.disabled || !args_.onChanged) return;
    args_.onChanged(!args_.value);
}

} // namespace palvik
