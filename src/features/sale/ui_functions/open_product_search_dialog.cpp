// The sale's product search for a text and the mistyped-barcode question.
#include "features/sale/ui_functions/open_product_search_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "features/products/product_services.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/add_product_to_order.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

QCoro::Task<std::optional<StoreProductSearchPick>> onOpenProductSearchDialog(QWidget *from, QString text) {
    StoreProductSearchDialogArgs args;
    args.title = AppLocalizations::current().products();
    args.preset = StoreProductSearchPreset::sale;
    args.initialSearchText = std::move(text);
    if (AppScope *scope = AppScope::of(from)) args.storeUid = scope->deviceManager().storeUid();
    co_return co_await ProductServices::get().openStoreProductSearchDialog(from, std::move(args));
}

QCoro::Task<bool> onOpenMistypedEanNumberEnteredConfirmSearchForProductInsteadDialog(QWidget *from, QString text,
                                                                                     QString fieldName) {
    GlobalConfirmDialogOpenArgs ask;
    ask.bodyText =
        AppLocalizations::current().saleMistypedEanSearchProductInsteadDialogPromptText(fieldName.toLower(), text);
    const std::optional<bool> answer =
        co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::yesNo, std::move(ask));
    co_return answer == true;
}

QCoro::Task<bool> onMistypedEanNumberEntered(QWidget *from, QString fieldName, QString text) {
    QPointer<QWidget> screen(from);
    const bool search =
        co_await onOpenMistypedEanNumberEnteredConfirmSearchForProductInsteadDialog(screen, text, fieldName);
    if (!search || !screen) co_return false;
    const std::optional<StoreProductSearchPick> pick = co_await onOpenProductSearchDialog(screen, text);
    if (!pick || !screen) co_return false;
    startUnawaited(onAddProductToOrder(screen, pick->filter, pick->product, 1), screen);
    co_return true;
}

} // namespace palvik
