// The segments' look and the group's keys.
#include "core/ui/global_segmented_radio_buttons_widget.h"

#include "core/color_theme.h"
#include "core/focus/focus_search.h"
#include "core/keys/keyboard_look.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_border_when_focused_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>

namespace palvik {

namespace {
constexpr int ringMargin = GlobalBorderWhenFocusedWidget::paddingUnfocused;
constexpr int labelPadding = 18;
constexpr int segmentIconSize = 16;
constexpr int iconGap = 4;
const QColor grey200(0xEE, 0xEE, 0xEE);
} // namespace

GlobalRadioButtonWidget::GlobalRadioButtonWidget(Look look, bool selected, QWidget *parent)
    : GlobalPressable(parent), look_(std::move(look)), selected_(selected) {
    setObjectName(QStringLiteral("globalRadioButton"));
    setText(look_.label);
    setEnabled(!look_.disabled);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QFont GlobalRadioButtonWidget::labelFont() const {
    const ColorTheme &colors = currentColorTheme();
    return getTextTheme(colors, TextStyle{}, colors.setting).bodyMedium.withWeight(selected_ ? 500 : 400).toFont();
}

QColor GlobalRadioButtonWidget::fillColor() const {
    return selected_ ? look_.color.value_or(currentColorTheme().primary) : grey200;
}

QSize GlobalRadioButtonWidget::sizeHint() const {
    const QFontMetrics fm(labelFont());
    int width = fm.horizontalAdvance(look_.label) + 1 + 2 * labelPadding;
    if (look_.icon) width += segmentIconSize + iconGap;
    return {width + 2 * ringMargin, fm.height() + 2 * labelPadding + 2 * ringMargin};
}

void GlobalRadioButtonWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorTheme &colors = currentColorTheme();
    const QRectF face = QRectF(rect()).adjusted(ringMargin, ringMargin, -ringMargin, -ringMargin);
    p.setPen(Qt::NoPen);
    p.setBrush(fillColor());
    p.drawRoundedRect(face, KeyboardLook::focusRadius, KeyboardLook::focusRadius);
    if (hasFocus()) GlobalBorderWhenFocusedWidget::paintBorder(p, rect(), colors.focusedBorder());
    const QColor text = !isEnabled() ? colors.hint : selected_ ? colors.primaryButtonForeground() : colors.secondaryText;
    const QFontMetrics fm(labelFont());
    const int labelWidth = fm.horizontalAdvance(look_.label) + 1;
    const int total = labelWidth + (look_.icon ? segmentIconSize + iconGap : 0);
    int x = int(face.center().x()) - total / 2;
    p.setPen(text);
    if (look_.icon) {
        p.setFont(iconFont(segmentIconSize));
        p.drawText(QRect(x, int(face.top()), segmentIconSize, int(face.height())), Qt::AlignCenter, iconText(*look_.icon));
        x += segmentIconSize + iconGap;
    }
    p.setFont(labelFont());
    p.drawText(QRect(x, int(face.top()), labelWidth, int(face.height())), Qt::AlignVCenter | Qt::AlignLeft,
               look_.label);
}

GlobalSegmentedRadioButtonsBase::GlobalSegmentedRadioButtonsBase(QList<GlobalRadioButtonWidget::Look> looks,
                                                                 QList<bool> selected, Config config,
                                                                 std::function<void(int)> onPressed, QWidget *parent)
    : QWidget(parent), config_(std::move(config)),
      background_(config_.backgroundColor.value_or(ColorUtils::withOpacity(currentColorTheme().surface, 0.8))) {
    setObjectName(QStringLiteral("globalSegmentedRadioButtons"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (qsizetype i = 0; i < looks.size(); ++i) {
        auto *segment = new GlobalRadioButtonWidget(looks.at(i), selected.value(i));
        // Only the selected segment of an autofocusing group asks for the focus.
        segment->setAutofocus(config_.autofocus && selected.value(i));
        const int index = int(i);
        connect(segment, &QAbstractButton::clicked, this, [segment, index, onPressed] {
            segment->setFocus(Qt::OtherFocusReason);
            if (onPressed) onPressed(index);
        });
        auto moveInOrder = [](bool forward) {
            return [forward] {
                if (QWidget *focused = QApplication::focusWidget()) moveFocusInOrder(focused, forward);
                return KeyResult::handled;
            };
        };
        GlobalKeyboardHandlerConfig keys;
        keys.onArrowLeftPressedDown = moveInOrder(false);
        keys.onArrowRightPressedDown = moveInOrder(true);
        keys.onTabPressedDown = [this, index] {
            onTab(index);
            return KeyResult::handled;
        };
        // Its release goes to Qt past every handler further out.
        keys.onArrowUpPressedUp = [] {};
        auto *handler = new GlobalKeyboardHandlerWidget(segment, std::move(keys), this);
        // Equal widths whatever the labels: the space is shared by stretch alone.
        handler->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->addWidget(handler, 1);
        segments_ << segment;
    }
    int widest = 0;
    for (GlobalRadioButtonWidget *segment : segments_) widest = qMax(widest, segment->sizeHint().width());
    setMinimumWidth(widest * int(segments_.size()));
    if (!segments_.isEmpty()) setFixedHeight(segments_.first()->sizeHint().height());
}

void GlobalSegmentedRadioButtonsBase::onTab(int index) {
    QWidget *focused = QApplication::focusWidget();
    if (!focused) return;
    if (index < segments_.size() - 1) {
        moveFocusInOrder(focused, true);
        return;
    }
    if (config_.nextFocusNode) {
        config_.nextFocusNode->setFocus(Qt::TabFocusReason);
        return;
    }
    if (config_.tabContinuesInOrder)
        moveFocusInOrder(focused, true);
    else
        moveFocusInDirection(focused, FocusDirection::down);
}

void GlobalSegmentedRadioButtonsBase::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(background_);
    p.drawRoundedRect(QRectF(rect()), 6, 6);
}

} // namespace palvik
