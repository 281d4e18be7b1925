// StoreTillStatusDialog: the read-only table of every till of the device's store with its
// current cash report, its status and the cash its drawer should hold.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalListItem;
class StoreTillStatusCubit;
struct StoreTillStatusState;

class StoreTillStatusDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr int dialogWidth = 1200;
    static constexpr int maxBodyHeight = 560;

    // Takes the state holder, which lives as long as the dialog.
    explicit StoreTillStatusDialog(StoreTillStatusCubit *cubit, QWidget *parent = nullptr);

    // Ends when the dialog closes.
    static QCoro::Task<> open(QWidget *from);

    StoreTillStatusCubit &cubit() const { return *cubit_; }
    // The table's rows as shown, top first; empty while loading or failed.
    const QList<GlobalListItem *> &rows() const { return rows_; }
    QWidget *content() const { return content_; }

private:
    void onState(const StoreTillStatusState &state);

    StoreTillStatusCubit *cubit_;
    QWidget *content_ = nullptr;
    QList<GlobalListItem *> rows_;
};

} // namespace palvik
