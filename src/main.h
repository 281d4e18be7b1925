// The application's entry for the host: the product name and the main window.
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace palvik {

QString productName();

// The main window, sized as the till expects: at least 1280 x 720, and 1280 x 960 when the
// platform would open it smaller in both directions.
std::unique_ptr<QWidget> createMainWindow();

} // namespace palvik
