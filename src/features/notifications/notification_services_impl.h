// NotificationServicesImpl: the notifications area's own dialogs and views behind the services
// other areas use.
#pragma once

#include "features/notifications/notification_services.h"

namespace palvik {

class NotificationServicesImpl final : public NotificationServices {
public:
    ~NotificationServicesImpl() override;

    QCoro::Task<bool> openCreateSmsNotificationDialog(QWidget *from, CreateSmsNotificationArgs args) override;
    QWidget *createCustomerNotificationSearchView(QWidget *parent, const Customer &customer,
                                                  FocusNode *searchFocusNode, std::function<void()> onArrowLeft) override;
};

// The SMS dialog and the message history by name (AppViewRegistry); once at start. The search
// takes {"filter": "general" | "order" | "purchaseOrder", "orderUid", "purchaseOrderUid",
// "title"}; the SMS dialog the fields of CreateSmsNotificationArgs by their names.
void registerNotificationViews();

} // namespace palvik
