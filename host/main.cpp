// palvik_development: the program a user starts; it runs the start-up sequence, shows the main
// window and runs the loop.
#include "main.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(palvik::productName());
    std::unique_ptr<palvik::Application> application;
    // Start-up awaits its steps on the event loop; the window shows once it has run.
    auto start = [](std::unique_ptr<palvik::Application> &into) -> QCoro::Task<> {
        into = co_await palvik::startApplication();
        into->window()->show();
    };
    auto running = start(application);
    const int code = QApplication::exec();
    application.reset();
    return code;
}
