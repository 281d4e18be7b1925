// Slides and the colour pulse.
#include "core/ui/global_slide_transition_widget.h"

#include "core/ui/keyboard_inset.h"

#include <QLayout>

namespace palvik {

// Sizes like its one item and places it moved by the offset.
class SlideOffsetWidget::OffsetLayout : public QLayout {
public:
    explicit OffsetLayout(QWidget *owner) : QLayout(owner) { setContentsMargins(0, 0, 0, 0); }
    ~OffsetLayout() override { delete item_; }

    void setOffset(QPointF fraction) {
        fraction_ = fraction;
        if (item_) setGeometry(geometry());
    }

    void addItem(QLayoutItem *item) override {
        Q_ASSERT(!item_);
        item_ = item;
    }
    int count() const override { return item_ ? 1 : 0; }
    QLayoutItem *itemAt(int index) const override { return index == 0 ? item_ : nullptr; }
    QLayoutItem *takeAt(int index) override { return index == 0 ? std::exchange(item_, nullptr) : nullptr; }
    QSize sizeHint() const override { return item_ ? item_->sizeHint() : QSize(); }
    QSize minimumSize() const override { return item_ ? item_->minimumSize() : QSize(); }
    QSize maximumSize() const override { return item_ ? item_->maximumSize() : QLayout::maximumSize(); }
    Qt::Orientations expandingDirections() const override {
        return item_ ? item_->expandingDirections() : Qt::Orientations();
    }
    void setGeometry(const QRect &rect) override {
        QLayout::setGeometry(rect);
        if (!item_) return;
        // Placed as usual first, then moved by fractions of the child's own size.
        item_->setGeometry(rect);
        QWidget *child = item_->widget();
        if (!child || fraction_.isNull()) return;
        const QSize size = child->size();
        child->move(child->pos() + QPoint(qRound(fraction_.x() * size.width()), qRound(fraction_.y() * size.height())));
    }

private:
    QLayoutItem *item_ = nullptr;
    QPointF fraction_;
};

SlideOffsetWidget::SlideOffsetWidget(QWidget *child, QWidget *parent)
    : QWidget(parent), child_(child), layout_(new OffsetLayout(this)) {
    Q_ASSERT(child);
    layout_->addWidget(child);
}

void SlideOffsetWidget::setOffset(QPointF fraction) {
    offset_ = fraction;
    layout_->setOffset(fraction);
}

GlobalBottomInsetSlideWidget::GlobalBottomInsetSlideWidget(QWidget *child, QPointF offset, QWidget *parent)
    : SlideOffsetWidget(child, parent), target_(offset),
      slide_(durationMs, [this](double t) {
          const QPointF to = slid_ ? target_ : QPointF();
          setOffset(from_ + (to - from_) * KitCurves::easeInOut(t));
      }, this) {
    connect(&KeyboardInsetNotifier::instance(), &KeyboardInsetNotifier::changed, this,
            &GlobalBottomInsetSlideWidget::follow);
}

void GlobalBottomInsetSlideWidget::showEvent(QShowEvent *event) {
    SlideOffsetWidget::showEvent(event);
    follow();
}

void GlobalBottomInsetSlideWidget::follow() {
    const bool slid = KeyboardInsetProvider::current().bottomInset(this) > insetThreshold;
    if (slid == slid_) return;
    slid_ = slid;
    from_ = offset();
    slide_.start();
}

GlobalSlideInTransitionWidget::GlobalSlideInTransitionWidget(QWidget *child, bool fromRight, QWidget *parent)
    : SlideOffsetWidget(child, parent), from_(fromRight ? 1.0 : -1.0),
      slide_(durationMs, [this](double t) { setOffset(QPointF(from_ * (1.0 - t), 0)); }, this) {
    slide_.start();
}

GlobalColorPulseAnimation::GlobalColorPulseAnimation(QColor first, QColor second,
                                                     std::function<void(const QColor &)> apply, QObject *parent)
    : QObject(parent), first_(first), second_(second), apply_(std::move(apply)), current_(first),
      run_(durationMs, [this](double t) { frame(t); }, this) {
    if (KitAnimations::scaled(durationMs) <= 0) {
        // No motion: a swing of zero length would spin without end.
        if (apply_) apply_(first_);
        return;
    }
    connect(&run_, &KitAnimation::finished, this, [this] {
        if (KitAnimations::scaled(durationMs) <= 0) return; // switched off meanwhile
        forward_ = !forward_;
        run_.start();
    });
    run_.start();
}

void GlobalColorPulseAnimation::frame(double t) {
    const double eased = KitCurves::easeInOut(forward_ ? t : 1.0 - t);
    auto mix = [eased](double a, double b) { return a + (b - a) * eased; };
    current_ = QColor::fromRgbF(float(mix(first_.redF(), second_.redF())), float(mix(first_.greenF(), second_.greenF())),
                                float(mix(first_.blueF(), second_.blueF())),
                                float(mix(first_.alphaF(), second_.alphaF())));
    if (apply_) apply_(current_);
}

} // namespace palvik
