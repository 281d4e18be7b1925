// The installed notification services and the placeholder of the SMS dialog.
#include "features/notifications/notification_services.h"

#include "app/app_view_registry.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {
NotificationServices *installed = nullptr;
}

NotificationServices *NotificationServices::current() {
    static NotificationServices defaults;
    return installed ? installed : &defaults;
}

void NotificationServices::install(NotificationServices *services) { installed = services; }

QCoro::Task<bool> NotificationServices::openCreateSmsNotificationDialog(QWidget *from, CreateSmsNotificationArgs) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("CreateSmsNotificationDialog"),
                                                    AppLocalizations::current().sendSms());
    co_return false;
}

QWidget *NotificationServices::createCustomerNotificationSearchView(QWidget *parent, const Customer &, FocusNode *,
                                                                  std::function<void()>) {
    return AppViewRegistry::instance().buildPage(QStringLiteral("NotificationSearchView"),
                                                 AppLocalizations::current().messages(), parent);
}

} // namespace palvik
