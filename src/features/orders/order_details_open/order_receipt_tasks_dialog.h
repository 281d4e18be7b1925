// OrderReceiptTasksDialog: the follow-up tasks of one failed receipt with a retry; it closes with
// a result as soon as a retry leaves the receipt complete.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class GlobalButtonBody;
class GlobalOrderReceiptTaskWidget;
class OrderReceiptTasksCubit;
struct OrderReceiptTasksState;
struct ReceiptResponse;

struct OrderReceiptTasksDialogResult {
    // The retried receipt is complete.
    bool complete = false;
    bool operator==(const OrderReceiptTasksDialogResult &) const = default;
};

class OrderReceiptTasksDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "OrderReceiptTasksDialog";
    static constexpr int dialogWidth = 700;
    static constexpr int bodyHeight = 500;

    // Takes the state holder, which lives as long as the dialog.
    explicit OrderReceiptTasksDialog(OrderReceiptTasksCubit *cubit, QWidget *parent = nullptr);
    ~OrderReceiptTasksDialog() override;

    // None when closed without the receipt becoming complete.
    static QCoro::Task<std::optional<OrderReceiptTasksDialogResult>> open(QWidget *from, ReceiptResponse receipt);

    OrderReceiptTasksCubit &cubit() const { return *cubit_; }
    // One row per task of the receipt shown, in its order.
    const QList<GlobalOrderReceiptTaskWidget *> &taskRows() const { return rows_; }
    GlobalButtonBody *retryButton() const { return retry_; }

private:
    void onState(const OrderReceiptTasksState &previous, const OrderReceiptTasksState &current);
    void showTasks(const OrderReceiptTasksState &state);
    void retry();

    OrderReceiptTasksCubit *cubit_;
    QVBoxLayout *tasksColumn_ = nullptr;
    QList<GlobalOrderReceiptTaskWidget *> rows_;
    GlobalButtonBody *retry_ = nullptr;
};

} // namespace palvik
