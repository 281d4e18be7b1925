// The keyboard sale's dialogs opened by name.
#include "pages/sale/keyboard/ui_functions/keyboard_sale_dialogs.h"

#include "app/app_view_registry.h"
#include "l10n/app_localizations.h"

namespace palvik {

QCoro::Task<> onOpenExitModal(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderExitActionsDialog"),
                                                    AppLocalizations::current().complete());
}

QCoro::Task<> openProductGroupBrowserDialog(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("ProductGroupBrowserDialog"),
                                                    AppLocalizations::current().browse());
}

QCoro::Task<> openVatFreeConfirmDialog(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("VatFreeConfirmDialog"),
                                                    AppLocalizations::current().changeToVatFreeSale());
}

} // namespace palvik
