// TillServicesImpl: the till's own dialogs behind the services other areas use.
#pragma once

#include "features/till/till_services.h"

namespace palvik {

class TillServicesImpl final : public TillServices {
public:
    QCoro::Task<std::optional<bool>> openTillDialog(QWidget *from) override;
    QCoro::Task<std::optional<QString>> onSelectPrinterForAction(QWidget *from, AvailablePrintActionENUM action,
                                                                 std::optional<PrinterTypeENUM> type) override;
    QCoro::Task<> openGiftcardDialog(QWidget *from, GiftcardDialogMode mode,
                                     QList<GiftcardMetaData> initialCardsMetaData) override;
};

// The till's dialogs by name (AppViewRegistry); once at start. "GiftcardDialog" takes {"mode"}
// (a GiftcardDialogMode as a number) and no cards.
void registerTillViews();

} // namespace palvik
