// GlobalOrderCustomerSectionWidget: an order's customer (registered or guest) with copyable name,
// telephone, e-mail and address and the customer note; OrderGuestCustomerChip marks a guest.
#pragma once

#include "core/ui/global_chip_widget.h"
#include "data/models/order/order_address.h"
#include "data/models/order/order_customer_contact.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace palvik {

// Opens the customer behind the section's name: the customers screens install it at start-up.
class OrderCustomerOpener {
public:
    virtual ~OrderCustomerOpener() = default;
    // The guest's address form, read-only, titled with the name.
    virtual void openGuestAddress(QWidget *from, const OrderAddress &address, const QString &title) = 0;
    virtual void openCustomerInfo(QWidget *from, const QString &customerUid) = 0;

    // The installed opener, or nullptr; the caller keeps ownership.
    static OrderCustomerOpener *current();
    static void install(OrderCustomerOpener *opener);
};

class OrderGuestCustomerChip : public GlobalChipWidget {
    Q_OBJECT
public:
    explicit OrderGuestCustomerChip(bool dense = false, QWidget *parent = nullptr);
};

class GlobalOrderCustomerSectionWidget : public QWidget {
    Q_OBJECT
public:
    GlobalOrderCustomerSectionWidget(const QString &customerUid, const OrderAddress &address,
                                     const OrderCustomerContact &contact,
                                     const std::optional<QString> &customerNote = {},
                                     std::function<void()> onAddCustomer = {}, QWidget *parent = nullptr);

    // "Name - Contact" when the contact has a display name.
    static QString nameOf(const OrderAddress &address, const OrderCustomerContact &contact);
    // The contact's mobile only when the contact also has a display name.
    static QString mobileOf(const OrderAddress &address, const OrderCustomerContact &contact);

    // Null when not shown.
    OrderGuestCustomerChip *guestChip() const { return guestChip_; }
    QWidget *openButton() const { return openButton_; }
    // The texts of the content, top to bottom.
    QStringList texts() const;

private:
    OrderGuestCustomerChip *guestChip_ = nullptr;
    QWidget *content_ = nullptr;
    QWidget *openButton_ = nullptr;
};

} // namespace palvik
