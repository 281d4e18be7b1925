// The contact search dialog.
#include "features/customers/contacts/customer_contact_search_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/dialog/global_dialog.h"
#include "features/customers/contacts/customer_contact_search_view.h"
#include "l10n/app_localizations.h"

namespace palvik {

QCoro::Task<std::optional<CustomerContactAction>>
CustomerContactSearchDialog::open(QWidget *from, std::optional<Customer> customer,
                                  bool createNewSendTwoInvoiceExtensionActivationInitial) {
    AppScope *scope = from ? AppScope::of(from) : nullptr;
    if (!scope) co_return std::nullopt;
    CustomerContactSearchViewArgs view;
    view.customer = std::move(customer);
    view.createNewSendTwoInvoiceExtensionActivationInitial = createNewSendTwoInvoiceExtensionActivationInitial;
    view.scope = scope;
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().selectCustomerContact();
    frame.fullWidth = true;
    frame.expanded = true;
    frame.builder = [view = std::move(view)](QSize) -> QWidget * { return new CustomerContactSearchView(nullptr, view); };
    auto *dialog = new GlobalDialog(std::move(frame));
    dialog->setObjectName(QString::fromLatin1(routeName));
    co_return co_await GlobalDialog::open<CustomerContactAction>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
