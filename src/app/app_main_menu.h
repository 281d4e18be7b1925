// AppMainMenu: the main menu view over its own AppMenuCubit. AppMainMenuNavigator: what it
// shows (breadcrumb, search field with the jump to the customer search, one level per opened
// folder or the search results). AppMainMenuItemWidget: one row of a level.
#pragma once

#include "app/app_menu_items.h"
#include "shortcuts.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;

namespace palvik {

class AppMainMenuLevel;
class AppMainMenuNavigator;
class AppMenuCubit;
class AppScope;
class GlobalTextFieldSearchWidget;
struct AppMenuState;

class AppMainMenuItemWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 48;

    struct Args {
        QString title;
        // The entry of the page shown.
        bool isActive = false;
        std::function<void()> onPressed;
        // Its hint chip shows when there are no trailing views.
        std::optional<ShortcutConfig> shortcut;
        std::optional<char32_t> icon;
        // Built anew by refresh(); the row takes them.
        std::function<QList<QWidget *>()> trailing;
        std::function<void()> onArrowRight;
        std::function<void()> onSpace;
    };

    AppMainMenuItemWidget(AppMainMenuNavigator &navigator, Args args, QWidget *parent = nullptr);

    QString title() const { return args_.title; }
    bool isActiveEntry() const { return args_.isActive; }
    // The entry's highlight and trailing views, after a change of the page state.
    void refresh(bool isActive);
    QWidget *trailingArea() const { return trailing_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void buildTrailing();

    AppMainMenuNavigator &navigator_;
    Args args_;
    QWidget *trailing_ = nullptr;
    bool trailingBuilt_ = false;
};

class AppMainMenuNavigator : public QWidget {
    Q_OBJECT
public:
    // closeRoute closes what the menu is shown in; empty on the menu page.
    AppMainMenuNavigator(AppScope &scope, AppMenuCubit &cubit, std::function<void()> closeRoute,
                         QWidget *parent = nullptr);
    ~AppMainMenuNavigator() override;

    QString breadcrumbText() const;
    GlobalTextFieldSearchWidget *searchField() const { return search_; }
    // The rows of the level shown (the back row first), or of the search results.
    QList<AppMainMenuItemWidget *> visibleRows() const;
    bool isShowingResults() const;
    bool isCustomerSearchOpen() const { return customerSearchOpen_; }

    // Whether a mouse move at this global position is a movement of the pointer (not a
    // pointer resting where it was); remembers the position.
    bool pointerMoved(const QPointF &globalPosition);
    // Moves the focus from row to the next or previous row of its level; from the first row
    // up goes to the search field. False at the ends.
    bool moveFocus(AppMainMenuItemWidget *from, bool down);

private:
    friend class AppMainMenuLevel;
    void onStateChanged(const AppMenuState &previous, const AppMenuState &current);
    void syncLevels(const AppMenuState &state);
    void rebuildResults(const AppMenuState &state);
    void rebuildAll();
    void refreshRows();
    void checkLanguage();
    void onSearchTextChanged(const QString &text);
    QCoro::Task<> openCustomerSearch(QString text);
    KeyResult onEscape();
    void choose(const AppMenuItem &item, QWidget *context);
    std::optional<AppPageENUM> activePageValue() const;
    AppMainMenuLevel *shownLevel() const;
    AppMainMenuLevel *makeLevel(const QList<AppMenuItem> &items, bool showBack);

    AppScope &scope_;
    AppMenuCubit &cubit_;
    std::function<void()> closeRoute_;
    QLabel *breadcrumb_ = nullptr;
    QWidget *breadcrumbChip_ = nullptr;
    GlobalTextFieldSearchWidget *search_ = nullptr;
    QStackedWidget *area_ = nullptr;
    QStackedWidget *levelStack_ = nullptr;
    QList<QPointer<AppMainMenuLevel>> levels_;
    QPointer<AppMainMenuLevel> results_;
    bool customerSearchOpen_ = false;
    int previousPathLength_ = -1;
    QString language_;
    std::optional<QPointF> lastPointer_;
};

class AppMainMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr int menuWidth = 400;
    static constexpr int menuHeight = 640;

    // Opens at the folder of the active page of the scope's page state.
    AppMainMenu(AppScope &scope, std::function<void()> closeRoute = {}, QWidget *parent = nullptr);
    ~AppMainMenu() override;

    AppMenuCubit &cubit() const { return *cubit_; }
    AppMainMenuNavigator *navigator() const { return navigator_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppMenuCubit *cubit_;
    AppMainMenuNavigator *navigator_;
};

} // namespace palvik
