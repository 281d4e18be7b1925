// GlobalReceiptTasksSectionWidget: the tasks the backend runs after a payment ("After
// payment"): a summary chip, one row per task that was not skipped with its status and last
// error, and a retry of the failed ones with its working state and error.
#pragma once

#include "core/async_data.h"
#include "core/ui/orders/global_order_receipt_task_widget.h"
#include "data/models/receipt/receipt_response.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace palvik {

class GlobalButtonBody;

struct GlobalReceiptTasksSectionArgs {
    AsyncData<QList<OrderReceiptTask>> tasks;
    bool retrying = false;
    std::optional<QString> retryError;
    std::function<void()> onRetry;
};

class GlobalReceiptTasksSectionWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalReceiptTasksSectionWidget(GlobalReceiptTasksSectionArgs args, QWidget *parent = nullptr);

    // This section's status colours; the receipt task view has its own.
    static ReceiptTaskChipColors statusColors(OrderReceiptTaskStatusENUM status);

    struct Summary {
        QString text;
        ReceiptTaskChipColors colors;
        bool operator==(const Summary &) const = default;
    };
    // Of the tasks shown (none skipped).
    static Summary summaryOf(const QList<OrderReceiptTask> &shownTasks);
    // The trimmed error of a failed task's last attempt; empty otherwise.
    static QString lastError(const OrderReceiptTask &task);

    // Null while the summary is not shown.
    QLabel *summaryLabel() const { return summary_; }
    // The type labels of the rows, in order.
    QStringList rowTexts() const;
    // Null unless offered.
    GlobalButtonBody *retryButton() const { return retry_; }
    QLabel *retryErrorLabel() const { return retryError_; }
    QString errorText() const;

private:
    GlobalReceiptTasksSectionArgs args_;
    QLabel *summary_ = nullptr;
    QList<QLabel *> rows_;
    GlobalButtonBody *retry_ = nullptr;
    QLabel *retryError_ = nullptr;
    QLabel *error_ = nullptr;
};

} // namespace palvik
