// The notifications area's services and its views by name.
#include "features/notifications/notification_services_impl.h"

#include "app/app_view_registry.h"
#include "features/notifications/create_sms/create_sms_notification_dialog.h"
#include "features/notifications/notification_search/notification_search_view.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {

std::optional<QString> textArg(const QVariantMap &args, const char *key) {
    const QVariant value = args.value(QString::fromLatin1(key));
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toString();
}

CreateSmsNotificationArgs smsArgs(const QVariantMap &args) {
    CreateSmsNotificationArgs sms;
    sms.allowMultipleRecipients = args.value(QStringLiteral("allowMultipleRecipients")).toBool();
    sms.customerUid = textArg(args, "customerUid");
    sms.initialMessage = textArg(args, "initialMessage");
    sms.orderUid = textArg(args, "orderUid");
    sms.purchaseOrderUid = textArg(args, "purchaseOrderUid");
    sms.receivementUid = textArg(args, "receivementUid");
    sms.recipientMobileNumber = textArg(args, "recipientMobileNumber");
    sms.recipientName = textArg(args, "recipientName");
    return sms;
}

// An unknown preset or a missing uid opens nothing: a list without its fixed criterion would
// show other notifications than the caller's.
QCoro::Task<> openSearchByName(QWidget *from, QVariantMap args) {
    const AppLocalizations &t = AppLocalizations::current();
    const QString preset = args.value(QStringLiteral("filter"), QStringLiteral("general")).toString();
    const QString title = textArg(args, "title").value_or(QString());
    if (preset == QLatin1String("general")) {
        co_await openNotificationSearchDialog(from, title.isEmpty() ? t.messages() : title,
                                              NotificationSearchFilter::general());
    } else if (preset == QLatin1String("order")) {
        const QString uid = textArg(args, "orderUid").value_or(QString());
        if (uid.isEmpty()) co_return;
        co_await openNotificationSearchDialog(from, title, NotificationSearchFilter::order(uid));
    } else if (preset == QLatin1String("purchaseOrder")) {
        const QString uid = textArg(args, "purchaseOrderUid").value_or(QString());
        if (uid.isEmpty()) co_return;
        co_await openNotificationSearchDialog(from, title, NotificationSearchFilter::purchaseOrder(uid));
    }
}

} // namespace

NotificationServicesImpl::~NotificationServicesImpl() {
    if (NotificationServices::current() == this) NotificationServices::install(nullptr);
}

QCoro::Task<bool> NotificationServicesImpl::openCreateSmsNotificationDialog(QWidget *from,
                                                                            CreateSmsNotificationArgs args) {
    const std::optional<bool> sent = co_await CreateSmsNotificationDialog::open(from, std::move(args));
    co_return sent.value_or(false);
}

QWidget *NotificationServicesImpl::createCustomerNotificationSearchView(QWidget *parent, const Customer &customer,
                                                                        FocusNode *searchFocusNode,
                                                                        std::function<void()> onArrowLeft) {
    NotificationSearchViewArgs view;
    view.filter = NotificationSearchFilter::individualCustomer(customer);
    // The customer is fixed: no filter button.
    view.margin = QMargins(20, 20, 20, 20);
    view.searchFocusNode = searchFocusNode;
    view.onSearchArrowLeft = std::move(onArrowLeft);
    return new NotificationSearchView(parent, std::move(view));
}

void registerNotificationViews() {
    AppViewRegistry &registry = AppViewRegistry::instance();
    registry.registerDialog(CreateSmsNotificationDialog::routeName(), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
        co_await CreateSmsNotificationDialog::open(from, smsArgs(args));
    });
    registry.registerDialog(QStringLiteral("NotificationSearchDialog"), openSearchByName);
}

} // namespace palvik
