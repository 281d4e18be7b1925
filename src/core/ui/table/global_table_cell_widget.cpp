// The table's body cells: boxes, texts, focusable and copyable cells, delete and print cells.
#include "core/ui/table/global_table_cell_widget.h"

#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/keys/key_router.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/rich_text_builder.h"
#include "shortcuts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace palvik {

namespace {

constexpr QRgb deleteHighlight = 0xFFD5110F;

// A plain Enter press (keypad or main) on widget itself, repeats included.
bool isOwnEnter(QWidget *widget, QKeyEvent *event) {
    return QApplication::focusWidget() == widget && isEnterAny(*event) &&
           KeyCombination::of(*event).modifiers == Qt::NoModifier;
}

} // namespace

// --- GlobalTableCellWidget ---

GlobalTableCellWidget::GlobalTableCellWidget(GlobalTableCellArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    layout_ = new QHBoxLayout(this);
    layout_->setSpacing(0);
    applyMargins();
    if (!args_.content) args_.content = new QWidget;
    layout_->addWidget(args_.content, 1, args_.alignment);
}

QColor GlobalTableCellWidget::horizontalBorderColor() const {
    return args_.horizontalBorderColor.value_or(currentColorTheme().outlineFaint);
}

QColor GlobalTableCellWidget::verticalBorderColor() const {
    return args_.verticalBorderColor.value_or(currentColorTheme().enabledBorder);
}

void GlobalTableCellWidget::setBorder(double width, std::optional<QColor> horizontal,
                                      std::optional<QColor> vertical) {
    args_.borderWidth = width;
    args_.horizontalBorderColor = horizontal;
    args_.verticalBorderColor = vertical;
    applyMargins();
    update();
}

void GlobalTableCellWidget::setBackgroundColor(std::optional<QColor> color) {
    args_.backgroundColor = color;
    update();
}

void GlobalTableCellWidget::applyMargins() {
    // The content sits inside the edges.
    const int edge = int(std::ceil(args_.borderWidth));
    layout_->setContentsMargins(args_.padding + QMargins(edge, edge, edge, edge));
}

void GlobalTableCellWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QRectF r = rect();
    if (args_.backgroundColor) p.fillRect(r, *args_.backgroundColor);
    const double w = args_.borderWidth;
    if (w <= 0) return;
    p.fillRect(QRectF(r.left(), r.top(), r.width(), w), horizontalBorderColor());
    p.fillRect(QRectF(r.left(), r.bottom() + 1 - w, r.width(), w), horizontalBorderColor());
    p.fillRect(QRectF(r.left(), r.top(), w, r.height()), verticalBorderColor());
    p.fillRect(QRectF(r.right() + 1 - w, r.top(), w, r.height()), verticalBorderColor());
}

// --- GlobalCellTextWidget ---

GlobalCellTextWidget::GlobalCellTextWidget(QString text, std::optional<TextStyle> style, int maxLines,
                                           QWidget *parent)
    : GlobalElidedLabel(std::move(text), maxLines, parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (style) applyTextStyle(this, *style);
}

// --- GlobalFocusableTableCellWidget ---

GlobalFocusableTableCellWidget::GlobalFocusableTableCellWidget(GlobalFocusableTableCellArgs args,
                                                               QWidget *parent)
    : QWidget(parent), args_(std::move(args)),
      focusNode_(args_.focusNode ? args_.focusNode : new FocusNode(this)), ownsFocusNode_(!args_.focusNode) {
    if (ownsFocusNode_) focusNode_->setObjectName(args_.focusLabel);
    setFocusPolicy(args_.canRequestFocus ? Qt::StrongFocus : Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cell_ = new GlobalTableCellWidget({.alignment = args_.alignment,
                                       .padding = args_.padding,
                                       .content = std::exchange(args_.content, nullptr)});
    layout->addWidget(cell_);

    focusNode_->attach(this);
    hasFocus_ = focusNode_->hasFocus();
    connect(focusNode_, &FocusNode::focusChanged, this, &GlobalFocusableTableCellWidget::onNodeFocusChanged);
    applyBorder();
    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *event) {
        if (!args_.onTap || !isOwnEnter(this, event)) return KeyResult::ignored;
        if (event->type() == QEvent::KeyPress && !event->isAutoRepeat()) args_.onTap();
        return KeyResult::handled;
    });
}

GlobalFocusableTableCellWidget::~GlobalFocusableTableCellWidget() {
    if (!focusNode_) return;
    disconnect(focusNode_, nullptr, this, nullptr);
    if (!ownsFocusNode_) focusNode_->detach(this);
}

void GlobalFocusableTableCellWidget::setBorderColor(std::optional<QColor> color) {
    args_.borderColor = color;
    applyBorder();
}

void GlobalFocusableTableCellWidget::onNodeFocusChanged(bool hasFocus) {
    if (args_.onFocusChange) args_.onFocusChange(hasFocus);
    hasFocus_ = hasFocus;
    applyBorder();
    update();
}

void GlobalFocusableTableCellWidget::applyBorder() {
    if (hasFocus_) {
        const QColor focused = ColorUtils::withOpacity(currentColorTheme().primary, 0.5);
        cell_->setBorder(2, focused, focused);
    } else {
        cell_->setBorder(1, args_.borderColor, args_.borderColor);
    }
}

void GlobalFocusableTableCellWidget::paintEvent(QPaintEvent *) {
    if (!args_.backgroundColor) return;
    QPainter p(this);
    p.fillRect(rect(), *args_.backgroundColor);
}

void GlobalFocusableTableCellWidget::mousePressEvent(QMouseEvent *event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void GlobalFocusableTableCellWidget::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (!std::exchange(pressed_, false) || !rect().contains(event->position().toPoint())) return;
    // The focus first, so that the owner's action finds the cell focused.
    if (args_.canRequestFocus) setFocus(Qt::MouseFocusReason);
    if (args_.onTap) args_.onTap();
}

void GlobalFocusableTableCellWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (std::exchange(shownOnce_, true) || !args_.autofocus || !args_.canRequestFocus) return;
    QPointer<GlobalFocusableTableCellWidget> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->isVisible()) self->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

// --- GlobalFocusableCopyableTableCellWidget ---

GlobalFocusableCopyableTableCellWidget::GlobalFocusableCopyableTableCellWidget(
    GlobalFocusableCopyableTableCellArgs args, QWidget *parent)
    : GlobalClipboardCopyWithFeedbackWidget(
          [&args](CopyAction copy) -> QWidget * {
              return new GlobalFocusableTableCellWidget(
                  {.alignment = args.alignment,
                   .focusLabel = args.focusLabel,
                   .onTap = [copy, text = args.copyText] { copy(text); },
                   .content = args.content});
          },
          parent) {}

GlobalFocusableTableCellWidget *GlobalFocusableCopyableTableCellWidget::cell() const {
    return static_cast<GlobalFocusableTableCellWidget *>(child());
}

// --- TableIconButtonCell ---

TableIconButtonCell::TableIconButtonCell(char32_t symbol, double borderWidth, bool highlighted,
                                         std::function<void()> onActivate, QWidget *parent)
    : QWidget(parent), onActivate_(std::move(onActivate)), highlighted_(highlighted) {
    setCursor(Qt::PointingHandCursor);
    icon_ = new QLabel(iconText(symbol));
    icon_->setFont(iconFont(20));
    icon_->setAlignment(Qt::AlignCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cell_ = new GlobalTableCellWidget(
        {.alignment = Qt::AlignCenter, .borderWidth = borderWidth, .content = icon_});
    layout->addWidget(cell_);
    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *event) {
        if (!takesEnter() || !isOwnEnter(this, event)) return KeyResult::ignored;
        if (event->type() == QEvent::KeyPress && !event->isAutoRepeat() && acceptsClick() && onActivate_)
            onActivate_();
        return KeyResult::handled;
    });
}

void TableIconButtonCell::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    refresh();
}

void TableIconButtonCell::refresh() {
    const ColorTheme &colors = currentColorTheme();
    cell_->setBackgroundColor(highlighted_ ? std::optional<QColor>(highlightColor()) : std::nullopt);
    const QColor color = highlighted_ ? colors.primaryButtonForeground() : colors.mainText;
    QPalette p = icon_->palette();
    p.setColor(QPalette::WindowText, ColorUtils::withOpacity(color, iconOpacity() * color.alphaF()));
    icon_->setPalette(p);
}

void TableIconButtonCell::enterEvent(QEnterEvent *event) {
    QWidget::enterEvent(event);
    setHighlighted(true);
}

void TableIconButtonCell::leaveEvent(QEvent *event) {
    QWidget::leaveEvent(event);
    setHighlighted(false);
}

void TableIconButtonCell::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    setHighlighted(true);
}

void TableIconButtonCell::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    setHighlighted(false);
}

void TableIconButtonCell::mousePressEvent(QMouseEvent *event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TableIconButtonCell::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (std::exchange(pressed_, false) && rect().contains(event->position().toPoint()) && acceptsClick() &&
        onActivate_)
        onActivate_();
}

// --- GlobalDeleteButtonCellWidget ---

GlobalDeleteButtonCellWidget::GlobalDeleteButtonCellWidget(GlobalDeleteButtonCellArgs args, QWidget *parent)
    : TableIconButtonCell(Icons::deleteOutline, args.borderWidth, false, std::move(args.onDelete), parent),
      disabled_(args.disabled) {
    // Disabled: no focus stop and no pointer events, so clicks reach what lies under it.
    setFocusPolicy(disabled_ ? Qt::NoFocus : Qt::StrongFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents, disabled_);
    refresh();
}

QColor GlobalDeleteButtonCellWidget::highlightColor() const { return QColor::fromRgba(deleteHighlight); }

// --- GlobalPrintButtonCellWidget ---

GlobalPrintButtonCellWidget::GlobalPrintButtonCellWidget(GlobalPrintButtonCellArgs args, QWidget *parent)
    : TableIconButtonCell(Icons::print, 1, args.autofocus, std::move(args.onPrint), parent),
      working_(args.working), autofocus_(args.autofocus) {
    setFocusPolicy(Qt::StrongFocus);
    indicator_ = new GlobalWorkingIndicatorWidget(16);
    cell()->layout()->addWidget(indicator_);
    cell()->layout()->setAlignment(indicator_, Qt::AlignCenter);
    setWorking(working_);
    refresh();
}

void GlobalPrintButtonCellWidget::setWorking(bool working) {
    working_ = working;
    icon()->setVisible(!working_);
    indicator_->setVisible(working_);
}

QColor GlobalPrintButtonCellWidget::highlightColor() const { return currentColorTheme().primary; }

void GlobalPrintButtonCellWidget::showEvent(QShowEvent *event) {
    TableIconButtonCell::showEvent(event);
    if (std::exchange(shownOnce_, true) || !autofocus_) return;
    QPointer<GlobalPrintButtonCellWidget> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->isVisible()) self->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

} // namespace palvik
