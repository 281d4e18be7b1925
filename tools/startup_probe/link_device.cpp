// palvik_probe_link_device: links the device storage of this build stage (PALVIK_DATA_FOLDER)
// once against a running stand-in backend, through the program's own start-up and link form
// state, so that the next start of the program opens at the login form.
//   palvik_probe_link_device --url http://localhost:<port>/vx
#include "app/app_scope.h"
#include "app/network_manager.h"
#include "app/onboarding/onboarding_cubit.h"
#include "auth/auth_cubit.h"
#include "data/repository/repositories.h"
#include "dev_backend/dev_backend.h"
#include "main.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPointer>
#include <QTextStream>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(palvik::productName());
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption urlOption(QStringLiteral("url"), QStringLiteral("The backend's address, ending in /vx."),
                                       QStringLiteral("url"));
    parser.addOption(urlOption);
    parser.process(app);
    const QString url = parser.value(urlOption);
    if (url.isEmpty()) {
        QTextStream(stderr) << "palvik_probe_link_device: --url is needed" << Qt::endl;
        return 2;
    }

    std::unique_ptr<palvik::Application> application;
    std::unique_ptr<palvik::OnboardingCubit> cubit;
    auto link = [&]() -> QCoro::Task<> {
        palvik::StartupOptions options;
        // The backend's root answers the reachability probe, as in scripts/run.
        options.reachabilityChecker = std::make_shared<palvik::HttpReachabilityChecker>(
            QList<QString>{QString(url).replace(QStringLiteral("/vx"), QStringLiteral("/"))});
        application = co_await palvik::startApplication(std::move(options));
        if (application->failed() || !application->scope()) {
            QTextStream(stderr) << "palvik_probe_link_device: start-up failed" << Qt::endl;
            QCoreApplication::exit(1);
            co_return;
        }
        palvik::AppScope &scope = *application->scope();
        cubit = std::make_unique<palvik::OnboardingCubit>(scope.repositories().onboardingRepository(),
                                                          scope.repositories().deviceRepository(),
                                                          scope.deviceManager());
        const palvik::devbackend::DevBackendScript script;
        cubit->onDeviceCodeChanged(script.deviceCode);
        cubit->onUserCodeChanged(script.userCode);
        cubit->onUserPasswordChanged(script.pin);
        co_await cubit->onLinkDevice(url);
        const auto &outcome = cubit->state().linkDeviceState;
        if (!outcome.isComplete()) {
            QTextStream(stderr) << "palvik_probe_link_device: the link failed: "
                                << outcome.error.value_or(QString()) << Qt::endl;
            QCoreApplication::exit(1);
            co_return;
        }
        QTextStream(stdout) << "palvik_probe_link_device: linked to " << url << Qt::endl;
        QCoreApplication::exit(0);
    };
    auto running = link();
    const int code = QApplication::exec();
    cubit.reset();
    application.reset();
    return code;
}
