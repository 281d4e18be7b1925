// The list row: layout, background rule, Space for selection and the actions' Ctrl bindings.
#include "core/ui/list/global_list_item.h"

#include "core/color_theme.h"
#include "core/keys/key_router.h"
#include "core/ui/global_border_when_focused_widget.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_button_outline.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_choice_row.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace palvik {

namespace {

constexpr int radius = 6;

// The row's selection box: painted only, never a focus stop; a click toggles.
class SelectionBox final : public QWidget {
public:
    SelectionBox(const GlobalListItemArgs &args, QWidget *parent) : QWidget(parent), args_(args) {
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(ChoiceMarks::boxSize + 4, ChoiceMarks::boxSize + 4);
        setCursor(Qt::PointingHandCursor);
        QSizePolicy policy = sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        setSizePolicy(policy);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const ColorTheme &colors = currentColorTheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(2, 2, ChoiceMarks::boxSize, ChoiceMarks::boxSize);
        ChoiceMarks::paintCheckbox(p, box, args_.selected, colors.checkboxUnselected(), colors.primary, false);
    }
    // Taken here, so that the row under it is not pressed.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            args_.onSelectionToggle)
            args_.onSelectionToggle();
    }

private:
    const GlobalListItemArgs &args_;
};

QWidget *actionButton(const GlobalListItemAction &action, bool primary) {
    GlobalButtonArgs b{.label = action.label, .onPressed = action.onPressed, .icon = action.icon,
                       .destructive = action.destructive, .disabled = action.disabled};
    if (const auto binding = action.shortcut()) b.shortcutHint = binding->label();
    QWidget *button = nullptr;
    if (!action.label && action.icon)
        button = new GlobalButtonIcon({.icon = *action.icon, .onPressed = action.onPressed,
                                       .disabled = action.disabled, .destructive = action.destructive});
    else if (primary)
        button = new GlobalButtonSecondary(b);
    else
        button = new GlobalButtonOutline(b);
    if (action.tooltipMessage) button->setToolTip(*action.tooltipMessage);
    if (action.key) button->setObjectName(*action.key);
    return action.builder ? action.builder(button) : button;
}

} // namespace

GlobalListItem::GlobalListItem(GlobalListItemArgs args, QWidget *parent)
    : GlobalPressable(parent), args_(std::move(args)) {
    setMinimumHeight(minHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setFocusPolicy(args_.onTap ? Qt::StrongFocus : Qt::NoFocus);
    setAutofocus(args_.autofocus);
    if (args_.onTap) connect(this, &QAbstractButton::clicked, this, [this] { args_.onTap(); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(0);
    if (args_.selectable) {
        box_ = new SelectionBox(args_, this);
        box_->setVisible(!args_.selectionDisabled && !args_.disabled);
        row->addWidget(box_);
        row->addSpacing(args_.checkboxGap);
    }
    if (args_.child) {
        args_.child->setParent(this);
        row->addWidget(args_.child, 1);
    } else {
        row->addStretch(1);
    }
    if (!args_.actions.empty()) row->addSpacing(args_.actionsGap);
    for (std::size_t i = 0; i < args_.actions.size(); ++i) buttons_.push_back(actionButton(args_.actions[i], i == 0));
    // The first action stands rightmost.
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        if (it != buttons_.rbegin()) row->addSpacing(12);
        row->addWidget(*it);
    }

    QPalette p = palette();
    p.setColor(QPalette::WindowText, args_.textColor.value_or(currentColorTheme().mainText));
    setPalette(p);

    KeyRouter &keys = KeyRouter::instance();
    keys.bind(
        this, {Qt::Key_Space},
        [this] {
            if (!canSelect()) return KeyResult::ignored;
            if (args_.onSelectionToggle) args_.onSelectionToggle();
            return KeyResult::handled;
        },
        {.includeRepeats = false});
    for (const GlobalListItemAction &action : args_.actions) {
        const auto binding = action.shortcut();
        if (!binding || action.disabled || !action.onPressed) continue;
        keys.bindAction(this, binding->activator(), action.onPressed, {.includeRepeats = false});
    }
}

void GlobalListItem::setSelected(std::optional<bool> selected) {
    args_.selected = selected;
    if (box_) box_->update();
    update();
}

QColor GlobalListItem::background() const {
    const ColorTheme &colors = currentColorTheme();
    if (args_.highlighted) return args_.highlightColor.value_or(colors.backgroundHighlight);
    if (canSelect() && args_.selected.value_or(true)) return args_.selectedColor.value_or(colors.backgroundHighlight);
    if (args_.disabled) return colors.backgroundLight;
    return args_.backgroundColor.value_or(colors.surface);
}

void GlobalListItem::paintEvent(QPaintEvent *) {
    const ColorTheme &colors = currentColorTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    p.fillPath(path, background());
    if (hasFocus()) GlobalBorderWhenFocusedWidget::paintBorder(p, rect(), colors.focusedBorder());
}

} // namespace palvik
