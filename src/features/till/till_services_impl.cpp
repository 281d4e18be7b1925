// The till's services.
#include "features/till/till_services_impl.h"

#include "app/app_view_registry.h"
#include "features/giftcard/giftcard_dialog.h"
#include "features/printer/print_action_functions.h"
#include "features/till/open_till/open_till_dialog.h"
#include "features/till/till_status_dialog.h"

namespace palvik {

QCoro::Task<std::optional<bool>> TillServicesImpl::openTillDialog(QWidget *from) {
    co_return co_await OpenTillDialog::open(from);
}

QCoro::Task<std::optional<QString>> TillServicesImpl::onSelectPrinterForAction(QWidget *from,
                                                                              AvailablePrintActionENUM action,
                                                                              std::optional<PrinterTypeENUM> type) {
    co_return co_await palvik::onSelectPrinterForAction(from, action, type);
}

QCoro::Task<> TillServicesImpl::openGiftcardDialog(QWidget *from, GiftcardDialogMode mode,
                                                   QList<GiftcardMetaData> initialCardsMetaData) {
    co_await GiftcardDialog::open(from, mode, std::move(initialCardsMetaData));
}

void registerTillViews() {
    AppViewRegistry::instance().registerDialog(QStringLiteral("OpenTillDialog"),
                                               [](QWidget *from, QVariantMap) -> QCoro::Task<> {
        co_await OpenTillDialog::open(from);
    });
    AppViewRegistry::instance().registerDialog(QStringLiteral("TillStatusDialog"),
                                               [](QWidget *from, QVariantMap) -> QCoro::Task<> {
        co_await TillStatusDialog::open(from);
    });
    AppViewRegistry::instance().registerDialog(GiftcardDialog::routeName(), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
        const int mode = args.value(QStringLiteral("mode"), int(GiftcardDialogMode::unknown)).toInt();
        const bool known = mode >= int(GiftcardDialogMode::unknown) && mode <= int(GiftcardDialogMode::storeCredit);
        co_await GiftcardDialog::open(from, known ? GiftcardDialogMode(mode) : GiftcardDialogMode::unknown);
    });
}

} // namespace palvik
