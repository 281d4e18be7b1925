// The list row: layout, background rule, Space for selection or press, the actions' Control
// bindings, the long press that copies and the expanded part.
#include "core/ui/list/global_list_item.h"

#include "core/color_theme.h"
#include "core/keys/key_router.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_border_when_focused_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_choice_row.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_tooltip.h"
#include "core/ui/kit_animations.h"
#include "core/ui/list/global_list_selection_box.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr int radius = 6;
} // namespace

GlobalListItem::GlobalListItem(GlobalListItemArgs args, QWidget *parent)
    : GlobalPressable(parent), args_(std::move(args)) {
    setMinimumHeight(minHeight);
    // Labels of the body take their window text colour, not a button's.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setFocusPolicy(isPressable() || !args_.copyValue.isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
    setAutofocus(args_.autofocus);
    if (args_.onTap) connect(this, &QAbstractButton::clicked, this, [this] { args_.onTap(); });
    node_ = args_.focusNode;
    if (node_) node_->attach(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    face_ = new QWidget(this);
    face_->setMinimumHeight(minHeight);
    column->addWidget(face_);

    auto *row = new QHBoxLayout(face_);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(0);
    if (args_.selectable) {
        box_ = new GlobalListSelectionBox([this] { return args_.selected; },
                                          [this] {
                                              if (args_.onSelectionToggle) args_.onSelectionToggle();
                                          },
                                          face_);
        box_->setVisible(!args_.selectionDisabled);
        row->addWidget(box_);
        row->addSpacing(args_.checkboxGap);
    }
    if (args_.child) {
        applyTextStyle(args_.child, currentTextTheme().bodyMedium.withWeight(400).withColor(
                                        args_.textColor.value_or(currentColorTheme().mainText)));
        QWidget *body = args_.child;
        if (!args_.copyValue.isEmpty()) body = copyTooltip_ = GlobalTooltip::longPressToCopy(args_.child, args_.copyValue);
        body->setParent(face_);
        body->setSizePolicy(QSizePolicy::Expanding, body->sizePolicy().verticalPolicy());
        row->addWidget(body, 1);
    } else {
        row->addStretch(1);
    }

    if (!args_.actions.empty()) row->addSpacing(args_.actionsGap);
    for (std::size_t i = 0; i < args_.actions.size(); ++i) {
        const GlobalListItemAction &action = args_.actions[i];
        // The first action is the primary one; its button takes the row's primary node unless
        // it brings a node of its own.
        auto *widget = GlobalListItemActionWidget::of(action, i == 0, i == 0 ? &primaryNode_ : nullptr);
        actionWidgets_.push_back(widget);
        buttons_.push_back(action.builder ? action.builder(widget) : widget);
    }
    // The first action stands rightmost.
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        row->addSpacing(actionPadding);
        row->addWidget(*it);
    }
    if (args_.expandable && args_.onExpandToggle) {
        row->addSpacing(20);
        auto *icon = new GlobalDropdownIcon(args_.expanded, std::nullopt, face_);
        expandIcon_ = icon;
        row->addWidget(icon);
        row->addSpacing(16);
    }
    if (args_.showArrow) row->addWidget(iconLabel(Icons::arrowForward, 24, currentColorTheme().secondaryText));

    if (args_.expandable && args_.expandedChild) {
        expandedArea_ = new QWidget(this);
        auto *area = new QVBoxLayout(expandedArea_);
        area->setContentsMargins(0, 0, 0, 0);
        args_.expandedChild->setParent(expandedArea_);
        area->addWidget(args_.expandedChild);
        column->addWidget(expandedArea_);
        expansion_ = new KitAnimation(
            expandMs, [this](double t) { applyExpansion(args_.expanded ? KitCurves::easeInOut(t) : 1 - KitCurves::easeInOut(t)); },
            this);
        applyExpansion(args_.expanded ? 1 : 0);
    }

    // Space: the selection of a selectable row, else a press, only while the row itself has
    // the focus (an action button or a field inside keeps its own Space).
    KeyRouter &keys = KeyRouter::instance();
    keys.bind(
        this, {Qt::Key_Space},
        [this] {
            if (QApplication::focusWidget() != this) return KeyResult::ignored;
            if (canSelect()) {
                if (args_.onSelectionToggle) args_.onSelectionToggle();
                return KeyResult::handled;
            }
            if (!isPressable()) return KeyResult::ignored;
            click();
            return KeyResult::handled;
        },
        {.includeRepeats = false});
    // The enabled actions' keys, wherever the focus is inside the row; silent while the
    // loading overlay is busy.
    QPointer<GlobalListItem> guard(this);
    for (const GlobalListItemAction &action : args_.actions) {
        const auto binding = action.shortcut();
        if (!binding || action.disabled || !action.onPressed || !action.options.isEmpty()) continue;
        keys.bindAction(this, binding->activator(), action.onPressed,
                        {.enabled = [guard] { return guard && !GlobalCallbackShortcuts::isBusyAbove(guard); },
                         .includeRepeats = false});
    }
}

GlobalListItem::~GlobalListItem() {
    if (node_) node_->detach(this);
}

void GlobalListItem::setSelected(std::optional<bool> selected) {
    args_.selected = selected;
    if (box_) box_->update();
    update();
}

void GlobalListItem::setExpanded(bool expanded) {
    if (args_.expanded == expanded) return;
    args_.expanded = expanded;
    if (auto *icon = qobject_cast<GlobalDropdownIcon *>(expandIcon_)) icon->setExpanded(expanded);
    if (expansion_) expansion_->start();
}

void GlobalListItem::applyExpansion(double t) {
    expandedFraction_ = t;
    if (!expandedArea_) return;
    expandedArea_->setVisible(t > 0);
    expandedArea_->setFixedHeight(int(expandedArea_->layout()->sizeHint().height() * t + 0.5));
}

QRect GlobalListItem::faceRect() const { return face_ ? face_->geometry() : rect(); }

bool GlobalListItem::hitButton(const QPoint &pos) const { return faceRect().contains(pos); }

QColor GlobalListItem::background() const {
    const ColorTheme &colors = currentColorTheme();
    if (args_.highlighted) return args_.highlightColor.value_or(colors.backgroundHighlight);
    if (canSelect()) {
        if (args_.selected.value_or(true) && !args_.marked)
            return args_.selectedColor.value_or(colors.backgroundHighlight);
        if (args_.marked.value_or(false)) return args_.markedColor.value_or(colors.backgroundLight);
    }
    if (args_.disabled) return colors.backgroundLight;
    if (args_.backgroundColor) return *args_.backgroundColor;
    // A row that nothing presses is a disabled button.
    return isPressable() || !args_.copyValue.isEmpty() ? colors.surface : colors.backgroundLight;
}

void GlobalListItem::paintEvent(QPaintEvent *) {
    const ColorTheme &colors = currentColorTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(faceRect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(face, radius, radius);
    p.fillPath(path, background());
    if (hasFocus()) GlobalBorderWhenFocusedWidget::paintBorder(p, faceRect(), colors.focusedBorder());
}

void GlobalListItem::focusInEvent(QFocusEvent *event) {
    GlobalPressable::focusInEvent(event);
    if (args_.focusFirstActionOnFocus) primaryNode_.requestFocus();
}

void GlobalListItem::mousePressEvent(QMouseEvent *event) {
    longPressed_ = false;
    if (event->button() == Qt::LeftButton && !args_.copyValue.isEmpty() && hitButton(event->position().toPoint())) {
        longPress_.start(longPressMs, [this] {
            longPressed_ = true;
            setDown(false);
            copyValue();
        });
    }
    GlobalPressable::mousePressEvent(event);
}

void GlobalListItem::mouseReleaseEvent(QMouseEvent *event) {
    longPress_.stop();
    if (longPressed_) {
        // The long press was the gesture; the release presses nothing.
        longPressed_ = false;
        setDown(false);
        event->accept();
        return;
    }
    GlobalPressable::mouseReleaseEvent(event);
}

void GlobalListItem::leaveEvent(QEvent *event) {
    longPress_.stop();
    GlobalPressable::leaveEvent(event);
}

void GlobalListItem::copyValue() {
    const AppLocalizations &t = AppLocalizations::current();
    GlobalClipboardCopyWithFeedbackWidget::copyWithFeedback(
        args_.copyValue, args_.copyLabel.isEmpty() ? t.copied() : t.copiedFeedbackText(args_.copyLabel));
}

} // namespace palvik
