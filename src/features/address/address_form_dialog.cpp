// The address form dialog.
#include "features/address/address_form_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/dialog/global_dialog.h"
#include "data/repository/repositories.h"
#include "features/address/address_form_widget.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

QCoro::Task<std::optional<AddressFormData>> AddressFormDialog::open(QWidget *from, AddressFormData formData,
                                                                    bool readOnly, std::optional<QString> title) {
    AppScope *scope = from ? AppScope::of(from) : nullptr;
    if (!scope) co_return std::nullopt;
    auto form = std::make_shared<QPointer<AddressFormWidget>>();
    AddressFormWidgetArgs args;
    args.formData = std::move(formData);
    args.readOnly = readOnly;
    args.onSubmitted = [form](const AddressFormData &edited) {
        Route *route = *form ? Route::of(form->data()) : nullptr;
        if (route && route->isPending()) route->pop(edited);
    };
    auto *widget = new AddressFormWidget(scope->repositories().countryRepository(), std::move(args));
    *form = widget;
    GlobalDialogArgs frame;
    frame.title = title && !title->isEmpty() ? *title : AppLocalizations::current().address();
    frame.width = dialogWidth;
    frame.child = widget;
    auto *dialog = new GlobalDialog(std::move(frame));
    dialog->setObjectName(QString::fromLatin1(routeName));
    co_return co_await GlobalDialog::open<AddressFormData>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
