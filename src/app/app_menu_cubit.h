// AppMenuCubit: which level of the main menu is shown and what its search found.
// AppMenuState: its state.
#pragma once

#include "app/app_menu_items.h"
#include "core/cubit.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct AppMenuState {
    // The folders opened from the top level down to the level shown.
    QList<AppMenuItem> path;
    QString searchText;
    QList<AppMenuItemSearchResult> results;

    // "Menu", then the titles of the opened folders, joined with " > ".
    QString breadcrumbPath() const;
    // Keeps the path.
    AppMenuState copyWith(QString searchText, QList<AppMenuItemSearchResult> results) const {
        return AppMenuState{path, std::move(searchText), std::move(results)};
    }
    bool operator==(const AppMenuState &) const = default;
};

class AppMenuCubit : public Cubit<AppMenuState> {
    Q_OBJECT
public:
    explicit AppMenuCubit(QObject *parent = nullptr);

    // Opens the folders that hold page; a page at the top level, outside the menu or none
    // leaves the state as it is.
    void onInit(std::optional<AppPageENUM> page);
    // Back to the top level with no search, then onInit: after the menu was built anew.
    void restart(std::optional<AppPageENUM> page);
    void navigateToFolder(const AppMenuItem &entry);
    void navigateBack();
    void onSearchChanged(const QString &text);
};

} // namespace palvik
