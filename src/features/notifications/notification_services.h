// NotificationServices: what the other areas use of the notifications area's dialogs. The
// notifications area installs its own; until then the defaults open their placeholder dialogs.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class FocusNode;
struct Customer;

// One recipient preset, or several allowed and none preset.
struct CreateSmsNotificationArgs {
    bool allowMultipleRecipients = false;
    std::optional<QString> customerUid;
    std::optional<QString> initialMessage;
    std::optional<QString> orderUid;
    std::optional<QString> purchaseOrderUid;
    std::optional<QString> receivementUid;
    std::optional<QString> recipientMobileNumber;
    std::optional<QString> recipientName;
};

class NotificationServices {
public:
    virtual ~NotificationServices() = default;

    // True when a message was sent.
    virtual QCoro::Task<bool> openCreateSmsNotificationDialog(QWidget *from, CreateSmsNotificationArgs args);
    // The customer's notifications, embedded in the customer's messages tab; the search field
    // takes the given node, Left at its start runs onArrowLeft.
    virtual QWidget *createCustomerNotificationSearchView(QWidget *parent, const Customer &customer,
                                                          FocusNode *searchFocusNode, std::function<void()> onArrowLeft);

    // The installed services, else the defaults. The caller keeps ownership.
    static NotificationServices *current();
    static void install(NotificationServices *services);
};

} // namespace palvik
