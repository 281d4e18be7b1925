// The customers area's services and its views by name.
#include "features/customers/customer_services_impl.h"

#include "app/app_view_registry.h"
#include "features/customers/search/customer_search_dialogs.h"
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

void registerCustomerViews() {
    CustomersPage::registerView();
    AppViewRegistry::instance().registerDialog(
        QStringLiteral("CustomerSearchDialog"), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
            CustomerSearchDialogArgs dialog;
            dialog.dialogTitle = args.value(QStringLiteral("title")).toString();
            const QString initial = args.value(QStringLiteral("initialSearchText")).toString();
            if (!initial.isEmpty()) dialog.initialSearchText = initial;
            co_await openCustomerSearchDialog(from, std::move(dialog));
        });
}

} // namespace palvik
