// The event loop the program runs on: Qt's own Unix dispatcher, not GLib's. GLib's dispatcher
// writes to its wake-up descriptor for every event posted, a system call each time, and showing
// a dialog of a few hundred widgets posts a few thousand; Qt's wakes the loop once per pass.
// Nothing in the program needs a GLib main loop (no GTK dialogs, no GDBus). Called before the
// application object is made; a QT_NO_GLIB already in the environment is left as it is.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace palvik {

inline void chooseEventDispatcher() {
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
}

} // namespace palvik
