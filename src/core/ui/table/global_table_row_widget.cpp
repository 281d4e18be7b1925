// The table row: focus, activation, key callbacks and the cells' text weight.
#include "core/ui/table/global_table_row_widget.h"

#include "core/app_sizes.h"
#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/keys/key_router.h"
#include "core/ui/rich_text_builder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace palvik {

GlobalTableRowWidget::GlobalTableRowWidget(GlobalTableRowArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)), height_(args_.height.value_or(AppSizes::tableItemHeight())),
      focusNode_(args_.focusNode ? args_.focusNode : new FocusNode(this)), ownsFocusNode_(!args_.focusNode) {
    if (!args_.layerLink) args_.layerLink = std::make_shared<LayerLink>();
    args_.layerLink->attach(this);
    setFocusPolicy(args_.canRequestFocus ? Qt::StrongFocus : Qt::NoFocus);
    setFixedHeight(int(std::lround(height_)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (args_.onTap) setCursor(Qt::PointingHandCursor);

    cellsLayout_ = new TableCellsLayout(this);
    cellsLayout_->setCells(std::exchange(args_.cells, {}));

    focusNode_->attach(this);
    hasFocus_ = focusNode_->hasFocus();
    connect(focusNode_, &FocusNode::focusChanged, this, &GlobalTableRowWidget::onNodeFocusChanged);
    refreshTextStyle();
    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *event) { return onKey(event); });
}

GlobalTableRowWidget::~GlobalTableRowWidget() {
    if (!focusNode_) return;
    // The focus leaves while the base class goes; this part is gone by then.
    disconnect(focusNode_, nullptr, this, nullptr);
    // A node of the caller outlives the row and forgets it.
    if (!ownsFocusNode_) focusNode_->detach(this);
}

const QList<GlobalTableCell> &GlobalTableRowWidget::cells() const { return cellsLayout_->cells(); }

void GlobalTableRowWidget::setCells(QList<GlobalTableCell> cells) {
    cellsLayout_->setCells(std::move(cells));
    refreshTextStyle();
}

void GlobalTableRowWidget::setKeypressArgs(std::optional<KeypressArgs> keypressArgs) {
    args_.keypressArgs = std::move(keypressArgs);
}

QSize GlobalTableRowWidget::sizeHint() const {
    return {cellsLayout_->sizeHint().width(), int(std::lround(height_))};
}

KeyResult GlobalTableRowWidget::onKey(QKeyEvent *event) {
    // The row's own callbacks come first; they also hear keys of focused widgets inside it.
    // A key pressed with a modifier passes them by, whatever the held-keys record says.
    if (args_.keypressArgs && KeyCombination::of(*event).modifiers == Qt::NoModifier) {
        const KeyResult own = args_.keypressArgs->onKey(*event);
        if (own != KeyResult::ignored) return own;
    }
    if (!args_.onTap || QApplication::focusWidget() != this || !isEnterAny(*event)) return KeyResult::ignored;
    if (KeyCombination::of(*event).modifiers != Qt::NoModifier) return KeyResult::ignored;
    if (event->type() == QEvent::KeyPress && !event->isAutoRepeat()) args_.onTap();
    return KeyResult::handled;
}

void GlobalTableRowWidget::onNodeFocusChanged(bool hasFocus) {
    if (hasFocus == hasFocus_) return;
    hasFocus_ = hasFocus;
    refreshTextStyle();
    update();
    if (args_.onFocusChange) args_.onFocusChange(hasFocus);
}

void GlobalTableRowWidget::refreshTextStyle() {
    const TextStyle style =
        args_.textStyle.value_or(TextThemeX::tableCell(currentTextTheme(), currentColorTheme(), {}, false, hasFocus_));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, style.color);
    p.setColor(QPalette::Text, style.color);
    setPalette(p);
    setFont(style.toFont());
}

void GlobalTableRowWidget::setBackgroundColor(std::optional<QColor> color) {
    args_.backgroundColor = color;
    update();
}

void GlobalTableRowWidget::paintEvent(QPaintEvent *) {
    const ColorTheme &colors = currentColorTheme();
    QPainter p(this);
    p.fillRect(rect(), args_.backgroundColor.value_or(colors.surface));
    if (hasFocus_) p.fillRect(rect(), colors.focusedBackground());
}

void GlobalTableRowWidget::mousePressEvent(QMouseEvent *event) {
    pressed_ = event->button() == Qt::LeftButton;
    if (pressed_ && args_.canRequestFocus) setFocus(Qt::MouseFocusReason);
    event->accept();
}

void GlobalTableRowWidget::mouseReleaseEvent(QMouseEvent *event) {
    const bool wasPressed = std::exchange(pressed_, false);
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && args_.onTap)
        args_.onTap();
}

void GlobalTableRowWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (std::exchange(shownOnce_, true) || !args_.autofocus || !args_.canRequestFocus) return;
    // Queued, like the kit's other autofocus: a route being pushed places its own focus first.
    QPointer<GlobalTableRowWidget> self(this);
    QMetaObject::invokeMethod(
        this, [self] { if (self && self->isVisible()) self->setFocus(Qt::OtherFocusReason); },
        Qt::QueuedConnection);
}

} // namespace palvik
