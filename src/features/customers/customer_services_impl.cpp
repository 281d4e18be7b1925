// The customers area's services and its views by name.
#include "features/customers/customer_services_impl.h"

#include "app/app_view_registry.h"
#include "features/address/address_form_dialog.h"
#include "features/address/select_customer_address_dialog.h"
#include "features/customers/address/customer_address_form_dialog.h"
#include "features/customers/contacts/customer_contact_search_dialog.h"
#include "features/customers/contacts/select_customer_contact_dialog.h"
#include "features/customers/contacts/two_invoice_extension_activation_dialog.h"
#include "features/customers/customer_info_dialog/customer_info_dialog.h"
#include "features/customers/edit/customer_edit_dialog.h"
#include "features/customers/edit/customer_update_dialog.h"
#include "features/customers/search/customer_search_dialogs.h"
#include "pages/customers/customer_groups_page.h"
#include "pages/customers/customers_page.h"

namespace palvik {

QCoro::Task<std::optional<Customer>> CustomerServicesImpl::onOpenSelectCustomerDialog(
    QWidget *from, QList<CustomerTypeENUM> customerTypes) {
    SelectCustomerDialogArgs args;
    if (!customerTypes.isEmpty()) args.customerTypes = customerTypes;
    co_return co_await palvik::onOpenSelectCustomerDialog(from, std::move(args));
}

QCoro::Task<> CustomerServicesImpl::openCustomerSearchDialog(QWidget *from, CustomerSearchDialogArgs args) {
    co_await palvik::openCustomerSearchDialog(from, std::move(args));
}

QCoro::Task<std::optional<CustomerContact>> CustomerServicesImpl::onSelectCompanyCustomerContact(QWidget *from,
                                                                                          Customer customer) {
    return palvik::onSelectCompanyCustomerContact(from, std::move(customer));
}

QCoro::Task<std::optional<CustomerContact>>
CustomerServicesImpl::openSelectCustomerContactDialog(QWidget *from, QString cancelLabel, Customer customer,
                                                      bool createNewSendTwoInvoiceExtensionActivationInitial) {
    return SelectCustomerContactDialog::open(from, std::move(cancelLabel), std::move(customer),
                                             createNewSendTwoInvoiceExtensionActivationInitial);
}

QCoro::Task<std::optional<CustomerContact>> CustomerServicesImpl::onAddTwoInvoiceToContact(QWidget *from,
                                                                                    CustomerContact contact,
                                                                                    Customer customer) {
    return palvik::onAddTwoInvoiceToContact(from, std::move(contact), std::move(customer));
}

QCoro::Task<std::optional<Customer>> CustomerServicesImpl::openCustomerEditDialog(QWidget *from,
                                                                                 CustomerEditDialogOptions options) {
    return CustomerEditDialog::open(from, std::move(options));
}

QCoro::Task<std::optional<CustomerInfoDialogResult>>
CustomerServicesImpl::openCustomerInfoDialog(QWidget *from, QString customerUid, bool updatesOpenSale) {
    return CustomerInfoDialog::open(from, std::move(customerUid), true, updatesOpenSale);
}

QCoro::Task<std::optional<Customer>> CustomerServicesImpl::openCustomerUpdateDialog(QWidget *from,
                                                                                   AddressFormData address,
                                                                                   Customer customer) {
    return CustomerUpdateDialog::open(from, std::move(address), std::move(customer));
}

QCoro::Task<std::optional<AddressFormData>> CustomerServicesImpl::openAddressFormDialog(QWidget *from,
                                                                                       AddressFormData data,
                                                                                       QString title, bool readOnly) {
    std::optional<QString> heading;
    if (!title.isEmpty()) heading = std::move(title);
    return AddressFormDialog::open(from, std::move(data), readOnly, std::move(heading));
}

QCoro::Task<std::optional<SelectCustomerAddressResult>>
CustomerServicesImpl::openSelectCustomerAddressDialog(QWidget *from, QList<CustomerAddress> addresses,
                                                      QString noAddressesText, bool showClear,
                                                      bool showSearchForCustomer) {
    SelectCustomerAddressDialogArgs args;
    args.addresses = std::move(addresses);
    if (!noAddressesText.isEmpty()) args.noAddressesText = std::move(noAddressesText);
    args.showClear = showClear;
    args.showSearchForCustomer = showSearchForCustomer;
    return SelectCustomerAddressDialog::open(from, std::move(args));
}

void registerCustomerViews() {
    CustomersPage::registerView();
    CustomerGroupsPage::registerView();
    AppViewRegistry::instance().registerDialog(
        QStringLiteral("CustomerSearchDialog"), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
            CustomerSearchDialogArgs dialog;
            dialog.dialogTitle = args.value(QStringLiteral("title")).toString();
            const QString initial = args.value(QStringLiteral("initialSearchText")).toString();
            if (!initial.isEmpty()) dialog.initialSearchText = initial;
            co_await openCustomerSearchDialog(from, std::move(dialog));
        });
    AppViewRegistry &registry = AppViewRegistry::instance();
    registry.registerDialog(QString::fromLatin1(CustomerEditDialog::routeName),
                            [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
                                CustomerEditDialogOptions options;
                                const QString prefill = args.value(QStringLiteral("prefill")).toString();
                                if (!prefill.isEmpty()) options.prefill = prefill;
                                const QString country = args.value(QStringLiteral("countryCode")).toString();
                                if (!country.isEmpty()) options.countryCode = country;
                                co_await CustomerEditDialog::open(from, std::move(options));
                            });
    registry.registerDialog(QString::fromLatin1(AddressFormDialog::routeName),
                            [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
                                const QString title = args.value(QStringLiteral("title")).toString();
                                std::optional<QString> heading;
                                if (!title.isEmpty()) heading = title;
                                AddressFormData empty = AddressFormData::empty();
                                co_await AddressFormDialog::open(from, std::move(empty),
                                                                 args.value(QStringLiteral("readOnly")).toBool(),
                                                                 std::move(heading));
                            });
    registry.registerDialog(QString::fromLatin1(SelectCustomerAddressDialog::routeName),
                            [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
                                SelectCustomerAddressDialogArgs dialog;
                                const QString text = args.value(QStringLiteral("noAddressesText")).toString();
                                if (!text.isEmpty()) dialog.noAddressesText = text;
                                co_await SelectCustomerAddressDialog::open(from, std::move(dialog));
                            });
    registry.registerDialog(QString::fromLatin1(CustomerAddressFormDialog::routeName),
                            [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
                                const CustomerAddressTypeENUM type = args.value(QStringLiteral("invoiceAddress")).toBool()
                                                                         ? CustomerAddressTypeENUM::invoiceAddress
                                                                         : CustomerAddressTypeENUM::deliveryAddress;
                                co_await CustomerAddressFormDialog::openCreate(
                                    from, args.value(QStringLiteral("customerUid")).toString(), std::nullopt, false, type);
                            });
    registry.registerDialog(QString::fromLatin1(CustomerContactSearchDialog::routeName),
                            [](QWidget *from, QVariantMap) -> QCoro::Task<> {
                                co_await CustomerContactSearchDialog::open(from, std::nullopt);
                            });
    registry.registerDialog(QString::fromLatin1(CustomerInfoDialog::routeName),
                            [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
                                const bool allowEdit = args.value(QStringLiteral("allowEdit"), true).toBool();
                                co_await CustomerInfoDialog::open(from, args.value(QStringLiteral("customerUid")).toString(),
                                                                  allowEdit);
                            });
}

} // namespace palvik
