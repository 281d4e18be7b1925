// The main menu view, its navigator, levels and rows.
#include "app/app_main_menu.h"

#include "app/app_menu_cubit.h"
#include "app/app_page_cubit.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "app/settings/app_settings_cubit.h"
#include "core/color_theme.h"
#include "core/focus/focus_search.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t arrowBack = 0xE5C4;
constexpr char32_t chevronRight = 0xE5CC;

QLabel *iconLabel(char32_t symbol) {
    auto *label = new QLabel;
    setIcon(label, symbol, 20, currentColorTheme().mainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Removes a level from view at once and deletes it later: its rows are often the ones
// whose key or click handler is running.
void discard(QWidget *widget) {
    if (!widget) return;
    widget->hide();
    if (auto *stack = qobject_cast<QStackedWidget *>(widget->parentWidget())) stack->removeWidget(widget);
    widget->deleteLater();
}

// The text of the path with the Escape hint chip at its right, on a rounded box.
class BreadcrumbBar : public QWidget {
public:
    explicit BreadcrumbBar(QWidget *parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("AppMainMenuBreadcrumbBar"));
        row_ = new QHBoxLayout(this);
        row_->setContentsMargins(12, 8, 12, 8);
        text_ = new QLabel(this);
        text_->setTextFormat(Qt::PlainText);
        row_->addWidget(text_, 1);
        retranslate();
    }
    QLabel *text() const { return text_; }
    // The chip's description is read when it is made.
    void retranslate() {
        delete chip_;
        chip_ = GlobalShortcutHintTextWidget::close();
        row_->addWidget(chip_);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(currentColorTheme().backgroundLight);
        p.drawRoundedRect(QRectF(rect()), 6, 6);
    }

private:
    QHBoxLayout *row_;
    QLabel *text_;
    QWidget *chip_ = nullptr;
};

} // namespace

// One level: the back row (when asked) and the entries in a column that fills the height.
class AppMainMenuLevel : public QWidget {
public:
    AppMainMenuLevel(AppMainMenuNavigator &navigator, QList<AppMenuItem> items, bool showBack,
                     std::optional<AppMenuItem> folder, QWidget *parent = nullptr)
        : QWidget(parent), folder(std::move(folder)), navigator_(navigator), items_(std::move(items)) {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->viewport()->setAutoFillBackground(false);
        outer->addWidget(scroll);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        scroll->setWidget(column);
        // The menu's own surface shows through (setWidget switches the fill on).
        column->setAutoFillBackground(false);

        const std::optional<AppPageENUM> active = navigator_.activePageValue();
        if (showBack) {
            AppMainMenuItemWidget::Args back;
            back.title = AppLocalizations::current().back();
            back.icon = arrowBack;
            back.shortcut = ShortcutConfig{Qt::Key_Left};
            back.onPressed = [nav = &navigator_] { nav->cubit_.navigateBack(); };
            rows_ << new AppMainMenuItemWidget(navigator_, std::move(back), column);
            layout->addWidget(rows_.last());
        }
        for (int i = 0; i < items_.size(); ++i) {
            const AppMenuItem &item = items_[i];
            if (item.type == AppMenuItemType::spacer) {
                layout->addStretch(1);
                continue;
            }
            if (item.type == AppMenuItemType::divider) {
                layout->addWidget(new GlobalHDividerWidget(column));
                continue;
            }
            rows_ << makeRow(i, active, column);
            entryRows_ << rows_.last();
            layout->addWidget(rows_.last());
        }
        // Without a spacer the entries sit at the top.
        if (std::none_of(items_.begin(), items_.end(),
                         [](const AppMenuItem &item) { return item.type == AppMenuItemType::spacer; }))
            layout->addStretch(1);
    }

    const QList<AppMainMenuItemWidget *> &rows() const { return rows_; }

    // The entry of the active page, or the folder that holds it, else the first entry.
    void takeInitialFocus() {
        const std::optional<AppPageENUM> active = navigator_.activePageValue();
        AppMainMenuItemWidget *target = entryRows_.value(0);
        for (int i = 0; i < entryRows_.size(); ++i) {
            if (itemOf(entryRows_[i]).hasChildPage(active)) {
                target = entryRows_[i];
                break;
            }
        }
        if (target) target->setFocus(Qt::OtherFocusReason);
    }

    void restoreFocus() {
        if (lastFocused && lastFocused->isVisible()) lastFocused->setFocus(Qt::OtherFocusReason);
        else if (!rows_.isEmpty()) rows_.first()->setFocus(Qt::OtherFocusReason);
    }

    void refresh() {
        const std::optional<AppPageENUM> active = navigator_.activePageValue();
        for (AppMainMenuItemWidget *row : entryRows_) {
            const AppMenuItem &item = itemOf(row);
            row->refresh(item.pageValue && item.pageValue == active);
        }
    }

    // The folder whose children this level shows; none for the top level and the results.
    std::optional<AppMenuItem> folder;
    QPointer<AppMainMenuItemWidget> lastFocused;

private:
    const AppMenuItem &itemOf(AppMainMenuItemWidget *row) const {
        return items_[rowItem_.value(row)];
    }

    AppMainMenuItemWidget *makeRow(int index, std::optional<AppPageENUM> active, QWidget *column) {
        const AppMenuItem &item = items_[index];
        AppMainMenuItemWidget::Args args;
        args.title = item.title;
        args.isActive = item.pageValue && item.pageValue == active;
        QPointer<AppMainMenuLevel> self(this);
        args.onPressed = [this, self, index] {
            if (self) navigator_.choose(items_[index], this);
        };
        args.trailing = [this, self, index]() -> QList<QWidget *> {
            QList<QWidget *> views;
            if (!self) return views;
            const AppMenuItem &entry = items_[index];
            if (entry.menuItemTrailingBuilder)
                if (QWidget *view = entry.menuItemTrailingBuilder(this)) views << view;
            if (entry.type == AppMenuItemType::folder) views << iconLabel(chevronRight);
            return views;
        };
        if (item.type == AppMenuItemType::folder)
            args.onArrowRight = [this, self, index] {
                if (self) navigator_.cubit_.navigateToFolder(items_[index]);
            };
        if (item.onSpacePressed)
            args.onSpace = [this, self, index] {
                if (self) items_[index].onSpacePressed(this);
            };
        auto *row = new AppMainMenuItemWidget(navigator_, std::move(args), column);
        rowItem_.insert(row, index);
        return row;
    }

    AppMainMenuNavigator &navigator_;
    QList<AppMenuItem> items_;
    QList<AppMainMenuItemWidget *> rows_;
    QList<AppMainMenuItemWidget *> entryRows_;
    QHash<AppMainMenuItemWidget *, int> rowItem_;
};

// --- AppMainMenuItemWidget ---

AppMainMenuItemWidget::AppMainMenuItemWidget(AppMainMenuNavigator &navigator, Args args, QWidget *parent)
    : QWidget(parent), navigator_(navigator), args_(std::move(args)) {
    setObjectName(QStringLiteral("AppMainMenuItem"));
    setFixedHeight(rowHeight);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(0);
    if (args_.icon) {
        row->addWidget(iconLabel(*args_.icon));
        row->addSpacing(16);
    }
    auto *title = new QLabel(args_.title, this);
    title->setTextFormat(Qt::PlainText);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title, 1);
    trailing_ = new QWidget(this);
    auto *trailingRow = new QHBoxLayout(trailing_);
    trailingRow->setContentsMargins(0, 0, 0, 0);
    trailingRow->setSpacing(8);
    row->addWidget(trailing_);
    // The trailing views read the scope through the row, so they are made once it is placed.
    trailing_->hide();

    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *event) {
        const KeyCombination key = KeyCombination::of(*event);
        if (key.modifiers != Qt::NoModifier) return KeyResult::ignored;
        std::function<void()> action;
        if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter) action = args_.onPressed;
        else if (key.key == Qt::Key_Right) action = args_.onArrowRight;
        else if (key.key == Qt::Key_Space) action = args_.onSpace;
        if (!action) return KeyResult::ignored;
        if (event->type() != QEvent::KeyPress) return KeyResult::ignored;
        if (!event->isAutoRepeat()) action();
        return KeyResult::handled;
    });
}

void AppMainMenuItemWidget::buildTrailing() {
    auto *row = static_cast<QHBoxLayout *>(trailing_->layout());
    while (QLayoutItem *old = row->takeAt(0)) {
        // Later: the touch-mode switch may be the one whose click led here.
        if (QWidget *view = old->widget()) {
            view->hide();
            view->deleteLater();
        }
        delete old;
    }
    QList<QWidget *> views = args_.trailing ? args_.trailing() : QList<QWidget *>{};
    if (views.isEmpty() && args_.shortcut) views << GlobalShortcutHintTextWidget::custom(*args_.shortcut);
    else if (!views.isEmpty()) row->addSpacing(16);
    for (QWidget *view : views) row->addWidget(view, 0, Qt::AlignVCenter);
    // Qt drops a move without buttons at the first widget that does not track the mouse, so
    // everything inside tracks it and passes it on to the row.
    trailing_->setMouseTracking(true);
    for (QWidget *inside : trailing_->findChildren<QWidget *>()) inside->setMouseTracking(true);
    trailing_->setVisible(!views.isEmpty());
    trailingBuilt_ = true;
}

void AppMainMenuItemWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!trailingBuilt_) buildTrailing();
}

void AppMainMenuItemWidget::refresh(bool isActive) {
    args_.isActive = isActive;
    buildTrailing();
    update();
}

void AppMainMenuItemWidget::paintEvent(QPaintEvent *) {
    const ColorTheme &theme = currentColorTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The application palette's highlight is the theme's primary colour.
    if (args_.isActive) p.fillRect(rect(), ColorUtils::withOpacity(theme.primary, 0.2));
    QPen pen(hasFocus() ? theme.primary : theme.surface, 2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void AppMainMenuItemWidget::mouseMoveEvent(QMouseEvent *event) {
    // Only a pointer that moves takes the focus; one resting where a row appears does not.
    if (navigator_.pointerMoved(event->globalPosition()) && !hasFocus()) setFocus(Qt::MouseFocusReason);
    QWidget::mouseMoveEvent(event);
}

void AppMainMenuItemWidget::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && args_.onPressed) {
        std::function<void()> pressed = args_.onPressed;
        pressed();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void AppMainMenuItemWidget::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *level = dynamic_cast<AppMainMenuLevel *>(w)) {
            level->lastFocused = this;
            break;
        }
    }
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
            scroll->ensureWidgetVisible(this, 0, 0);
            break;
        }
    }
    update();
}

void AppMainMenuItemWidget::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
}

// --- AppMainMenuNavigator ---

AppMainMenuNavigator::AppMainMenuNavigator(AppScope &scope, AppMenuCubit &cubit, std::function<void()> closeRoute,
                                           QWidget *parent)
    : QWidget(parent), scope_(scope), cubit_(cubit), closeRoute_(std::move(closeRoute)),
      language_(AppLocalizations::current().localeName()) {
    setObjectName(QStringLiteral("AppMainMenuNavigator"));
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 16);
    layout->setSpacing(12);

    auto *bar = new BreadcrumbBar(this);
    breadcrumb_ = bar->text();
    breadcrumbChip_ = bar;
    auto *barRow = new QHBoxLayout;
    barRow->setContentsMargins(16, 0, 16, 0);
    barRow->addWidget(bar);
    layout->addLayout(barRow);

    search_ = new GlobalTextFieldSearchWidget({
        .hintText = l10n.menuSearchHintText(),
        // The navigator gives it the focus after the first frame (below), unless a key or the
        // pointer was quicker.
        .onChanged = [this](const QString &text) { onSearchTextChanged(text); },
        .onClear = [this] { cubit_.onSearchChanged(QString()); },
        .leaveOnArrowRight = true,
        .trailing = GlobalShortcutHintTextWidget::custom(ShortcutConfig{Qt::Key_S, true}),
    });
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 0, 16, 0);
    searchRow->addWidget(search_);
    layout->addLayout(searchRow);

    area_ = new QStackedWidget;
    levelStack_ = new QStackedWidget;
    area_->addWidget(levelStack_);
    GlobalKeyboardTraversalConfig traversal;
    traversal.onNext = [this] {
        if (auto *row = qobject_cast<AppMainMenuItemWidget *>(QApplication::focusWidget())) moveFocus(row, true);
    };
    traversal.onPrevious = [this] {
        if (auto *row = qobject_cast<AppMainMenuItemWidget *>(QApplication::focusWidget())) moveFocus(row, false);
    };
    auto *levels = new GlobalKeyboardTraversalWidget(area_, std::move(traversal));
    layout->addWidget(levels, 1);

    KeyRouter &keys = KeyRouter::instance();
    keys.bind(levels, {Qt::Key_Left}, [this] {
        if (cubit_.state().path.isEmpty()) return KeyResult::ignored;
        cubit_.navigateBack();
        return KeyResult::handled;
    });
    keys.bind(search_, {Qt::Key_Down}, [this] {
        const QList<AppMainMenuItemWidget *> rows = visibleRows();
        if (!rows.isEmpty()) rows.first()->setFocus(Qt::TabFocusReason);
        return KeyResult::handled;
    });
    keys.bindAction(this, ShortcutConfig{Qt::Key_S, true}.activator(), [this] {
        if (!customerSearchOpen_) search_->focusNode()->setFocus(Qt::ShortcutFocusReason);
    });
    keys.bind(this, {Qt::Key_Escape}, [this] { return onEscape(); }, {.includeRepeats = false});

    cubit_.listen(this, [this](const AppMenuState &previous, const AppMenuState &current) {
        onStateChanged(previous, current);
    });
    scope_.appPageCubit().listen(this, [this](const AppPageState &, const AppPageState &) { refreshRows(); });
    // The texts are swapped by the settings' builder while it handles the same change.
    scope_.appSettingsCubit().listen(this, [this](const AppSettingsState &, const AppSettingsState &) {
        QTimer::singleShot(0, this, [this] { checkLanguage(); });
    });

    syncLevels(cubit_.state());
    breadcrumb_->setText(cubit_.state().breadcrumbPath());
    QTimer::singleShot(0, this, [this] {
        // Unless a key or the pointer has already moved it into the menu.
        QWidget *focused = QApplication::focusWidget();
        if (!customerSearchOpen_ && !(focused && isAncestorOf(focused)))
            search_->focusNode()->setFocus(Qt::OtherFocusReason);
    });
}

AppMainMenuNavigator::~AppMainMenuNavigator() = default;

QString AppMainMenuNavigator::breadcrumbText() const { return breadcrumb_->text(); }

bool AppMainMenuNavigator::isShowingResults() const { return area_->currentIndex() == 1 && results_; }

AppMainMenuLevel *AppMainMenuNavigator::shownLevel() const {
    if (isShowingResults()) return results_;
    return levels_.isEmpty() ? nullptr : levels_.last().data();
}

QList<AppMainMenuItemWidget *> AppMainMenuNavigator::visibleRows() const {
    AppMainMenuLevel *level = shownLevel();
    return level ? level->rows() : QList<AppMainMenuItemWidget *>{};
}

bool AppMainMenuNavigator::pointerMoved(const QPointF &globalPosition) {
    const bool moved = !lastPointer_ || *lastPointer_ != globalPosition;
    lastPointer_ = globalPosition;
    return moved;
}

bool AppMainMenuNavigator::moveFocus(AppMainMenuItemWidget *from, bool down) {
    const QList<AppMainMenuItemWidget *> rows = visibleRows();
    const int index = int(rows.indexOf(from));
    if (index < 0) return false;
    if (!down && index == 0) {
        search_->focusNode()->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    const int next = down ? index + 1 : index - 1;
    // The level's edges stop the move.
    if (next >= rows.size()) return false;
    rows[next]->setFocus(down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

std::optional<AppPageENUM> AppMainMenuNavigator::activePageValue() const {
    const auto &active = scope_.appPageCubit().state().activePage;
    if (!active) return std::nullopt;
    return active->pageValue;
}

AppMainMenuLevel *AppMainMenuNavigator::makeLevel(const QList<AppMenuItem> &items, bool showBack) {
    return new AppMainMenuLevel(*this, items, showBack, std::nullopt);
}

void AppMainMenuNavigator::onStateChanged(const AppMenuState &previous, const AppMenuState &current) {
    breadcrumb_->setText(current.breadcrumbPath());
    // A change of level empties the search; so does the field.
    if (current.searchText.isEmpty() && !search_->text().isEmpty()) search_->setText(QString());
    if (current.searchText.isEmpty()) {
        discard(results_);
        area_->setCurrentIndex(0);
        syncLevels(current);
    } else if (previous.searchText != current.searchText || previous.results != current.results ||
               !results_) {
        rebuildResults(current);
    }
    if (!previous.searchText.isEmpty() && current.searchText.isEmpty() && !customerSearchOpen_)
        requestFocusDelayed(search_->focusNode(), 20);
}

void AppMainMenuNavigator::syncLevels(const AppMenuState &state) {
    const bool grew = previousPathLength_ >= 0 && state.path.size() > previousPathLength_;
    QWidget *focused = QApplication::focusWidget();
    // The levels that still match the path stay, with their focus memory.
    int kept = 0;
    while (kept + 1 < levels_.size() && kept < state.path.size() && levels_[kept + 1] &&
           levels_[kept + 1]->folder == state.path[kept])
        ++kept;
    bool focusWasInPopped = false;
    while (levels_.size() > kept + 1) {
        QPointer<AppMainMenuLevel> level = levels_.takeLast();
        if (level && focused && level->isAncestorOf(focused)) focusWasInPopped = true;
        discard(level);
    }
    if (levels_.isEmpty()) {
        levels_ << makeLevel(AppMenuItems::definitions(), false);
        levelStack_->addWidget(levels_.last());
    }
    const bool pushed = levels_.size() < state.path.size() + 1;
    for (qsizetype i = levels_.size() - 1; i < state.path.size(); ++i) {
        auto *level = new AppMainMenuLevel(*this, state.path[i].children, true, state.path[i]);
        levels_ << level;
        levelStack_->addWidget(level);
    }
    levelStack_->setCurrentWidget(levels_.last());
    previousPathLength_ = int(state.path.size());
    if (pushed && grew) levels_.last()->takeInitialFocus();
    else if (!pushed && focusWasInPopped) levels_.last()->restoreFocus();
}

void AppMainMenuNavigator::rebuildResults(const AppMenuState &state) {
    discard(results_);
    QList<AppMenuItem> items;
    for (const AppMenuItemSearchResult &result : state.results) items << result.item;
    results_ = makeLevel(items, false);
    area_->addWidget(results_);
    area_->setCurrentWidget(results_);
}

void AppMainMenuNavigator::rebuildAll() {
    for (const QPointer<AppMainMenuLevel> &level : std::as_const(levels_)) discard(level);
    levels_.clear();
    discard(results_);
    area_->setCurrentIndex(0);
    previousPathLength_ = -1;
    search_->lineEdit()->setPlaceholderText(AppLocalizations::current().menuSearchHintText());
    static_cast<BreadcrumbBar *>(breadcrumbChip_)->retranslate();
    breadcrumb_->setText(cubit_.state().breadcrumbPath());
    if (cubit_.state().searchText.isEmpty()) syncLevels(cubit_.state());
    else rebuildResults(cubit_.state());
}

void AppMainMenuNavigator::refreshRows() {
    for (const QPointer<AppMainMenuLevel> &level : std::as_const(levels_))
        if (level) level->refresh();
    if (results_) results_->refresh();
}

void AppMainMenuNavigator::checkLanguage() {
    const AppLocalizations *catalogue = AppLocalizations::maybeCurrent();
    if (!catalogue || catalogue->localeName() == language_) return;
    language_ = catalogue->localeName();
    AppMenuItems::setMenuItems(scope_.deviceManager());
    cubit_.restart(activePageValue());
    rebuildAll();
}

void AppMainMenuNavigator::onSearchTextChanged(const QString &text) {
    if (customerSearchOpen_) return;
    cubit_.onSearchChanged(text);
    // Checked on every change, so the first digit typed already jumps.
    if (Validator::isPhoneNumberCandidate(text)) openCustomerSearch(text.trimmed());
}

QCoro::Task<> AppMainMenuNavigator::openCustomerSearch(QString text) {
    QPointer self(this);
    customerSearchOpen_ = true;
    QWidget *node = search_->focusNode();
    const Qt::FocusPolicy policy = node->focusPolicy();
    search_->setText(QString());
    node->clearFocus();
    node->setFocusPolicy(Qt::NoFocus);
    search_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    cubit_.onSearchChanged(QString());

    const QString title = AppLocalizations::current().customers();
    // Made before the await: g++ 12 cannot take a braced map inside a co_await expression.
    QVariantMap args;
    args.insert(QStringLiteral("title"), title);
    args.insert(QStringLiteral("initialSearchText"), text);
    co_await AppViewRegistry::instance().openDialog(this, QStringLiteral("CustomerSearchDialog"), title, args);
    if (!self) co_return;
    customerSearchOpen_ = false;
    node->setFocusPolicy(policy);
    search_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    node->setFocus(Qt::OtherFocusReason);
}

KeyResult AppMainMenuNavigator::onEscape() {
    if (!cubit_.state().path.isEmpty()) {
        cubit_.navigateBack();
        return KeyResult::handled;
    }
    // Copied first: switching the page may take the menu page away at once.
    const std::function<void()> close = closeRoute_;
    AppPageCubit &pages = scope_.appPageCubit();
    const std::optional<AppPageENUM> active = activePageValue();
    if (active != AppPageENUM::sale) pages.onSetActivePage(AppPageENUM::sale);
    if (close) close();
    return KeyResult::handled;
}

void AppMainMenuNavigator::choose(const AppMenuItem &chosen, QWidget *context) {
    const AppMenuItem item = chosen; // the level may go while the action runs
    switch (item.type) {
    case AppMenuItemType::folder: cubit_.navigateToFolder(item); break;
    case AppMenuItemType::button:
        if (item.onPressed) item.onPressed(context);
        break;
    case AppMenuItemType::page: {
        const std::function<void()> close = closeRoute_;
        scope_.appPageCubit().onActivePageChanged(item.asPage());
        if (close) close();
        break;
    }
    default: break;
    }
}

// --- AppMainMenu ---

AppMainMenu::AppMainMenu(AppScope &scope, std::function<void()> closeRoute, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AppMainMenu"));
    setFixedSize(menuWidth, menuHeight);
    cubit_ = new AppMenuCubit(this);
    const auto &active = scope.appPageCubit().state().activePage;
    cubit_->onInit(active ? std::optional(active->pageValue) : std::nullopt);
    navigator_ = new AppMainMenuNavigator(scope, *cubit_, std::move(closeRoute), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator_);
}

AppMainMenu::~AppMainMenu() {
    // The navigator listens to the holder: it goes first.
    delete navigator_;
    cubit_->close();
}

void AppMainMenu::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(currentColorTheme().surface);
    p.drawRoundedRect(QRectF(rect()), 6, 6);
}

} // namespace palvik
