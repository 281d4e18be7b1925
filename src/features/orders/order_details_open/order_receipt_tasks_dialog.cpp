// The tasks of a failed receipt.
#include "features/orders/order_details_open/order_receipt_tasks_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/orders/global_order_receipt_task_widget.h"
#include "data/repository/repositories.h"
#include "features/orders/order_details_open/order_receipts_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs tasksFrame() {
    GlobalDialogArgs frame;
    frame.title = QString();
    frame.width = OrderReceiptTasksDialog::dialogWidth;
    frame.height = OrderReceiptTasksDialog::bodyHeight;
    frame.child = new QWidget;
    return frame;
}

} // namespace

OrderReceiptTasksDialog::OrderReceiptTasksDialog(OrderReceiptTasksCubit *cubit, QWidget *parent)
    : GlobalDialog(tasksFrame(), parent), cubit_(cubit) {
    setObjectName(QString::fromLatin1(routeName));
    cubit_->setParent(this);
    auto *col = new QVBoxLayout(body());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(20);

    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("receiptTasksList"));
    tasksColumn_ = new QVBoxLayout(list);
    tasksColumn_->setContentsMargins(0, 0, 0, 0);
    tasksColumn_->setSpacing(8);
    tasksColumn_->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(list);
    col->addWidget(scroll, 1);

    QPointer<OrderReceiptTasksDialog> self(this);
    GlobalButtonArgs retry;
    retry.label = AppLocalizations::current().retry();
    retry.autofocus = true;
    retry.onPressed = [self] {
        if (self) self->retry();
    };
    retry_ = new GlobalButtonSecondary(std::move(retry));
    retry_->setObjectName(QStringLiteral("receiptTasksRetry"));
    col->addWidget(retry_, 0, Qt::AlignLeft);

    cubit_->listen(this, [self](const OrderReceiptTasksState &previous, const OrderReceiptTasksState &current) {
        if (self) self->onState(previous, current);
    });
    showTasks(cubit_->state());
    QTimer::singleShot(0, this, [self] {
        if (self && self->route()) self->retry_->setFocus(Qt::OtherFocusReason);
    });
}

OrderReceiptTasksDialog::~OrderReceiptTasksDialog() { cubit_->close(); }

QCoro::Task<std::optional<OrderReceiptTasksDialogResult>> OrderReceiptTasksDialog::open(QWidget *from,
                                                                                        ReceiptResponse receipt) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto *cubit = new OrderReceiptTasksCubit(std::move(receipt), scope->repositories().receiptRepository());
    auto *dialog = new OrderReceiptTasksDialog(cubit);
    co_return co_await GlobalDialog::open<OrderReceiptTasksDialogResult>(from, dialog, QString::fromLatin1(routeName));
}

void OrderReceiptTasksDialog::retry() {
    // One retry per press: a press while one runs is ignored.
    if (cubit_->state().status.isInProgress()) return;
    startUnawaited(cubit_->onRetryTasks(), this);
}

void OrderReceiptTasksDialog::onState(const OrderReceiptTasksState &previous, const OrderReceiptTasksState &current) {
    retry_->setWorking(current.status.isInProgress());
    if (current.status.isComplete() && !previous.status.isComplete() &&
        current.receipt.orderReceiptState == OrderReceiptStateENUM::complete) {
        Route *r = route();
        if (r && r->isPending()) r->pop(std::any(OrderReceiptTasksDialogResult{true}));
        return;
    }
    if (current.receipt.tasks != previous.receipt.tasks) showTasks(current);
}

void OrderReceiptTasksDialog::showTasks(const OrderReceiptTasksState &state) {
    for (GlobalOrderReceiptTaskWidget *row : rows_) {
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    int at = 0;
    for (const BasicOrderReceiptTask &task : state.receipt.tasks) {
        auto *row = new GlobalOrderReceiptTaskWidget(task);
        tasksColumn_->insertWidget(at++, row);
        rows_ << row;
    }
}

} // namespace palvik
