// TillServices: what the other areas (payment first) use of the till's dialogs, the printer
// choice and the gift-card balance dialog. The till's own are installed when they are built;
// until then the defaults open their placeholder dialogs.
#pragma once

#include "data/models/enums/screens_enums.h"
#include "data/models/enums/tenant_enums.h"
#include "data/models/giftcard/giftcard_meta_data.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// Which cards the balance dialog looks up.
enum class GiftcardDialogMode { unknown, giftcard, storeCredit };

class TillServices {
public:
    virtual ~TillServices() = default;

    // Opens the till (counting first where the till has a cash drawer); true once it is open,
    // none otherwise.
    virtual QCoro::Task<std::optional<bool>> openTillDialog(QWidget *from);
    // The printer to print on for the action: none without one, the only one, or the user's
    // choice among several (none when dismissed).
    virtual QCoro::Task<std::optional<QString>> onSelectPrinterForAction(QWidget *from, AvailablePrintActionENUM action,
                                                                         std::optional<PrinterTypeENUM> type = std::nullopt);
    // The balance of gift cards or store credit, the given cards filled in; ends when it closed.
    virtual QCoro::Task<> openGiftcardDialog(QWidget *from, GiftcardDialogMode mode,
                                             QList<GiftcardMetaData> initialCardsMetaData);

    // The installed services, else the defaults. The caller keeps ownership.
    static TillServices *current();
    static void install(TillServices *services);
};

} // namespace palvik
