// CustomerServices: what the other areas (payment first) use of the customers area's dialogs.
// The customers area installs its own; until then the defaults open their placeholder dialogs
// and answer none.
#pragma once

#include "features/address/address_form_data.h"
#include "data/models/customer/customer.h"
#include "data/models/customer/customer_contact.h"

#include <QList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class GlobalShortcutHintTextWidget;

// The customer search dialog: the outcome reaches the caller only through the callbacks.
struct CustomerSearchDialogArgs {
    QString dialogTitle;
    std::optional<QList<CustomerTypeENUM>> customerTypes;
    QList<QString> excludedCustomerUids;
    std::optional<QString> initialSearchText;
    std::function<QList<GlobalShortcutHintTextWidget *>()> itemShortcutHints;
    std::function<void(Customer customer)> onAddActionPressed;
    std::function<void(QWidget *context, Customer customer)> onCustomerCreated;
    bool updatesOpenSale = true;
};

// What the customer edit dialog starts from.
struct CustomerEditDialogOptions {
    // A stored customer to edit, or an external hit to store.
    std::optional<Customer> customer;
    // A search text to start a new customer from.
    std::optional<QString> prefill;
    std::optional<Customer> parentCustomer;
    std::optional<QString> submitButtonText;
    bool updatesOpenSale = true;
    // An order's address (a guest's) to start a new customer from.
    std::optional<AddressFormData> address;
};

struct CustomerInfoDialogResult {
    bool changed = false;
    std::optional<Customer> customer;
    bool hasChangedServiceOrder = false;
};

// What the stored-address choice answered: one of the addresses, enter one by hand, clear, or
// search for a customer instead.
struct SelectCustomerAddressResult {
    enum class Kind { address, enterAddress, removeAddress, searchForCustomer };
    Kind kind = Kind::address;
    std::optional<CustomerAddress> address;
};

class CustomerServices {
public:
    virtual ~CustomerServices() = default;

    // The customer search, limited to the given types (all when empty).
    virtual QCoro::Task<std::optional<Customer>> onOpenSelectCustomerDialog(QWidget *from,
                                                                           QList<CustomerTypeENUM> customerTypes = {});
    // Completes when the dialog closes.
    virtual QCoro::Task<> openCustomerSearchDialog(QWidget *from, CustomerSearchDialogArgs args);
    // One contact of a company or business customer (may be skipped); none for other customers.
    virtual QCoro::Task<std::optional<CustomerContact>> onSelectCompanyCustomerContact(QWidget *from, Customer customer);

    // One contact of the customer, or none; cancelLabel names the button that closes it without
    // one. createNewSendTwoInvoiceExtensionActivationInitial: a new contact starts with the TWO
    // invoice service switched on.
    virtual QCoro::Task<std::optional<CustomerContact>>
    openSelectCustomerContactDialog(QWidget *from, QString cancelLabel, Customer customer,
                                    bool createNewSendTwoInvoiceExtensionActivationInitial = false);
    // Activates the TWO invoice service for the contact; the contact as stored, or none.
    virtual QCoro::Task<std::optional<CustomerContact>> onAddTwoInvoiceToContact(QWidget *from,
                                                                                CustomerContact contact,
                                                                                Customer customer);

    // The stored customer, or none when closed without saving.
    virtual QCoro::Task<std::optional<Customer>> openCustomerEditDialog(QWidget *from, CustomerEditDialogOptions options);
    // None when closed before the customer was shown.
    virtual QCoro::Task<std::optional<CustomerInfoDialogResult>> openCustomerInfoDialog(QWidget *from,
                                                                                        QString customerUid,
                                                                                        bool updatesOpenSale = true);

    // The address form filled with data; the edited form, or none when cancelled.
    virtual QCoro::Task<std::optional<AddressFormData>> openAddressFormDialog(QWidget *from, AddressFormData data,
                                                                             QString title = {},
                                                                             bool readOnly = false);
    // Saves the customer with the address's fields over its own; the updated customer, or none
    // when cancelled.
    virtual QCoro::Task<std::optional<Customer>> openCustomerUpdateDialog(QWidget *from, AddressFormData address,
                                                                         Customer customer);
    // One of the given addresses; showClear offers to clear the address, showSearchForCustomer
    // to search for a customer instead.
    virtual QCoro::Task<std::optional<SelectCustomerAddressResult>>
    openSelectCustomerAddressDialog(QWidget *from, QList<CustomerAddress> addresses, QString noAddressesText,
                                    bool showClear = false, bool showSearchForCustomer = false);

    // The installed services, else the defaults. The caller keeps ownership.
    static CustomerServices *current();
    static void install(CustomerServices *services);
};

} // namespace palvik
