// The filter entry's line, its focused frame and the arrow keys.
#include "core/ui/global_filter_list_item.h"

#include "core/color_theme.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int frameRadius = 4;

} // namespace

GlobalFilterListItemRow::GlobalFilterListItemRow(const GlobalFilterListItemArgs &args, QWidget *parent)
    : GlobalPressable(parent), hasFocus_(args.autofocus) {
    setObjectName(QStringLiteral("filterListItem"));
    // Labels inside take WindowText: their role follows this background role, which is Button
    // for a button.
    setBackgroundRole(QPalette::Window);
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAutofocus(args.autofocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    title_ = new GlobalElidedLabel(args.title, 2, this);
    title_->setObjectName(QStringLiteral("filterListItemTitle"));
    title_->setFont(currentTextTheme().bodyLarge.toFont());
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title_, 1, Qt::AlignVCenter);
    row->addSpacing(8);
    if (args.activeCount > 0) {
        bubble_ = new GlobalCountBubbleWidget(args.activeCount, 20, std::nullopt, std::nullopt, this);
        bubble_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(bubble_, 0, Qt::AlignVCenter);
    }
    if (args.trailing) {
        args.trailing->setParent(this);
        args.trailing->setFocusPolicy(Qt::NoFocus);
        args.trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(args.trailing, 0, Qt::AlignVCenter);
    }
    if (args.onTap) {
        connect(this, &QAbstractButton::clicked, this, [tap = args.onTap] {
            const auto copy = tap;
            copy();
        });
    }
}

void GlobalFilterListItemRow::focusInEvent(QFocusEvent *event) {
    GlobalPressable::focusInEvent(event);
    hasFocus_ = true;
    update();
}

void GlobalFilterListItemRow::focusOutEvent(QFocusEvent *event) {
    GlobalPressable::focusOutEvent(event);
    hasFocus_ = false;
    update();
}

void GlobalFilterListItemRow::paintEvent(QPaintEvent *) {
    const ColorTheme &colors = currentColorTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double line = hasFocus_ ? 2 : 1;
    const QRectF r = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    p.setPen(QPen(hasFocus_ ? colors.focusedBorder() : colors.enabledBorder, line));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, frameRadius, frameRadius);
}

GlobalFilterListItem::GlobalFilterListItem(GlobalFilterListItemArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    row_ = new GlobalFilterListItemRow(args_);
    QWidget *shown = row_;
    if (args_.onArrowDown) {
        GlobalKeyboardTraversalConfig keys;
        keys.mode = KeyboardTraversalModeENUM::direction;
        keys.handleArrowDown = true;
        keys.handleArrowUp = true;
        keys.onNext = [this] {
            const auto down = args_.onArrowDown;
            down();
        };
        shown = new GlobalKeyboardTraversalWidget(row_, keys);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(shown);
    setFocusProxy(row_);
}

} // namespace palvik
