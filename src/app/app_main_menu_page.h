// AppMainMenuPage: the main menu as the page when no page is active: a rounded, shadowed box
// in the middle of the page area.
#pragma once

#include <QWidget>

namespace palvik {

class AppMainMenu;
class AppScope;

class AppMainMenuPage : public QWidget {
    Q_OBJECT
public:
    explicit AppMainMenuPage(AppScope &scope, QWidget *parent = nullptr);

    AppMainMenu *menu() const { return menu_; }

private:
    AppMainMenu *menu_;
};

} // namespace palvik
