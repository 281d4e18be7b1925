// The touch tile: its sizes, frame, corner marks and keys.
#include "core/ui/wrap/global_wrap_item.h"

#include "core/color_theme.h"
#include "core/keys/key_router.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/text_theme.h"
#include "core/ui/global_border_when_focused_widget.h"
#include "core/ui/global_choice_row.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/rich_text_builder.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int radius = 6;
constexpr int optionSize = 32;

// The information button: never a focus stop.
class OptionButton final : public KitIconPressable {
public:
    explicit OptionButton(QWidget *parent) : KitIconPressable(Icons::info, 20, true, parent) {
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(optionSize, optionSize);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(currentColorTheme().primaryBright());
            p.drawRoundedRect(QRectF(rect()), radius, radius);
        }
        KitIconPressable::paintEvent(event);
    }
};

// The selection mark: display only; clicks fall through to the tile.
class SelectionMark final : public QWidget {
public:
    SelectionMark(const GlobalWrapItemArgs &args, QWidget *parent) : QWidget(parent), args_(args) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(ChoiceMarks::boxSize + 12, ChoiceMarks::boxSize + 12);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const ColorTheme &colors = currentColorTheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(6, 6, ChoiceMarks::boxSize, ChoiceMarks::boxSize);
        const bool on = args_.selected.value_or(false);
        if (args_.selectionType == SelectionTypeENUM::radio)
            ChoiceMarks::paintRadio(p, box, on, colors.checkboxUnselected(), colors.primary);
        else
            ChoiceMarks::paintCheckbox(p, box, on, colors.checkboxUnselected(), colors.primary, false);
    }

private:
    const GlobalWrapItemArgs &args_;
};

} // namespace

QSize GlobalWrapItem::sizeFor(WrapItemTypeENUM type) {
    static constexpr QSize sizes[] = {{200, 120}, {180, 160}, {240, 120}, {180, 120}, {180, 100}};
    const auto position = std::size_t(type);
    return position < std::size(sizes) ? sizes[position] : sizes[0];
}

GlobalWrapItem::GlobalWrapItem(GlobalWrapItemArgs args, QWidget *parent)
    : GlobalPressable(parent), args_(std::move(args)) {
    // Fixed once: a later type has no effect.
    setFixedSize(sizeFor(args_.type));
    // Labels of the body take their window text colour, not a button's.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setFocusPolicy(Qt::StrongFocus);
    setAutofocus(args_.autofocus);
    setAttribute(Qt::WA_Hover);
    node_ = args_.focusNode;
    if (node_) node_->attach(this);
    if (args_.onTap) connect(this, &QAbstractButton::clicked, this, [this] { args_.onTap(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    if (args_.child) {
        applyTextStyle(args_.child, currentTextTheme().titleMedium);
        args_.child->setParent(this);
        column->addWidget(args_.child, 1);
    }

    if (args_.selected) {
        mark_ = new SelectionMark(args_, this);
        mark_->move(0, 0);
    }
    if (args_.onOption) {
        auto *option = new OptionButton(this);
        connect(option, &QAbstractButton::clicked, this, [this] { args_.onOption(); });
        option_ = option;
        QPointer<GlobalWrapItem> guard(this);
        KeyRouter::instance().bindAction(
            this, ShortcutsHelper::defined().showMore.activator(), [this] { args_.onOption(); },
            {.enabled = [guard] { return guard && !GlobalCallbackShortcuts::isBusyAbove(guard); },
             .includeRepeats = false});
    }

    // Space on a selectable tile runs the tap itself; on any other it presses like Enter.
    KeyRouter::instance().bind(
        this, {Qt::Key_Space},
        [this] {
            if (QApplication::focusWidget() != this) return KeyResult::ignored;
            if (isSelectable()) {
                if (args_.onTap) args_.onTap();
            } else {
                click();
            }
            return KeyResult::handled;
        },
        {.includeRepeats = false});
}

GlobalWrapItem::~GlobalWrapItem() {
    if (node_) node_->detach(this);
}

void GlobalWrapItem::resizeEvent(QResizeEvent *event) {
    GlobalPressable::resizeEvent(event);
    if (option_) option_->move(width() - optionSize - 2, 2);
    if (mark_) mark_->raise();
    if (option_) option_->raise();
}

void GlobalWrapItem::paintEvent(QPaintEvent *) {
    const ColorTheme &colors = currentColorTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(rect()).adjusted(2, 2, -2, -2);
    QPainterPath path;
    path.addRoundedRect(tile, radius, radius);
    // The soft shadow, then the face and the press overlay.
    p.fillPath(path.translated(0, 1), ColorUtils::withOpacity(Qt::black, 0.12));
    p.fillPath(path, colors.surface);
    if (isDown())
        p.fillPath(path, ColorUtils::withOpacity(Qt::black, 0.24));
    else if (isHovered())
        p.fillPath(path, ColorUtils::withOpacity(Qt::black, 0.08));
    if (hasFocus()) GlobalBorderWhenFocusedWidget::paintBorder(p, rect(), colors.focusedBorder());
}

} // namespace palvik
