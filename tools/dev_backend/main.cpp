// palvik_dev_backend: the stand-in backend for running the program locally. Serves the demo
// tenant on loopback (port 3010 unless --port says otherwise) until it is stopped.
#include "dev_backend/demo_tenant.h"
#include "dev_backend/dev_backend.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv) {
    // The receipt PDFs are drawn with fonts, which want a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("palvik_dev_backend"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in backend for running Palvik locally."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (default 3010)."),
                                        QStringLiteral("port"), QStringLiteral("3010"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("The demo tenant's seed (default demo_tenant.json beside the program)."),
                                        QStringLiteral("file"));
    const QCommandLineOption faultOption(
        QStringLiteral("fault"),
        QStringLiteral("A fault on cue, repeatable: \"POST /tenants/{t}/stores/{s}/orders/{o}/settlements=drop-after-apply:1\", "
                       "\"...=fail:503[:times]\" or \"...=delay:1500[:times]\"."),
        QStringLiteral("fault"));
    parser.addOption(portOption);
    parser.addOption(seedOption);
    parser.addOption(faultOption);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port == 0 || port > 65535) {
        err << "palvik_dev_backend: not a port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }

    palvik::devbackend::DevBackendScript script;
    script.seedOrders = true;
    script.seedDevicePrinters = true;
    script.seedFile = parser.isSet(seedOption)
                          ? parser.value(seedOption)
                          : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("demo_tenant.json"));
    std::unique_ptr<palvik::devbackend::DevBackend> backend;
    try {
        backend = std::make_unique<palvik::devbackend::DevBackend>(script);
    } catch (const palvik::devbackend::SeedError &e) {
        err << "palvik_dev_backend: " << e.message() << Qt::endl;
        return 3;
    }
    for (const QString &spec : parser.values(faultOption)) {
        QString why;
        if (!backend->addFault(spec, &why)) {
            err << "palvik_dev_backend: " << why << Qt::endl;
            return 2;
        }
    }
    if (!backend->listen(quint16(port))) {
        err << "palvik_dev_backend: cannot listen on 127.0.0.1 and ::1 port " << port << Qt::endl;
        return 1;
    }
    const auto &s = backend->script();
    out << "Stand-in backend at " << backend->baseUrl() << " (server address \"local\"), seed " << s.seedFile << "\n"
        << "  device code " << s.deviceCode << ", user code " << s.userCode << ", PIN " << s.pin << Qt::endl;
    // Method, path and status only: headers and bodies carry tokens and PINs.
    QObject::connect(&backend->server(), &palvik::devbackend::RoutedServer::answered,
                     [&out](const palvik::devbackend::BackendRequest &request, int status) {
                         out << request.method << ' ' << request.path << " -> "
                             << (status ? QString::number(status) : QStringLiteral("dropped after apply")) << Qt::endl;
                     });
    return QCoreApplication::exec();
}
