// CustomerServicesImpl: the customers area's own dialogs behind CustomerServices, and the
// registration of its views by name.
#pragma once

#include "features/customers/customer_services.h"

namespace palvik {

class CustomerServicesImpl : public CustomerServices {
public:
    QCoro::Task<std::optional<Customer>> onOpenSelectCustomerDialog(QWidget *from,
                                                                   QList<CustomerTypeENUM> customerTypes = {}) override;
    QCoro::Task<> openCustomerSearchDialog(QWidget *from, CustomerSearchDialogArgs args) override;
    QCoro::Task<std::optional<CustomerContact>> onSelectCompanyCustomerContact(QWidget *from, Customer customer) override;
    QCoro::Task<std::optional<CustomerContact>>
    openSelectCustomerContactDialog(QWidget *from, QString cancelLabel, Customer customer,
                                    bool createNewSendTwoInvoiceExtensionActivationInitial = false) override;
    QCoro::Task<std::optional<CustomerContact>> onAddTwoInvoiceToContact(QWidget *from, CustomerContact contact,
                                                                        Customer customer) override;

    QCoro::Task<std::optional<Customer>> openCustomerEditDialog(QWidget *from, CustomerEditDialogOptions options) override;
    QCoro::Task<std::optional<CustomerInfoDialogResult>> openCustomerInfoDialog(QWidget *from, QString customerUid,
                                                                                bool updatesOpenSale = true) override;
    QCoro::Task<std::optional<Customer>> openCustomerUpdateDialog(QWidget *from, AddressFormData address,
                                                                 Customer customer) override;
    QCoro::Task<std::optional<AddressFormData>> openAddressFormDialog(QWidget *from, AddressFormData data,
                                                                     QString title = {}, bool readOnly = false) override;
    QCoro::Task<std::optional<SelectCustomerAddressResult>>
    openSelectCustomerAddressDialog(QWidget *from, QList<CustomerAddress> addresses, QString noAddressesText,
                                    bool showClear = false, bool showSearchForCustomer = false) override;
};

// "CustomersPage" and "CustomerSearchDialog" (args "title", "initialSearchText"); once at start.
// Also "CustomerEditDialog" (args "prefill", "countryCode"), "AddressFormDialog" (args "title",
// "readOnly"), "SelectCustomerAddressDialog" (arg "noAddressesText") and
// "CustomerAddressFormDialog" (args "customerUid", "invoiceAddress"), and "CustomerInfoDialog"
// (args "customerUid", "allowEdit"), and "CustomerContactSearchDialog".
void registerCustomerViews();

} // namespace palvik
