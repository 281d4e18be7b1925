// saveScreenshot: saves a widget's window as $SCREENSHOT_DIR/<test name>.png when the
// variable is set, so that screens can be checked by eye; does nothing otherwise.
#pragma once

#include <QString>

class QWidget;

namespace palvik::test {

// Gives the path written, or an empty text when no screenshot was asked for.
QString saveScreenshot(QWidget *widget, const QString &name = {});

} // namespace palvik::test
