// The installed customer services and the placeholders of the customers area's dialogs.
#include "features/customers/customer_services.h"

#include "app/app_view_registry.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {
CustomerServices *installed = nullptr;
}

CustomerServices *CustomerServices::current() {
    static CustomerServices defaults;
    return installed ? installed : &defaults;
}

void CustomerServices::install(CustomerServices *services) { installed = services; }

QCoro::Task<std::optional<Customer>> CustomerServices::onOpenSelectCustomerDialog(QWidget *from,
                                                                                 QList<CustomerTypeENUM>) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("SelectCustomerDialog"),
                                                    AppLocalizations::current().customers());
    co_return std::nullopt;
}

QCoro::Task<std::optional<AddressFormData>> CustomerServices::openAddressFormDialog(QWidget *from, AddressFormData,
                                                                                   QString title, bool) {
    if (title.isEmpty()) title = AppLocalizations::current().deliveryChangeDeliveryAddressButtonLabel();
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("AddressFormDialog"), title);
    co_return std::nullopt;
}

QCoro::Task<std::optional<Customer>> CustomerServices::openCustomerUpdateDialog(QWidget *from, AddressFormData,
                                                                               Customer) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("CustomerUpdateDialog"),
                                                    AppLocalizations::current().customers());
    co_return std::nullopt;
}

QCoro::Task<std::optional<SelectCustomerAddressResult>>
CustomerServices::openSelectCustomerAddressDialog(QWidget *from, QList<CustomerAddress>, QString, bool, bool) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("SelectCustomerAddressDialog"),
                                                    AppLocalizations::current().invoiceAddress());
    co_return std::nullopt;
}

QCoro::Task<std::optional<CustomerContact>> CustomerServices::onSelectCompanyCustomerContact(QWidget *from,
                                                                                            Customer customer) {
    if (!customer.isCompanyOrB2B()) co_return std::nullopt;
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("SelectCompanyCustomerContactDialog"),
                                                    AppLocalizations::current().customerContact());
    co_return std::nullopt;
}

QCoro::Task<std::optional<CustomerContact>>
CustomerServices::openSelectCustomerContactDialog(QWidget *from, QString, Customer, bool) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("SelectCustomerContactDialog"),
                                                    AppLocalizations::current().customerContact());
    co_return std::nullopt;
}

QCoro::Task<std::optional<CustomerContact>> CustomerServices::onAddTwoInvoiceToContact(QWidget *from,
                                                                                      CustomerContact, Customer) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("AddTwoInvoiceToContactDialog"),
                                                    AppLocalizations::current().customerContact());
    co_return std::nullopt;
}

QCoro::Task<> CustomerServices::openCustomerSearchDialog(QWidget *from, CustomerSearchDialogArgs args) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("CustomerSearchDialog"), args.dialogTitle);
}

QCoro::Task<std::optional<Customer>> CustomerServices::openCustomerEditDialog(QWidget *from,
                                                                             CustomerEditDialogOptions) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("CustomerEditDialog"),
                                                    AppLocalizations::current().customers());
    co_return std::nullopt;
}

QCoro::Task<std::optional<CustomerInfoDialogResult>> CustomerServices::openCustomerInfoDialog(QWidget *from, QString,
                                                                                              bool) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("CustomerInfoDialog"),
                                                    AppLocalizations::current().customers());
    co_return std::nullopt;
}

} // namespace palvik
