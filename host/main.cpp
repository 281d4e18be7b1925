// palvik_development: the program a user starts; it opens the main window and runs the loop.
#include "main.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(palvik::productName());
    auto window = palvik::createMainWindow();
    window->show();
    return QApplication::exec();
}
