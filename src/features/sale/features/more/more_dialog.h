// MoreDialog: the sale page's tile menu of store functions that belong to no one order (the
// sold-not-delivered search, the balance check, the unlinked payment and the quick reports).
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalWrapItem;

// Which tiles the dialog shows, read from the device when it is built.
struct MoreDialogSwitches {
    bool giftcard = false;
    bool storeCredit = false;
    bool unlinkedPayments = false;
};

// The balance tile's title; empty when neither kind is there.
QString moreDialogBalanceTitle(bool giftcard, bool storeCredit);

class MoreDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "MoreDialog";

    MoreDialog(MoreDialogSwitches switches, bool focusFirst, QWidget *parent = nullptr);

    // Completes when the dialog closed.
    static QCoro::Task<> open(QWidget *from, bool focusFirst = false);

    // In rows, left to right.
    const QList<GlobalWrapItem *> &tiles() const { return tiles_; }

private:
    // Runs a tile's action, then closes the dialog if it is still open.
    QCoro::Task<> runTile(std::function<QCoro::Task<>(QWidget *from)> action);

    QList<GlobalWrapItem *> tiles_;
};

} // namespace palvik
