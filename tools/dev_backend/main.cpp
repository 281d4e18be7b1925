// palvik_dev_backend: the stand-in backend for running the program locally. Runs the default
// script on loopback (port 3010 unless --port says otherwise) until it is stopped.
#include "dev_backend/dev_backend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("palvik_dev_backend"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in backend for running Palvik locally."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (default 3010)."),
                                        QStringLiteral("port"), QStringLiteral("3010"));
    parser.addOption(portOption);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port == 0 || port > 65535) {
        err << "palvik_dev_backend: not a port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }

    palvik::devbackend::DevBackend backend;
    if (!backend.listen(quint16(port))) {
        err << "palvik_dev_backend: cannot listen on 127.0.0.1 and ::1 port " << port << Qt::endl;
        return 1;
    }
    const auto &script = backend.script();
    out << "Stand-in backend at " << backend.baseUrl() << " (server address \"local\")\n"
        << "  device code " << script.deviceCode << ", user code " << script.userCode << ", PIN "
        << script.pin << Qt::endl;
    // Method, path and status only: headers and bodies carry tokens and PINs.
    QObject::connect(&backend.server(), &palvik::devbackend::RoutedServer::answered,
                     [&out](const palvik::devbackend::BackendRequest &request, int status) {
                         out << request.method << ' ' << request.path << " -> " << status << Qt::endl;
                     });
    return QCoreApplication::exec();
}
