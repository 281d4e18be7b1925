// palvik_probe_bare_window: the baseline of the start-up probe, a bare Qt Widgets window (a main
// window with a label) that quits once it has been painted.
#include "startup_probe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    palvik::probe::install({QStringLiteral("bareWindow")});
    QMainWindow window;
    window.setObjectName(QStringLiteral("bareWindow"));
    window.setCentralWidget(new QLabel(QStringLiteral("Hello")));
    window.resize(1280, 960);
    window.show();
    return QApplication::exec();
}
