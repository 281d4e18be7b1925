// The installed till services and the placeholders of the till's dialogs.
#include "features/till/till_services.h"

#include "app/app_view_registry.h"
#include "features/printer/print_action_functions.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {
TillServices *installed = nullptr;
}

TillServices *TillServices::current() {
    static TillServices defaults;
    return installed ? installed : &defaults;
}

void TillServices::install(TillServices *services) { installed = services; }

QCoro::Task<std::optional<bool>> TillServices::openTillDialog(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OpenTillDialog"),
                                                    AppLocalizations::current().openTill());
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> TillServices::onSelectPrinterForAction(QWidget *from, AvailablePrintActionENUM action,
                                                                          std::optional<PrinterTypeENUM> type) {
    return palvik::onSelectPrinterForAction(from, action, type);
}

QCoro::Task<> TillServices::openGiftcardDialog(QWidget *from, GiftcardDialogMode mode, QList<GiftcardMetaData> cards) {
    QVariantMap args;
    args.insert(QStringLiteral("mode"), int(mode));
    args.insert(QStringLiteral("cards"), int(cards.size()));
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("GiftcardDialog"),
                                                    AppLocalizations::current().giftcard(), std::move(args));
}

} // namespace palvik
