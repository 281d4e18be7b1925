// Scroll shadows that fade with the scroll position, and the single-child scroll view.
#include "core/ui/global_scroll_shadow_widget.h"

#include "core/ui/kit_animations.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace palvik {

// One band along an edge: the shadow colour at the edge, clear towards the content.
class GlobalScrollShadowWidget::Shadow : public QWidget {
public:
    Shadow(bool atStart, const Options &options, QWidget *parent)
        : QWidget(parent), atStart_(atStart), options_(options),
          fade_(options.fadeMs, [this](double t) { frame(t); }, this) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    double opacity() const { return opacity_; }
    void setAxis(Qt::Orientation axis) {
        axis_ = axis;
        update();
    }

    void fadeTo(bool shown) {
        const double target = shown ? 1.0 : 0.0;
        if (target == target_) return;
        target_ = target;
        from_ = opacity_;
        fadingIn_ = shown;
        fade_.start();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        if (opacity_ <= 0) return;
        const QRectF r = rect();
        QPointF edge, inner;
        if (axis_ == Qt::Vertical) {
            edge = atStart_ ? r.topLeft() : r.bottomLeft();
            inner = atStart_ ? r.bottomLeft() : r.topLeft();
        } else {
            edge = atStart_ ? r.topLeft() : r.topRight();
            inner = atStart_ ? r.topRight() : r.topLeft();
        }
        QColor strong = options_.color;
        strong.setAlphaF(strong.alphaF() * opacity_);
        QColor clear = options_.color;
        clear.setAlpha(0);
        QLinearGradient gradient(edge, inner);
        gradient.setColorAt(0, strong);
        gradient.setColorAt(1, clear);
        QPainter(this).fillRect(r, gradient);
    }

private:
    void frame(double t) {
        const double eased = fadingIn_ ? KitCurves::easeIn(t) : KitCurves::easeOut(t);
        opacity_ = from_ + (target_ - from_) * eased;
        update();
    }

    bool atStart_;
    Options options_;
    KitAnimation fade_;
    Qt::Orientation axis_ = Qt::Vertical;
    double opacity_ = 0;
    double from_ = 0;
    double target_ = 0;
    bool fadingIn_ = false;
};

GlobalScrollShadowWidget::GlobalScrollShadowWidget(QAbstractScrollArea *child, QWidget *parent)
    : GlobalScrollShadowWidget(child, Options{}, parent) {}

GlobalScrollShadowWidget::GlobalScrollShadowWidget(QAbstractScrollArea *child, Options options, QWidget *parent)
    : QWidget(parent), child_(child), options_(std::move(options)) {
    Q_ASSERT(child);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    start_ = new Shadow(true, options_, this);
    end_ = new Shadow(false, options_, this);
    start_->hide();
    end_->hide();
    // Both kinds of report: the position moved, or the extent changed.
    for (const auto axis : {Qt::Vertical, Qt::Horizontal}) {
        QScrollBar *bar = axis == Qt::Vertical ? child->verticalScrollBar() : child->horizontalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, [this, axis, bar] { report(axis, bar); });
        connect(bar, &QScrollBar::rangeChanged, this, [this, axis, bar] { report(axis, bar); });
    }
    child->viewport()->installEventFilter(this);
}

double GlobalScrollShadowWidget::startShadowOpacity() const { return axis_ ? start_->opacity() : 0.0; }
double GlobalScrollShadowWidget::endShadowOpacity() const { return axis_ ? end_->opacity() : 0.0; }

void GlobalScrollShadowWidget::report(Qt::Orientation axis, const QScrollBar *bar) {
    // A bar with nothing to scroll does not take the axis from one that has.
    if (axis_ && *axis_ != axis && bar->minimum() == bar->maximum()) return;
    if (axis_ != axis) {
        axis_ = axis;
        start_->setAxis(axis);
        end_->setAxis(axis);
        start_->show();
        end_->show();
        placeShadows();
    }
    reachedStart_ = bar->value() <= bar->minimum();
    reachedEnd_ = bar->value() >= bar->maximum();
    metricsArrived_ = true;
    start_->fadeTo(!reachedStart_);
    end_->fadeTo(!reachedEnd_);
}

void GlobalScrollShadowWidget::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeShadows();
}

bool GlobalScrollShadowWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == child_->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeShadows();
    return false;
}

void GlobalScrollShadowWidget::placeShadows() {
    if (!axis_) return;
    // Over the visible content, not over the scroll bars; the start band reaches one pixel
    // beyond its edge.
    const QWidget *viewport = child_->viewport();
    const QRect area(viewport->mapTo(this, QPoint(0, 0)), viewport->size());
    const int size = options_.size;
    if (*axis_ == Qt::Vertical) {
        start_->setGeometry(area.left(), area.top() - 1, area.width(), size);
        end_->setGeometry(area.left(), area.bottom() + 1 - size, area.width(), size);
    } else {
        start_->setGeometry(area.left() - 1, area.top(), size, area.height());
        end_->setGeometry(area.right() + 1 - size, area.top(), size, area.height());
    }
    start_->raise();
    end_->raise();
}

GlobalSingleChildScrollViewWidget::GlobalSingleChildScrollViewWidget(QWidget *content, QWidget *parent)
    : GlobalSingleChildScrollViewWidget(content, Options{}, parent) {}

GlobalSingleChildScrollViewWidget::GlobalSingleChildScrollViewWidget(QWidget *content, Options options,
                                                                     QWidget *parent)
    : QWidget(parent), scrollArea_(new QScrollArea) {
    Q_ASSERT(content);
    QWidget *inner = content;
    if (options.padding) {
        inner = new QWidget;
        auto *padded = new QVBoxLayout(inner);
        padded->setContentsMargins(*options.padding);
        padded->addWidget(content);
    }
    inner->setAutoFillBackground(false);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // The view scrolls what it holds; Tab and the arrows stop at its content, never at it.
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->viewport()->setAutoFillBackground(false);
    if (options.axis == Qt::Vertical)
        scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    else
        scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setWidget(inner);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (options.showShadows) {
        shadows_ = new GlobalScrollShadowWidget(scrollArea_);
        layout->addWidget(shadows_);
    } else {
        layout->addWidget(scrollArea_);
    }
}

} // namespace palvik
