// AppMainMenuDialog: the main menu shown over the page, opened by Escape on a page, the app
// bar's button and the sale layouts; the process-wide menu key lets close() find it.
#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace palvik {

class AppMainMenu;

class AppMainMenuDialog {
public:
    // On the next turn of the event loop, shows the menu over from's route host; completes
    // when it closes.
    static QCoro::Task<> open(QWidget *from);
    // Closes the open menu dialog; nothing when none is open.
    static void close();
    // The menu of the open dialog, or nullptr.
    static AppMainMenu *openMenu();
    // Makes the view registry's "AppMainMenuDialog" open this dialog.
    static void registerView();
};

} // namespace palvik
