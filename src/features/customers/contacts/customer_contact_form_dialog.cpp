// The contact form dialog.
#include "features/customers/contacts/customer_contact_form_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "core/ui/dialog/global_dialog.h"
#include "data/repository/repositories.h"
#include "features/customers/contacts/customer_contact_form_cubit.h"
#include "features/customers/contacts/customer_contact_form_widget.h"
#include "l10n/app_localizations.h"

namespace palvik {

QCoro::Task<std::optional<CustomerContactAction>>
CustomerContactFormDialog::open(QWidget *from, std::optional<QString> customerUid,
                                std::optional<CustomerContact> customerContact,
                                std::optional<CustomerContactWithCustomers> customerContactWithCustomers) {
    AppScope *scope = from ? AppScope::of(from) : nullptr;
    if (!scope) co_return std::nullopt;
    CustomerContactFormData data = customerContactWithCustomers
                                       ? CustomerContactFormData::fromCustomerContactWithCustomers(*customerContactWithCustomers)
                                   : customerContact ? CustomerContactFormData::fromCustomerContact(*customerContact)
                                                     : CustomerContactFormData::empty();
    const Tenant tenant = scope->deviceManager().deviceInfo().tenantInfo;
    const bool isNew = !data.hasUid();
    auto *cubit = new CustomerContactFormCubit(scope->repositories().customerContactRepository(), std::move(data),
                                               std::move(customerUid), tenant.settings.customerContactsEmailDuplicateCheck);
    auto *form = new CustomerContactFormWidget(cubit, tenant.settings.requiredFieldsForContact(), tenant.countryCode);
    const AppLocalizations &t = AppLocalizations::current();
    GlobalDialogArgs frame;
    frame.title = isNew ? t.createContact() : t.editContact();
    frame.child = form;
    auto *dialog = new GlobalDialog(std::move(frame));
    dialog->setObjectName(QString::fromLatin1(routeName));
    cubit->setParent(dialog);
    QObject::connect(dialog, &QObject::destroyed, cubit, [cubit] { cubit->close(); });
    co_return co_await GlobalDialog::open<CustomerContactAction>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
