// The customers page.
#include "pages/customers/customers_page.h"

#include "app/app_view_registry.h"
#include "features/customers/search/customer_search_view.h"

namespace palvik {

namespace {

CustomerSearchView *pageView(QWidget *parent) {
    CustomerSearchViewArgs args;
    args.allowExternalSearch = true;
    args.autofocus = true;
    args.showActions = true;
    return new CustomerSearchView(parent, std::move(args));
}

} // namespace

CustomersPage::CustomersPage(QWidget *parent) : AppPageWidget(pageView(parent), parent) {
    view_ = findChild<CustomerSearchView *>();
}

void CustomersPage::registerView() {
    AppViewRegistry::instance().registerPage(QStringLiteral("CustomersPage"),
                                             [](QWidget *parent) -> QWidget * { return new CustomersPage(parent); });
}

} // namespace palvik
