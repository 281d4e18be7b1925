// One tab's layout, colours and background animation.
#include "core/ui/tab/global_tab_widget.h"

#include "core/color_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace palvik {

GlobalTabWidget::GlobalTabWidget(GlobalTabWidgetArgs args, QWidget *parent)
    : GlobalPressable(parent), args_(std::move(args)), background_(backgroundMs, [this](double t) {
          shownBackground_ = KitCurves::lerpColor(fromBackground_, backgroundColor(), t);
          update();
      }) {
    setObjectName(QStringLiteral("globalTab"));
    // Labels inside take WindowText: their role follows this background role, which is Button
    // for a button.
    setBackgroundRole(QPalette::Window);
    // The bar around the tabs is the one focus stop.
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(tabHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const bool horizontal = args_.orientation == GlobalTabWidgetOrientation::horizontal;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(horizontal ? 8 : 20, 0, horizontal ? 0 : 20, 0);
    row->setSpacing(0);
    if (horizontal) row->addStretch(1);
    if (args_.tab.icon) {
        icon_ = new QLabel(this);
        icon_->setObjectName(QStringLiteral("tabIcon"));
        row->addWidget(icon_, 0, Qt::AlignVCenter);
        row->addSpacing(12);
    }
    label_ = new GlobalElidedLabel(args_.tab.label, 1, this);
    label_->setObjectName(QStringLiteral("tabLabel"));
    row->addWidget(label_, horizontal ? 0 : 1, Qt::AlignVCenter);
    if (horizontal) row->addStretch(1);
    badgeRow_ = row;
    if (args_.tab.count) {
        makeBadge();
        row->addSpacing(4);
        spacingAdded_ = true;
    }
    for (QObject *child : children())
        if (auto *w = qobject_cast<QWidget *>(child)) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    shownBackground_ = backgroundColor();
    applyLook();
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!args_.onTap) return;
        const auto tap = args_.onTap; // the bar may rebuild its tabs
        tap(args_.tab);
    });
}

void GlobalTabWidget::makeBadge() {
    if (!args_.tab.count) return;
    const ColorTheme &colors = currentColorTheme();
    const bool muted = *args_.tab.count == 0;
    badge_ = new GlobalCountBubbleWidget(
        *args_.tab.count, 20, muted ? std::optional<QColor>(colors.enabledBorder) : std::nullopt,
        muted ? std::optional<QColor>(colors.secondaryText) : std::nullopt, this);
    badge_->setObjectName(QStringLiteral("tabBadge"));
    badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Before the trailing spacing.
    badgeRow_->insertWidget(spacingAdded_ ? badgeRow_->count() - 1 : badgeRow_->count(), badge_, 0, Qt::AlignVCenter);
}

void GlobalTabWidget::setCount(std::optional<int> count) {
    if (count == args_.tab.count) return;
    args_.tab.count = count;
    delete badge_;
    badge_ = nullptr;
    makeBadge();
}

void GlobalTabWidget::setState(bool isSelected, bool barHasFocus) {
    if (isSelected == args_.isSelected && barHasFocus == args_.barHasFocus) return;
    const bool backgroundChanges = isSelected != args_.isSelected;
    args_.isSelected = isSelected;
    args_.barHasFocus = barHasFocus;
    if (backgroundChanges) {
        fromBackground_ = shownBackground_;
        background_.start();
    }
    applyLook();
}

QColor GlobalTabWidget::foregroundColor() const {
    const ColorTheme &colors = currentColorTheme();
    return args_.isSelected && args_.barHasFocus ? colors.accent : colors.mainText;
}

QColor GlobalTabWidget::backgroundColor() const {
    return args_.isSelected ? currentColorTheme().surface : args_.backgroundColor;
}

void GlobalTabWidget::applyLook() {
    const QColor foreground = foregroundColor();
    TextStyle style =
        currentTextTheme().titleSmall.withWeight(args_.isSelected ? 500 : 400).withColor(foreground);
    label_->setFont(style.toFont());
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, foreground);
    label_->setPalette(palette);
    if (icon_) palvik::setIcon(icon_, *args_.tab.icon, 20, foreground);
    update();
}

void GlobalTabWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), shownBackground_);
    if (!args_.isSelected) return;
    const bool horizontal = args_.orientation == GlobalTabWidgetOrientation::horizontal;
    p.fillRect(horizontal ? QRect(0, 0, width(), lineThickness) : QRect(0, 0, lineThickness, height()),
               foregroundColor());
}

} // namespace palvik
