// AppMenuCubit.
#include "app/app_menu_cubit.h"

#include "l10n/app_localizations.h"

#include <functional>

namespace palvik {

QString AppMenuState::breadcrumbPath() const {
    QStringList parts{AppLocalizations::current().menu()};
    for (const AppMenuItem &folder : path) parts << folder.title;
    return parts.join(QStringLiteral(" > "));
}

AppMenuCubit::AppMenuCubit(QObject *parent) : Cubit<AppMenuState>(AppMenuState{}, parent) {}

void AppMenuCubit::onInit(std::optional<AppPageENUM> page) {
    if (!page) return;
    // Depth first in menu order; the stack ends with the page's entry when it was found.
    QList<AppMenuItem> stack;
    std::function<bool(const QList<AppMenuItem> &)> walk = [&](const QList<AppMenuItem> &items) {
        for (const AppMenuItem &item : items) {
            if (item.type == AppMenuItemType::page && item.pageValue == page) {
                stack << item;
                return true;
            }
            if (item.type != AppMenuItemType::folder) continue;
            stack << item;
            if (walk(item.children)) return true;
            stack.removeLast();
        }
        return false;
    };
    walk(AppMenuItems::definitions());
    if (stack.size() <= 1) return;
    stack.removeLast();
    emit(AppMenuState{stack, {}, {}});
}

void AppMenuCubit::restart(std::optional<AppPageENUM> page) {
    emit(AppMenuState{});
    onInit(page);
}

void AppMenuCubit::navigateToFolder(const AppMenuItem &entry) {
    if (entry.type != AppMenuItemType::folder) return;
    AppMenuState next{state().path, {}, {}};
    next.path << entry;
    emit(std::move(next));
}

void AppMenuCubit::navigateBack() {
    if (state().path.isEmpty()) return;
    AppMenuState next{state().path, {}, {}};
    next.path.removeLast();
    emit(std::move(next));
}

void AppMenuCubit::onSearchChanged(const QString &text) {
    emit(state().copyWith(text, text.isEmpty() ? QList<AppMenuItemSearchResult>{} : AppMenuItems::search(text)));
}

} // namespace palvik
