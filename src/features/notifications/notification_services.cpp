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

namespace {
void insertIfSet(QVariantMap &map, const char *key, const std::optional<QString> &value) {
    if (value) map.insert(QString::fromLatin1(key), *value);
}
} // namespace

QCoro::Task<bool> NotificationServices::openCreateSmsNotificationDialog(QWidget *from, CreateSmsNotificationArgs args) {
    // The placeholder is given what the dialog would be prefilled with.
    QVariantMap map;
    insertIfSet(map, "recipientMobileNumber", args.recipientMobileNumber);
    insertIfSet(map, "recipientName", args.recipientName);
    insertIfSet(map, "orderUid", args.orderUid);
    insertIfSet(map, "customerUid", args.customerUid);
    insertIfSet(map, "initialMessage", args.initialMessage);
    insertIfSet(map, "purchaseOrderUid", args.purchaseOrderUid);
    insertIfSet(map, "receivementUid", args.receivementUid);
    map.insert(QStringLiteral("allowMultipleRecipients"), args.allowMultipleRecipients);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("CreateSmsNotificationDialog"),
                                                    AppLocalizations::current().sendSms(), std::move(map));
    co_return false;
}

QWidget *NotificationServices::createCustomerNotificationSearchView(QWidget *parent, const Customer &, FocusNode *,
                                                                  std::function<void()>) {
    return AppViewRegistry::instance().buildPage(QStringLiteral("NotificationSearchView"),
                                                 AppLocalizations::current().messages(), parent);
}

} // namespace palvik
