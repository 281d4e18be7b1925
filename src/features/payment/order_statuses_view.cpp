// The status messages and receipt tasks steps of the payment dialog.
#include "features/payment/order_statuses_view.h"

#include "core/color_theme.h"
#include "core/crash_reporter.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/stack_trace.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_dialog_footer_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/orders/global_order_receipt_task_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/payment/order_statuses_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

// One message: an arrow, the text in up to five lines and the severity's chip.
QWidget *statusRow(const QString &message, SeverityENUM severity) {
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("OrderStatusRow"));
    const TextStyle body = currentTextTheme().bodyMedium;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(iconLabel(0xE5DF, body.size + 4, currentColorTheme().mainText)); // arrow right
    auto *text = new GlobalElidedLabel(message, 5);
    applyTextStyle(text, body);
    layout->addWidget(text, 1);
    const bool error = severity == SeverityENUM::error;
    const QColor ink = error ? QColor(0xFFD5110F) : QColor(0xFFB06612);
    const QColor fill = error ? QColor(0xFFF8DDD7) : QColor(0xFFF7E8D3);
    QLabel *chip = plainLabel(label(severity));
    chip->setObjectName(QStringLiteral("OrderStatusSeverity"));
    layout->addWidget(new GlobalChipWidget({.backgroundColor = fill, .foregroundColor = ink, .child = chip, .dense = true}));
    return row;
}

QVBoxLayout *scrollingRows(QWidget *owner, QVBoxLayout *outer) {
    auto *body = new QWidget;
    QVBoxLayout *rows = addPaymentScrollingColumn(body, 10);
    outer->addWidget(body, 1);
    return rows;
}

void clearRows(QVBoxLayout *rows, QList<QWidget *> &shown) {
    while (QLayoutItem *item = rows->takeAt(0))
        delete item;
    for (QWidget *w : std::as_const(shown)) {
        w->hide();
        w->deleteLater();
    }
    shown.clear();
}

} // namespace

OrderStatusesView::OrderStatusesView(const PaymentFlowViewContext &context, QWidget *parent)
    : QWidget(parent), context_(context), cubit_(new OrderStatusesCubit(context.flow.session(), this)) {
    setObjectName(QStringLiteral("OrderStatusesView"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    rows_ = scrollingRows(this, outer);

    QPointer self(this);
    const bool blocked = cubit_->state().hasStatusesWithSeverityError();
    GlobalDialogFooterButtonArgs next;
    next.label = t.ignoreAndContinue();
    next.isPrimary = false;
    next.disabled = blocked;
    next.autofocus = !blocked;
    next.onPressed = [self] {
        if (self) self->onContinue();
    };
    GlobalDialogFooterButtonArgs cancel;
    cancel.label = t.cancel();
    cancel.autofocus = blocked;
    cancel.onPressed = [self] {
        if (self) self->onCancel();
    };
    footer_ = new GlobalDialogFooterWidget(next, cancel);
    outer->addWidget(footer_);
    context_.footerFocus.primaryButton = footer_->mainButton();
    context_.footerFocus.secondaryButton = footer_->secondaryButton();
    new GlobalFormShortcuts(this, {.submit = [self] { if (self) self->onContinue(); },
                                   .close = [self] { if (self) self->onCancel(); }});
    rebuild();
    cubit_->listen(this, [this](const OrderStatusesState &, const OrderStatusesState &) { rebuild(); });
}

OrderStatusesView::~OrderStatusesView() { cubit_->close(); }

GlobalButtonBody *OrderStatusesView::continueButton() const { return footer_->mainButton(); }
GlobalButtonBody *OrderStatusesView::cancelButton() const { return footer_->secondaryButton(); }
QStringList OrderStatusesView::rowTexts() const { return texts_; }

void OrderStatusesView::rebuild() {
    const OrderStatusesState &state = cubit_->state();
    clearRows(rows_, shown_);
    texts_.clear();
    for (const QString &m : state.relevantErrorStatuses()) {
        shown_ << statusRow(m, SeverityENUM::error);
        texts_ << m;
    }
    for (const QString &m : state.relevantWarningStatuses()) {
        shown_ << statusRow(m, SeverityENUM::warning);
        texts_ << m;
    }
    for (QWidget *w : std::as_const(shown_))
        rows_->addWidget(w);
    rows_->addStretch();
    continueButton()->setButtonDisabled(state.hasStatusesWithSeverityError());
}

void OrderStatusesView::onContinue() {
    if (cubit_->state().hasStatusesWithSeverityError()) return;
    context_.flow.onIgnoreOrderStatusesAndContinue();
}

void OrderStatusesView::onCancel() { startUnawaited(context_.flow.onExitPaymentFlow()); }

OrderReceiptTasksView::OrderReceiptTasksView(const PaymentFlowViewContext &context, QWidget *parent)
    : QWidget(parent), context_(context), cubit_(new PaymentOrderReceiptTasksCubit(context.flow.session(), this)) {
    setObjectName(QStringLiteral("OrderReceiptTasksView"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    rows_ = scrollingRows(this, outer);

    QPointer self(this);
    GlobalDialogFooterButtonArgs ignore;
    ignore.label = t.ignoreAndContinue();
    ignore.isPrimary = false;
    ignore.shortcutHint = QString();
    ignore.onPressed = [self] {
        if (self) startUnawaited(self->onIgnore(), self);
    };
    GlobalDialogFooterButtonArgs retry;
    retry.label = t.retry();
    retry.autofocus = true;
    retry.onPressed = [self] {
        if (self) startUnawaited(self->onRetry(), self);
    };
    footer_ = new GlobalDialogFooterWidget(ignore, retry);
    outer->addWidget(footer_);
    context_.footerFocus.primaryButton = footer_->mainButton();
    context_.footerFocus.secondaryButton = footer_->secondaryButton();
    rebuild();
    cubit_->listen(this, [this](const PaymentOrderReceiptTasksState &, const PaymentOrderReceiptTasksState &) {
        rebuild();
    });
}

OrderReceiptTasksView::~OrderReceiptTasksView() { cubit_->close(); }

GlobalButtonBody *OrderReceiptTasksView::retryButton() const { return footer_->secondaryButton(); }
GlobalButtonBody *OrderReceiptTasksView::ignoreButton() const { return footer_->mainButton(); }
QStringList OrderReceiptTasksView::rowTexts() const { return texts_; }

void OrderReceiptTasksView::rebuild() {
    clearRows(rows_, shown_);
    texts_.clear();
    for (const BasicOrderReceiptTask &task : cubit_->state().tasks()) {
        shown_ << new GlobalOrderReceiptTaskWidget(task);
        texts_ << task.taskTypeLabel();
    }
    for (QWidget *w : std::as_const(shown_))
        rows_->addWidget(w);
    rows_->addStretch();
}

void OrderReceiptTasksView::setRetrying(bool value) {
    retrying_ = value;
    retryButton()->setWorking(value);
    retryButton()->setButtonDisabled(value);
}

QCoro::Task<> OrderReceiptTasksView::onRetry() {
    if (retrying_) co_return;
    QPointer self(this);
    setRetrying(true);
    std::exception_ptr failure;
    try {
        co_await context_.flow.onRetryFailedTasks();
    } catch (...) {
        failure = std::current_exception();
    }
    // Not the step's to show: the rows change through the session when an answer comes.
    if (failure) reportError(failure, currentStackTrace());
    if (self) self->setRetrying(false);
}

QCoro::Task<> OrderReceiptTasksView::onIgnore() {
    if (retrying_) co_return;
    QPointer self(this);
    const AppLocalizations &t = AppLocalizations::current();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    for (const BasicOrderReceiptTask &task : cubit_->state().tasks())
        column->addWidget(new GlobalOrderReceiptTaskWidget(task));
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = t.orderReceiptTaskFailedConfirmIgnoreDialogText();
    args.bodyContent = body;
    args.confirmCheckBox = t.orderReceiptTaskFailedConfirmIgnoreDialogCheckBox();
    QWidget *from = context_.dialog ? context_.dialog : this;
    const std::optional<bool> answer = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::confirm, args);
    if (!self || !answer || !*answer) co_return;
    self->context_.flow.onIgnoreFailedTasks();
}

} // namespace palvik
