// The installed till services and the placeholders of the till's dialogs.
#include "features/till/till_services.h"

#include "app/app_view_registry.h"
#include "app/device_manager.h"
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

QCoro::Task<std::optional<QString>> TillServices::onSelectPrinterForAction(QWidget *from,
                                                                          AvailablePrintActionENUM action) {
    QList<BasicPrinter> printers;
    try {
        for (const BasicPrinter &p : DeviceManager::instance().deviceInfo().printers)
            if (p.supports(action)) printers << p;
    } catch (...) {
    }
    if (printers.isEmpty()) co_return std::nullopt;
    if (printers.size() == 1) co_return printers.first().printerUid;
    // The choice is the till's own dialog; its placeholder chooses nothing.
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("SelectPrinterDialog"),
                                                    AppLocalizations::current().print());
    co_return std::nullopt;
}

QCoro::Task<> TillServices::openGiftcardDialog(QWidget *from, GiftcardDialogMode mode, QList<GiftcardMetaData> cards) {
    QVariantMap args;
    args.insert(QStringLiteral("mode"), int(mode));
    args.insert(QStringLiteral("cards"), int(cards.size()));
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("GiftcardDialog"),
                                                    AppLocalizations::current().giftcard(), std::move(args));
}

} // namespace palvik
