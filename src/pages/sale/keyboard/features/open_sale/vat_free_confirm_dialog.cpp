// The VAT-free question of the keyboard sale.
#include "pages/sale/keyboard/features/open_sale/vat_free_confirm_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "features/sale/sale_cubit.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

QCoro::Task<> VatFreeConfirmDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    auto dialog = std::make_shared<QPointer<GlobalConfirmDialog>>();
    const auto close = [dialog](bool answer) {
        if (*dialog && (*dialog)->route()) (*dialog)->route()->pop(answer);
    };
    GlobalConfirmDialogArgs args;
    args.type = GlobalConfirmDialogType::yesNo;
    args.bodyText = AppLocalizations::current().changeOrderToVatFreeConfirmDialogText();
    args.onConfirm = [sale, close] {
        // Only the next order: the mark cannot change once an order is open.
        if (sale && !sale->state().hasOpenOrder() && !sale->state().createNextAsVatFree)
            sale->onCreateNextVatFreeToggled();
        close(true);
    };
    args.onCancel = [close] { close(false); };
    *dialog = new GlobalConfirmDialog(std::move(args));
    Route *route = GlobalDialog::push(from, *dialog, QString::fromLatin1(routeName));
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

void VatFreeConfirmDialog::registerView() {
    AppViewRegistry::instance().registerDialog(QString::fromLatin1(routeName),
                                               [](QWidget *from, QVariantMap) -> QCoro::Task<> {
        co_await VatFreeConfirmDialog::open(from);
    });
}

} // namespace palvik
