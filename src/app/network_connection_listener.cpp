// The network listener, the no-internet dialog and the connection builder.
#include "app/network_connection_listener.h"

#include "app/global_navigator_key.h"
#include "core/service_type_icons.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "l10n/app_localizations.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t cloudOffIcon = 0xE2C1;
constexpr char32_t cloudDoneIcon = 0xE2BF;
const QColor red(0xFFC20A0A);
// The app bar's offline cloud.
const QColor offlineRed(0xFFD5110F);

QWidget *row(QWidget *icon, QLabel *text) {
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    return line;
}

QWidget *dialogBody(const AppLocalizations &l10n, const AppNetworkConnectionState &state) {
    const TextTheme text = currentTextTheme();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(row(iconLabel(cloudOffIcon, 48, red),
                          plainLabel(l10n.noInternetConnectionDialogText(), text.bodyLarge.withColor(red))));
    column->addWidget(new GlobalHDividerWidget);
    if (state.networkState.connectivityResult == ConnectivityResult::none) {
        QLabel *warning =
            plainLabel(l10n.noInternetConnectionDialogNoNetworkConnectedWarningText(), text.bodyMedium);
        warning->setObjectName(QStringLiteral("noNetworkWarning"));
        column->addWidget(row(iconLabel(Icons::warning, 24, currentColorTheme().warningDark), warning));
    }
    column->addWidget(
        row(new GlobalWorkingIndicatorWidget(20),
            plainLabel(l10n.noInternetConnectionDialogTryingToReconnectText(), text.bodyMedium)));
    return body;
}

} // namespace

NetworkConnectionListener::NetworkConnectionListener(QWidget *child, NetworkManager &manager, QWidget *parent)
    : QWidget(parent), cubit_(new AppNetworkConnectionCubit(manager, this)), child_(child) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child_) layout->addWidget(child_);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &NetworkConnectionListener::onApplicationStateChanged);
    cubit_->listen(this, [this](const AppNetworkConnectionState &, const AppNetworkConnectionState &current) {
        if (dialogOpen_) return;
        if (!current.networkState.hasInternetConnection || current.httpRequestFailed) openDialog();
    });
}

void NetworkConnectionListener::onApplicationStateChanged(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive)
        cubit_->onResumeSubscription();
    else
        cubit_->onPauseSubscription();
}

QCoro::Task<> NetworkConnectionListener::openDialog() {
    RouteHost *navigator = globalNavigator();
    if (!navigator) co_return;
    QPointer self(this);
    dialogOpen_ = true;
    co_await NoInternetConnectionDialog::open(navigator, cubit_);
    if (self) dialogOpen_ = false;
}

QCoro::Task<> NoInternetConnectionDialog::open(QWidget *from, AppNetworkConnectionCubit *cubit) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalDialogArgs args;
    args.title = l10n.noInternetConnectionDialogTitle();
    args.child = dialogBody(l10n, cubit->state());
    auto *dialog = new GlobalDialog(std::move(args));
    dialog->setObjectName(QStringLiteral("NoInternetConnectionDialog"));
    QPointer<Route> route = GlobalDialog::push(from, dialog, QStringLiteral("NoInternetConnectionDialog"));
    if (!route) co_return;
    cubit->listen(dialog,
                  [route](const AppNetworkConnectionState &, const AppNetworkConnectionState &current) {
                      if (!current.networkState.hasInternetConnection || !route || !route->isPending())
                          return;
                      RouteHost *host = route->host();
                      if (host && host->topRoute() != route)
                          host->remove(route);
                      else
                          route->dismiss();
                  });
    co_await RouteHost::awaitResult<bool>(route);
}

NetworkConnectionBuilder::NetworkConnectionBuilder(QWidget *connected, QWidget *disconnected,
                                                   AppNetworkConnectionCubit *cubit, QWidget *parent)
    : QWidget(parent), cubit_(cubit ? cubit : AppNetworkConnectionCubit::of(parent)),
      stack_(new QStackedLayout(this)), connected_(connected), disconnected_(disconnected) {
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(connected_);
    stack_->addWidget(disconnected_);
    if (cubit_) cubit_->listen(this, [this](const auto &, const auto &) { update(); });
    update();
}

QWidget *NetworkConnectionBuilder::currentView() const { return stack_->currentWidget(); }

NetworkConnectionBuilder *NetworkConnectionBuilder::connectionIcon(AppNetworkConnectionCubit *cubit,
                                                                   QWidget *parent) {
    const AppLocalizations &l10n = AppLocalizations::current();
    QLabel *connected = iconLabel(cloudDoneIcon, 24, currentColorTheme().mainText);
    connected->setToolTip(l10n.connectedToInternet());
    QLabel *disconnected = iconLabel(cloudOffIcon, 24, offlineRed);
    disconnected->setToolTip(l10n.notConnectedToInternet());
    return new NetworkConnectionBuilder(connected, disconnected, cubit, parent);
}

void NetworkConnectionBuilder::update() {
    const bool online = cubit_ && cubit_->state().networkState.hasInternetConnection;
    stack_->setCurrentWidget(online ? connected_ : disconnected_);
}

} // namespace palvik
