// The sale's customer actions: a scanned customer card, adding a customer from the search or as
// a guest, the order customer dialog, removing the customer, and the checks before payment that
// ask for a customer or the customer's consent.
#pragma once

#include "data/models/customer/customer.h"
#include "data/models/enums/customers_enums.h"
#include "data/models/order/order.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// Any text whose trimmed form starts with "cust#", in any case.
bool isCustomerCardText(const QString &text);

// True when the text was a customer card and has been dealt with (banners included); the caller
// then clears its field and searches nothing.
QCoro::Task<bool> onHandleCustomerScan(QWidget *from, QString text);
// The customer search; the customer added or created there goes onto the sale, then the
// contact and delivery address questions follow.
QCoro::Task<> onAddCustomer(QWidget *from);
// A company's contact, then the customer's address for the sale's deliveries.
QCoro::Task<> onAddCustomerPostCheck(QWidget *from, Customer customer);
// The address form for a guest customer on the order.
QCoro::Task<> onAddGuestCustomer(QWidget *from);
// The guest's options, or the order customer dialog for a registered customer.
QCoro::Task<> onOpenOrderCustomerDialog(QWidget *from);
// Asks first when the order has a completed pre-payment or a receipt.
QCoro::Task<> onRemoveCustomer(QWidget *from);
// True when the order may go on: no central-warehouse line, a registered customer, or one added
// now.
QCoro::Task<bool> onCheckCustomerRequiredForCentralWarehouse(QWidget *from);
// The consent dialog; false when it closed without every consent.
QCoro::Task<bool> onRequestCustomerConsent(QWidget *from, Order order);
// Asks to add the customer (information) the items require; the open order's items when none
// are given. None when nothing was asked or it was declined.
QCoro::Task<std::optional<CustomerMissingDialogResultENUM>>
openCustomerRequirementsMissingInfoDialog(QWidget *from, std::optional<QList<OrderItem>> items,
                                          bool prePayment = false);

} // namespace palvik
