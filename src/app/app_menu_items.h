// The main menu: its entries (AppMenuItem), the process-wide definition with its page map and
// search index (AppMenuItems) and the menu search.
#pragma once

#include "app/app_page.h"
#include "data/models/handling/handling.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <optional>

class QWidget;

namespace palvik {

enum class AppMenuItemType { page, button, folder, spacer, divider };

class DeviceManager;

struct AppMenuItem {
    using Action = std::function<void(QWidget *context)>;
    using Builder = std::function<QWidget *(QWidget *context)>;

    QString title;
    AppMenuItemType type = AppMenuItemType::spacer;
    std::optional<AppPageENUM> pageValue;
    QList<AppMenuItem> children;
    Action onPressed;
    Builder menuItemTrailingBuilder;
    Action onSpacePressed;
    Builder pageBuilder;

    static AppMenuItem page(Builder pageBuilder, AppPageENUM pageValue, QString title,
                            Builder menuItemTrailingBuilder = {}, Action onSpacePressed = {});
    static AppMenuItem button(Action onPressed, QString title, Builder menuItemTrailingBuilder = {});
    static AppMenuItem folder(QList<AppMenuItem> children, QString title, Builder menuItemTrailingBuilder = {});
    // An area whose tenant extension is off: a button opening the page-not-available dialog.
    static AppMenuItem unavailablePage(QString title);
    static const AppMenuItem spacer;
    static const AppMenuItem divider;

    bool isSearchable() const { return type == AppMenuItemType::page || type == AppMenuItemType::button; }
    bool hasChildPage(std::optional<AppPageENUM> page) const;
    AppPage asPage() const { return AppPage::fromAppMenuNavigationItem(*this); }

    // The actions and builders cannot be compared; the rest identifies an entry.
    bool operator==(const AppMenuItem &other) const {
        return title == other.title && type == other.type && pageValue == other.pageValue &&
               children == other.children;
    }
};

struct AppMenuItemSearchResult {
    AppMenuItem item;
    std::optional<AppMenuItem> parent;

    // 0 equal, 1 prefix, 2 a word's prefix, 3 contained, -1 no match (and for a blank query).
    int matchRank(const QString &query) const;
    bool operator==(const AppMenuItemSearchResult &) const = default;
};

class AppMenuItems {
public:
    static constexpr int maxSearchResults = 6;

    // Builds the menu in the current language from the current device information; without
    // handlings the last ones given stay.
    static void setMenuItems(const DeviceManager &device, std::optional<QList<Handling>> handlings = std::nullopt);
    static const QList<AppMenuItem> &definitions();
    // The page entry of page; it must be in the current menu (throws AppException otherwise).
    static const AppMenuItem &getPageNavigationItem(AppPageENUM page);
    static QList<AppMenuItemSearchResult> search(const QString &query);
    // Titles of the search index in insertion order.
    static QList<QString> searchIndexTitles();
    static QCoro::Task<> onToggleTouchMode(QWidget *context);
    // The handlings the menu was last built with.
    static QList<Handling> handlings();
};

} // namespace palvik
