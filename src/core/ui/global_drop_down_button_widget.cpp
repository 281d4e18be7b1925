// The drop-down's face, its menu route and its form field.
#include "core/ui/global_drop_down_button_widget.h"

#include "core/color_theme.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/time_source.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/route_host.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

const QColor checkGreen(0xFF089F3F);
constexpr int faceHeight = 48;
constexpr int menuGap = 2;
constexpr int trailingGap = 23;

// One row of the menu: a label, the check of the chosen entry, a trailing element.
class DropdownMenuRow : public QWidget {
public:
    DropdownMenuRow(const QString &text, bool muted, bool checked, bool checkAtEnd, QWidget *trailing,
                    std::optional<int> width, std::function<void()> onChoose, QWidget *parent)
        : QWidget(parent), onChoose_(std::move(onChoose)) {
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(GlobalDropDownButtonCore::rowHeight);
        setAttribute(Qt::WA_Hover);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        row->setSpacing(0);
        auto addCheck = [&] {
            auto *check = new QLabel(this);
            setIcon(check, Icons::check, 20, checkGreen);
            check->setObjectName(QStringLiteral("dropdownCheck"));
            return check;
        };
        auto *label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("dropdownRowText"));
        label->setWordWrap(true);
        label->setMaximumHeight(2 * label->fontMetrics().lineSpacing());
        if (muted) {
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, currentColorTheme().hint);
            label->setPalette(pal);
        }
        if (width) label->setFixedWidth(*width);
        row->addWidget(label, 1);
        if (checked && !checkAtEnd) {
            row->addWidget(addCheck());
            row->addSpacing(8);
        }
        if (trailing) row->addWidget(trailing);
        if (checked && checkAtEnd) {
            row->addWidget(addCheck());
            row->addSpacing(16);
        }
        KeyRouter::instance().bindAction(this, KeyCombination(Qt::Key_Return), [this] { onChoose_(); });
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onChoose_();
    }
    void paintEvent(QPaintEvent *) override {
        if (!hasFocus() && !underMouse()) return;
        QPainter p(this);
        p.fillRect(rect(), ColorUtils::withOpacity(currentColorTheme().mainText, hasFocus() ? 0.12 : 0.06));
    }
    void focusInEvent(QFocusEvent *e) override { QWidget::focusInEvent(e), update(); }
    void focusOutEvent(QFocusEvent *e) override { QWidget::focusOutEvent(e), update(); }

private:
    std::function<void()> onChoose_;
};

// The menu's frame: the surface with a thin border.
class DropdownMenu : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), currentColorTheme().surface);
        p.setPen(currentColorTheme().enabledBorder);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Moves the focus among the visible rows (and the search field above them).
void moveFocus(const QList<QWidget *> &order, int step) {
    QWidget *now = QApplication::focusWidget();
    const qsizetype at = order.indexOf(now);
    const qsizetype next = at < 0 ? 0 : at + step;
    if (next >= 0 && next < order.size()) order.at(next)->setFocus(Qt::TabFocusReason);
}

} // namespace

QRect dropDownMenuRect(const QRect &anchor, int left, int width, int wantedHeight, const QRect &area) {
    const int below = area.bottom() - (anchor.bottom() + menuGap);
    const int above = anchor.top() - menuGap - area.top();
    if (wantedHeight <= below || below >= above)
        return QRect(left, anchor.bottom() + 1 + menuGap, width, std::max(0, std::min(wantedHeight, below)));
    const int height = std::min(wantedHeight, above);
    return QRect(left, anchor.top() - menuGap - height, width, height);
}

QLineEdit *dropDownSearchField(QWidget *menu, int height) {
    auto *search = new QLineEdit(menu);
    search->setFixedHeight(height);
    search->setFrame(false);
    search->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0 16px; }"));
    return search;
}

GlobalDropdownIcon::GlobalDropdownIcon(bool isExpanded, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), expanded_(isExpanded), color_(std::move(color)), turn_(isExpanded ? 1 : 0) {
    setObjectName(QStringLiteral("dropdownIcon"));
    setFixedSize(size, size);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlobalDropdownIcon::setExpanded(bool expanded) {
    if (expanded_ == expanded) return;
    expanded_ = expanded;
    if (turnAnimation_) {
        turnFrom_ = turn_;
        turnAnimation_->start();
        return;
    }
    turn_ = expanded ? 1 : 0;
    update();
}

void GlobalDropdownIcon::setTurnDuration(qint64 durationMs) {
    delete turnAnimation_;
    turnAnimation_ = new KitAnimation(
        durationMs,
        [this](double t) {
            const double target = expanded_ ? 1 : 0;
            turn_ = turnFrom_ + (target - turnFrom_) * KitCurves::easeInOut(t);
            update();
        },
        this);
}

QColor GlobalDropdownIcon::shownColor() const {
    if (!isEnabled()) return currentColorTheme().hint;
    return color_.value_or(currentColorTheme().secondaryText);
}

void GlobalDropdownIcon::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    // A down arrow, turned about its centre.
    p.translate(c);
    p.rotate(180 * turn_);
    QPainterPath arrow;
    arrow.moveTo(-5, -2.5);
    arrow.lineTo(5, -2.5);
    arrow.lineTo(0, 2.5);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(shownColor());
    p.drawPath(arrow);
}

DropdownCustomButtonWidget::DropdownCustomButtonWidget(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dropdownFace"));
    setMinimumHeight(faceHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    icon_ = new GlobalDropdownIcon(false, std::nullopt, this);
    placeChildren();
}

void DropdownCustomButtonWidget::setState(const QString &text, bool placeholder,
                                          const std::optional<QString> &floatingLabel, bool isOpen,
                                          bool focused, bool hasError, DropdownVariant variant) {
    text_ = text;
    placeholder_ = placeholder;
    floating_ = floatingLabel;
    open_ = isOpen;
    focused_ = focused;
    error_ = hasError;
    variant_ = variant;
    icon_->setExpanded(isOpen);
    update();
}

void DropdownCustomButtonWidget::setTrailing(QWidget *trailing) {
    if (trailing_ == trailing) return;
    delete trailing_;
    trailing_ = trailing;
    if (trailing) {
        trailing->setParent(this);
        trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
        trailing->show();
    }
    placeChildren();
    update();
}

void DropdownCustomButtonWidget::setInteraction(bool hovered, bool pressed,
                                                const std::optional<DropdownOverlayColor> &overlay) {
    hovered_ = hovered;
    pressed_ = pressed;
    overlay_ = overlay;
    update();
}

std::optional<QColor> DropdownCustomButtonWidget::shownOverlay() const {
    if (!isEnabled() || (!hovered_ && !pressed_)) return std::nullopt;
    if (overlay_) return pressed_ ? overlay_->pressed : overlay_->hovered;
    return ColorUtils::withOpacity(currentColorTheme().mainText, pressed_ ? 0.10 : 0.04);
}

QSize DropdownCustomButtonWidget::sizeHint() const { return {200, faceHeight}; }

void DropdownCustomButtonWidget::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

void DropdownCustomButtonWidget::placeChildren() {
    const int iconLeft = width() - 12 - GlobalDropdownIcon::size;
    icon_->move(iconLeft, (height() - GlobalDropdownIcon::size) / 2);
    if (trailing_) {
        const QSize hint = trailing_->sizeHint().boundedTo(QSize(width() / 2, height()));
        trailing_->setGeometry(iconLeft - trailingGap - hint.width(), (height() - hint.height()) / 2,
                               hint.width(), hint.height());
    }
}

void DropdownCustomButtonWidget::paintEvent(QPaintEvent *) {
    const ColorTheme &theme = currentColorTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (variant_ == DropdownVariant::filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme.lightFieldBackground);
        p.drawRoundedRect(box, 6, 6);
    }
    if (const std::optional<QColor> overlay = shownOverlay(); overlay && overlay->alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(*overlay);
        p.drawRoundedRect(box, 6, 6);
    }
    if (variant_ == DropdownVariant::outlined || focused_ || error_) {
        QColor border = error_ ? theme.error : focused_ ? theme.primary : theme.enabledBorder;
        p.setPen(QPen(border, focused_ ? 2 : 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 6, 6);
    }
    const int right = trailing_ ? width() - trailing_->x() : 12 + GlobalDropdownIcon::size;
    QRect textRect = rect().adjusted(12, 0, -right, 0);
    if (floating_) {
        QFont small = font();
        small.setPointSizeF(font().pointSizeF() * 0.8);
        p.setFont(small);
        p.setPen(error_ ? theme.error : theme.secondaryText);
        p.drawText(rect().adjusted(12, 4, -12, 0), Qt::AlignLeft | Qt::AlignTop, *floating_);
        textRect.setTop(textRect.top() + QFontMetrics(small).height() / 2 + 2);
        p.setFont(font());
    }
    p.setPen(placeholder_ ? theme.hint : theme.mainText);
    const QString shown = fontMetrics().elidedText(text_, Qt::ElideRight, textRect.width());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

GlobalDropDownButtonCore::GlobalDropDownButtonCore(DropDownCoreArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("globalDropDownButton"));
    chosen_ = args_.chosen;
    startChosen_ = chosen_;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    face_ = new DropdownCustomButtonWidget(this);
    column->addWidget(face_);
    below_ = new QLabel(this);
    below_->setObjectName(QStringLiteral("dropdownError"));
    QPalette pal = below_->palette();
    pal.setColor(QPalette::WindowText, currentColorTheme().error);
    below_->setPalette(pal);
    below_->setWordWrap(true);
    below_->hide();
    column->addWidget(below_);
    if (args_.width) setFixedWidth(*args_.width);
    setFocusPolicy(args_.disabled ? Qt::NoFocus : Qt::StrongFocus);
    if (args_.disabled) {
        setEnabled(false);
        auto *dim = new QGraphicsOpacityEffect(this);
        dim->setOpacity(0.8);
        setGraphicsEffect(dim);
    }
    KeyRouter::instance().bindAction(this, KeyCombination(Qt::Key_Return), [this] { openMenu(); });
    setAttribute(Qt::WA_Hover);
    showTrailing();
    refresh();
}

GlobalDropDownButtonCore::~GlobalDropDownButtonCore() {
    if (menuRoute_) menuRoute_->dismiss();
}

bool GlobalDropDownButtonCore::showsSearch() const {
    if (args_.showSearch) return *args_.showSearch;
    return args_.labels.size() > 4;
}

std::optional<QString> GlobalDropDownButtonCore::shownError() const {
    if (args_.errorText) return args_.errorText;
    return validationError_;
}

void GlobalDropDownButtonCore::refresh() {
    const AppLocalizations &l10n = AppLocalizations::current();
    QString text;
    bool placeholder = !chosen_;
    std::optional<QString> floating = args_.label;
    if (chosen_) {
        text = args_.labels.value(*chosen_);
    } else if (args_.isRequired) {
        // The label stands inside as the text.
        text = args_.label.value_or(QString());
        floating.reset();
    } else {
        text = args_.emptyText.value_or(l10n.blankEmptyDropdownValueText());
    }
    if (args_.variant == DropdownVariant::filled) floating.reset();
    const std::optional<QString> error = shownError();
    face_->setState(text, placeholder, floating, isMenuOpen(), hasFocus(), error.has_value(), args_.variant);
    below_->setText(error.value_or(QString()));
    below_->setVisible(error.has_value());
}

void GlobalDropDownButtonCore::showTrailing() {
    face_->setTrailing(chosen_ && args_.itemTrailingBuilder ? args_.itemTrailingBuilder(*chosen_) : nullptr);
}

int GlobalDropDownButtonCore::menuWidthFor(int controlWidth) const {
    return args_.menuWidth ? std::max(controlWidth, *args_.menuWidth) : controlWidth;
}

void GlobalDropDownButtonCore::openMenu() {
    if (args_.disabled || menu_) return;
    RouteHost *host = RouteHost::of(this);
    if (!host) return;
    auto *menu = new DropdownMenu;
    menu->setObjectName(QStringLiteral("dropdownMenu"));
    menu->setPalette(palette());
    menu->setFont(font());
    auto *column = new QVBoxLayout(menu);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    rows_.clear();
    focusRow_ = nullptr;
    QList<QWidget *> order;
    if (showsSearch()) {
        QLineEdit *search = dropDownSearchField(menu, searchBarHeight);
        search->setObjectName(QStringLiteral("dropdownSearch"));
        if (args_.searchHintText) search->setPlaceholderText(*args_.searchHintText);
        connect(search, &QLineEdit::textChanged, this, [this] { applyFilter(); });
        KeyRouter::instance().bindAction(search, KeyCombination(Qt::Key_Return), [this] { submitSearch(); });
        column->addWidget(search);
        search_ = search;
        order << search;
    }
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto addRow = [&](std::optional<int> index) {
        const bool empty = !index;
        const AppLocalizations &l10n = AppLocalizations::current();
        const QString text =
            empty ? args_.emptyText.value_or(l10n.blankEmptyDropdownValueText()) : args_.labels.at(*index);
        QWidget *trailing = !empty && args_.itemTrailingBuilder ? args_.itemTrailingBuilder(*index) : nullptr;
        const bool checked = !empty && chosen_ == index;
        auto *row = new DropdownMenuRow(
            text, empty && !args_.emptyText, checked, args_.checkSelectedAtEnd, trailing, args_.width,
            [this, index] { choose(index); }, list);
        rows->addWidget(row);
        rows_.append({row, index});
        order << row;
    };
    if (!args_.isRequired) addRow(std::nullopt);
    for (int i = 0; i < args_.labels.size(); ++i)
        addRow(i);
    rows->addStretch();
    // The focus row: the first entry with a search bar or without a choice, else the chosen one.
    const int focusIndex = showsSearch() || !chosen_ ? 0 : *chosen_;
    for (const auto &[row, index] : rows_)
        if (index && *index == focusIndex) focusRow_ = row;
    auto *scroll = new QScrollArea(menu);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    const int maxHeight = args_.menuMaxHeight.value_or(defaultMenuMaxHeight);
    const int wanted = std::min((showsSearch() ? searchBarHeight : 0) + int(rows_.size()) * rowHeight + 2, maxHeight);

    KeyRouter &keys = KeyRouter::instance();
    // Escape closes only the menu: the route around the caller never sees it.
    keys.bindAction(menu, KeyCombination(Qt::Key_Escape), [this] { closeMenu(); });
    auto visibleOrder = [this, order] {
        QList<QWidget *> shown;
        for (QWidget *w : order)
            if (!w->isHidden()) shown << w;
        return shown;
    };
    keys.bindAction(menu, KeyCombination(Qt::Key_Down), [visibleOrder] { moveFocus(visibleOrder(), 1); });
    keys.bindAction(menu, KeyCombination(Qt::Key_Up), [visibleOrder] { moveFocus(visibleOrder(), -1); });

    QPointer<GlobalDropDownButtonCore> self(this);
    RouteOptions options;
    options.name = QStringLiteral("GlobalDropDownMenu");
    options.barrierColor = Qt::transparent;
    options.place = [self, host, wanted](const QRect &area, QWidget *content) {
        if (!self) return QRect(area.center(), content->size());
        const QRect anchor(self->face_->mapTo(host, QPoint(0, 0)), self->face_->size());
        const int w = self->menuWidthFor(anchor.width());
        const int left = qBound(area.left(), anchor.left() + menuOffset(anchor.width(), w),
                                std::max(area.left(), area.right() + 1 - w));
        return dropDownMenuRect(anchor, left, w, wanted, area);
    };
    menu_ = menu;
    connect(menu, &QObject::destroyed, this, [this] { onMenuClosed(); });
    menuRoute_ = host->push(menu, std::move(options));
    refresh();
    TimeSource::current().schedule(focusDelayMs, [self] {
        if (!self || !self->menu_) return;
        if (self->search_)
            self->search_->setFocus(Qt::OtherFocusReason);
        else if (self->focusRow_)
            self->focusRow_->setFocus(Qt::OtherFocusReason);
    });
}

void GlobalDropDownButtonCore::closeMenu() {
    if (menuRoute_) menuRoute_->dismiss();
}

void GlobalDropDownButtonCore::onMenuClosed() {
    menu_ = nullptr;
    search_ = nullptr;
    rows_.clear();
    QWidget *focus = QApplication::focusWidget();
    const bool handedOn = focusHandedOn_ && focus && focus != this && !isAncestorOf(focus);
    focusHandedOn_ = false;
    if (!handedOn) setFocus(Qt::OtherFocusReason);
    refresh();
}

void GlobalDropDownButtonCore::applyFilter() {
    const QString needle = search_ ? search_->text().toLower() : QString();
    for (const auto &[row, index] : rows_) {
        if (!row) continue;
        const QString label = index ? args_.labels.at(*index).toLower() : QString();
        row->setVisible(label.contains(needle));
    }
}

std::optional<int> GlobalDropDownButtonCore::searchWinner(const QString &text) const {
    const QString needle = text.toLower();
    std::optional<int> containing;
    int containingCount = 0;
    for (int i = 0; i < args_.labels.size(); ++i) {
        const QString label = args_.labels.at(i).toLower();
        if (label == needle) return i;
        if (label.contains(needle)) {
            containing = i;
            ++containingCount;
        }
    }
    return containingCount == 1 ? containing : std::nullopt;
}

void GlobalDropDownButtonCore::submitSearch() {
    if (!search_) return;
    if (const auto winner = searchWinner(search_->text())) choose(winner);
}

void GlobalDropDownButtonCore::choose(std::optional<int> index) {
    chosen_ = index;
    // A new choice makes a fresh face: the shown message goes.
    validationError_.reset();
    closeMenu();
    showTrailing();
    refresh();
    if (!args_.onChanged) return;
    QPointer<GlobalDropDownButtonCore> self(this);
    QPointer<QWidget> before = QApplication::focusWidget();
    args_.onChanged(index);
    if (!self) return;
    QWidget *after = QApplication::focusWidget();
    if (after && after != before.data() && after != this && !isAncestorOf(after) && !(menu_ && menu_->isAncestorOf(after)))
        focusHandedOn_ = true;
}

bool GlobalDropDownButtonCore::validate() {
    validationError_.reset();
    if (args_.isRequired) {
        const std::optional<QString> value = chosen_ ? std::optional<QString>(args_.labels.value(*chosen_))
                                                     : std::optional<QString>(QString());
        validationError_ = FormValidator::validateMultiple(value, {FormValidator::ensureNotEmpty}, true);
    }
    refresh();
    return !validationError_;
}

void GlobalDropDownButtonCore::reset() {
    chosen_ = startChosen_;
    validationError_.reset();
    showTrailing();
    refresh();
}

void GlobalDropDownButtonCore::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && face_->geometry().contains(event->position().toPoint())) {
        pressed_ = true;
        face_->setInteraction(underMouse(), pressed_, args_.overlayColor);
        setFocus(Qt::MouseFocusReason);
        openMenu();
        return;
    }
    QWidget::mousePressEvent(event);
}

void GlobalDropDownButtonCore::mouseReleaseEvent(QMouseEvent *event) {
    pressed_ = false;
    face_->setInteraction(underMouse(), pressed_, args_.overlayColor);
    QWidget::mouseReleaseEvent(event);
}

void GlobalDropDownButtonCore::enterEvent(QEnterEvent *event) {
    QWidget::enterEvent(event);
    face_->setInteraction(true, pressed_, args_.overlayColor);
}

void GlobalDropDownButtonCore::leaveEvent(QEvent *event) {
    QWidget::leaveEvent(event);
    face_->setInteraction(false, pressed_, args_.overlayColor);
}

void GlobalDropDownButtonCore::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    refresh();
}

void GlobalDropDownButtonCore::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    refresh();
}

void GlobalDropDownButtonCore::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    if (!args_.autofocus || args_.disabled) return;
    QPointer<GlobalDropDownButtonCore> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self) return;
            self->setFocus(Qt::OtherFocusReason);
            if (self->args_.openOnAutofocus) self->openMenu();
        },
        Qt::QueuedConnection);
}

void GlobalDropDownButtonCore::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) refresh();
}

void GlobalDropDownButtonCore::paintEvent(QPaintEvent *) {}

GlobalDropdownButtonWithoutItemsCore::GlobalDropdownButtonWithoutItemsCore(DropdownWithoutItemsCoreArgs args,
                                                                           QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("globalDropdownWithoutItems"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    face_ = new DropdownCustomButtonWidget(this);
    face_->setTrailing(args_.trailing);
    column->addWidget(face_);
    KeyRouter &keys = KeyRouter::instance();
    keys.bindAction(this, KeyCombination(Qt::Key_Return), [this] { tap(); });
    keys.bindAction(this, KeyCombination(Qt::Key_Space), [this] { tap(); });
    refresh();
}

void GlobalDropdownButtonWithoutItemsCore::tap() {
    if (args_.onTap) args_.onTap();
}

void GlobalDropdownButtonWithoutItemsCore::refresh() {
    // Never required: without a value the empty text stands in the face, under the label.
    std::optional<QString> floating = args_.label;
    if (args_.variant == DropdownVariant::filled) floating.reset();
    const QString text = args_.valueText.value_or(
        args_.emptyText.value_or(AppLocalizations::current().blankEmptyDropdownValueText()));
    face_->setState(text, !args_.valueText, floating, false, hasFocus(), false, args_.variant);
}

namespace {
// The enabled button of the face's trailing element under pos of from (a clear button), if any.
QAbstractButton *trailingButtonAt(const DropdownCustomButtonWidget *face, const QWidget *from, const QPoint &pos) {
    QWidget *trailing = face->trailing();
    if (!trailing) return nullptr;
    QList<QAbstractButton *> buttons = trailing->findChildren<QAbstractButton *>();
    if (auto *own = qobject_cast<QAbstractButton *>(trailing)) buttons.prepend(own);
    for (QAbstractButton *button : buttons)
        if (button->isVisible() && button->isEnabled() && button->rect().contains(button->mapFrom(from, pos)))
            return button;
    return nullptr;
}
} // namespace

void GlobalDropdownButtonWithoutItemsCore::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = true;
    face_->setInteraction(true, true, std::nullopt);
    setFocus(Qt::MouseFocusReason);
}

void GlobalDropdownButtonWithoutItemsCore::mouseReleaseEvent(QMouseEvent *event) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    face_->setInteraction(underMouse(), false, std::nullopt);
    if (!wasPressed || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // The face lets every click through to here; a click on a trailing button is that button's.
    if (QAbstractButton *button = trailingButtonAt(face_, this, event->position().toPoint())) {
        button->click();
        return;
    }
    tap();
}

void GlobalDropdownButtonWithoutItemsCore::enterEvent(QEnterEvent *event) {
    QWidget::enterEvent(event);
    face_->setInteraction(true, pressed_, std::nullopt);
}

void GlobalDropdownButtonWithoutItemsCore::leaveEvent(QEvent *event) {
    QWidget::leaveEvent(event);
    face_->setInteraction(false, pressed_, std::nullopt);
}

void GlobalDropdownButtonWithoutItemsCore::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    refresh();
}

void GlobalDropdownButtonWithoutItemsCore::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    refresh();
}

void GlobalDropdownButtonWithoutItemsCore::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    if (!args_.autofocus) return;
    QPointer<GlobalDropdownButtonWithoutItemsCore> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) self->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

QWidget *dropDownLoadingBox(bool failed) {
    // The enabled input border on all four sides, like the face it stands for.
    class Box : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent *) override {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(currentColorTheme().enabledBorder);
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        }
    };
    auto *box = new Box;
    box->setObjectName(QStringLiteral("dropdownLoadingBox"));
    box->setFixedHeight(faceHeight);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 0, 12, 0);
    if (failed) {
        auto *text = new QLabel(AppLocalizations::current().somethingWentWrong(), box);
        text->setObjectName(QStringLiteral("dropdownLoadFailed"));
        QPalette pal = text->palette();
        pal.setColor(QPalette::WindowText, currentColorTheme().error);
        text->setPalette(pal);
        row->addWidget(text, 1, Qt::AlignVCenter);
    } else {
        row->addWidget(new GlobalWorkingIndicatorWidget(24, Qt::AlignCenter, std::nullopt, box), 1);
    }
    return box;
}

} // namespace palvik
