// ReturnShortcutDialog.
#include "features/sale/features/return_shortcut/return_shortcut_dialog.h"

#include "app/app_scope.h"
#include "core/input_formatters.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "data/repository/repositories.h"
#include "features/orders/order_services.h"
#include "features/sale/features/return_shortcut/return_shortcut_dialog_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/create_order.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs returnShortcutArgs() {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().returnShortcutDialogTitle();
    args.child = new QWidget;
    return args;
}

} // namespace

ReturnShortcutDialog::ReturnShortcutDialog(OrderRepository &orderRepository, QWidget *origin, QWidget *parent)
    : GlobalDialog(returnShortcutArgs(), parent), origin_(origin) {
    setObjectName(QStringLiteral("ReturnShortcutDialog"));
    cubit_ = new ReturnShortcutDialogCubit(orderRepository, this);
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    GlobalTextFieldArgs fieldArgs;
    fieldArgs.autofocus = true;
    fieldArgs.hint = l10n.returnShortcutDialogTextfieldLabel();
    fieldArgs.inputFormatters.push_back(UppercaseInputFormatter{});
    QPointer<ReturnShortcutDialog> self(this);
    fieldArgs.onSubmitted = [self](const QString &text) {
        if (!self || self->cubit_->state().order.isInProgress()) return;
        self->searched_ = text;
        startUnawaited(self->cubit_->onGetOrderByOrderNumber(text), self);
    };
    field_ = new GlobalTextFieldWidget(std::move(fieldArgs));
    column->addWidget(field_);
    column->addWidget(new GlobalHDividerWidget);

    GlobalButtonArgs searchArgs;
    searchArgs.label = l10n.returnShortcutDialogButtonSearch();
    searchArgs.icon = 0xe8b6;
    searchArgs.expandWidth = true;
    searchArgs.onPressed = [self] {
        if (self) startUnawaited(OrderServices::get().onOpenOrderSearchSettled(self), self);
    };
    search_ = new GlobalButtonSecondary(std::move(searchArgs));
    column->addWidget(search_);

    GlobalButtonArgs emptyArgs;
    emptyArgs.label = l10n.returnShortcutDialogButtonCreateEmpty();
    emptyArgs.expandWidth = true;
    emptyArgs.onPressed = [self] {
        if (self) startUnawaited(onCreateOrder(self, true), self);
    };
    createEmpty_ = new GlobalButtonSecondary(std::move(emptyArgs));
    column->addWidget(createEmpty_);

    cubit_->listen(this, [this](const ReturnShortcutDialogState &previous, const ReturnShortcutDialogState &state) {
        follow(previous, state);
    });
}

ReturnShortcutDialog::~ReturnShortcutDialog() { cubit_->close(); }

void ReturnShortcutDialog::follow(const ReturnShortcutDialogState &previous, const ReturnShortcutDialogState &state) {
    const bool searching = state.order.isInProgress();
    field_->setReadOnly(searching);
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) {
        if (searching && !previous.order.isInProgress()) overlay->show();
        else if (!searching && previous.order.isInProgress()) overlay->hide();
    }
    if (state.order.status == previous.order.status) return;
    if (state.order.isComplete() && state.order.data) {
        startUnawaited(onOrderFound(*state.order.data), this);
    } else if (state.order.status == AsyncStatus::error) {
        // Nothing found by that number: the settled search goes on with it.
        const QPointer<QWidget> origin = origin_;
        const QString number = searched_;
        close();
        if (origin) startUnawaited(OrderServices::get().onOpenOrderSearchSettled(origin, number), origin);
    }
}

QCoro::Task<> ReturnShortcutDialog::onOrderFound(Order order) {
    QPointer self(this);
    std::optional<Order> credit = co_await OrderServices::get().openOrderCreditDialog(this, std::move(order));
    if (!self) co_return;
    if (!credit) {
        close();
        co_return;
    }
    // The credit dialog asked the credit PIN on submit already.
    co_await onOpenOrder(this, std::move(*credit), true, true);
}

void ReturnShortcutDialog::close() {
    if (Route *r = route(); r && r->isPending()) r->dismiss();
}

QCoro::Task<> ReturnShortcutDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    co_await GlobalDialog::open<bool>(from, new ReturnShortcutDialog(scope->repositories().orderRepository(), from),
                                      QString::fromLatin1(routeName));
}

} // namespace palvik
