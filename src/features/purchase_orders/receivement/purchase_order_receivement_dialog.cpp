// The receivement dialog: its sections on the items action dialog, the checks before submit and
// close, and the listeners that end a save or a delete.
#include "features/purchase_orders/receivement/purchase_order_receivement_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "app/app_view_registry.h"
#include "core/app_exception.h"
#include "core/banners/global_banner.h"
#include "core/day_boundaries.h"
#include "core/focus/focus_search.h"
#include "core/service_type_icons.h"
#include "core/time_source.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dropdowns/warehouse_access_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/items_action/global_items_action_dialog_top_widget.h"
#include "data/repository/repositories.h"
#include "features/purchase_orders/purchase_order_open/features/send_to_email/send_receivement_to_email_dialog.h"
#include "features/purchase_orders/receivement/notify/purchase_order_receivement_notify_customers_dialog.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_cubit.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_table.h"
#include "features/purchase_orders/reservations/purchase_order_reservations_dialog.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QVBoxLayout>
#include <any>
#include <memory>

namespace palvik {

PurchaseOrderReceivementFocusManager::Lines PurchaseOrderReceivementFocusManager::withoutPackageParents(const Lines &lines) {
    Lines out;
    for (const auto &line : lines) {
        const auto *l = dynamic_cast<const PurchaseOrderReceivementActionItem *>(line.get());
        if (!l || !l->isPackageParent()) out.push_back(line);
    }
    return out;
}

void PurchaseOrderReceivementFocusManager::init(const Lines &lines) {
    GlobalItemsActionDialogFocusManager::init(withoutPackageParents(lines));
}

void PurchaseOrderReceivementFocusManager::updateItems(const Lines &lines) {
    GlobalItemsActionDialogFocusManager::updateItems(withoutPackageParents(lines));
}

namespace {

using State = PurchaseOrderReceivementState;
using Mode = ReceivementModeENUM;
using Result = PurchaseOrderReceivementDialogResult;

struct ReceivementSession {
    QPointer<GlobalItemsActionDialog> dialog;
    PurchaseOrderReceivementCubit *cubit = nullptr;
    Mode mode = Mode::receive;
    bool closing = false;
    // A saved receivement is being finished (the notify dialog may be open).
    bool completing = false;
};

void closeWith(const std::shared_ptr<ReceivementSession> &session, std::optional<Result> result) {
    if (!session->dialog) return;
    if (Route *route = session->dialog->route()) route->pop(result ? std::any(*result) : std::any());
}

QCoro::Task<> onCloseRequested(std::shared_ptr<ReceivementSession> session) {
    if (session->closing || session->completing || !session->dialog) co_return;
    const State &s = session->cubit->state();
    const bool ask = s.isAnySelected() && (session->mode == Mode::receive || !s.isExistingReceivement());
    if (ask) {
        session->closing = true;
        const AppLocalizations &t = AppLocalizations::current();
        GlobalConfirmDialogOpenArgs args;
        args.bodyText = t.dialogCloseConfirmationText(t.receivement().toLower());
        const std::optional<bool> answer =
            co_await GlobalConfirmDialog::open(session->dialog, GlobalConfirmDialogType::close, std::move(args));
        if (!session->dialog) co_return;
        session->closing = false;
        if (answer != true) co_return;
    }
    closeWith(session, std::nullopt);
}

QCoro::Task<> handleReceivementComplete(std::shared_ptr<ReceivementSession> session, std::optional<Receivement> receivement,
                                        State state) {
    if (!session->dialog || session->completing) co_return;
    session->completing = true;
    if (receivement && state.shouldShowNotificationDialog(*receivement) && state.purchaseOrder.data)
        co_await PurchaseOrderReceivementNotifyCustomersDialog::open(session->dialog, *state.purchaseOrder.data,
                                                                     *receivement);
    if (!session->dialog) co_return;
    closeWith(session, Result{receivement, state.purchaseOrder.data});
}

// The overlay while a write runs; each outcome once, as its status changes.
void react(const std::shared_ptr<ReceivementSession> &session, const State &previous, const State &state) {
    GlobalItemsActionDialog *dialog = session->dialog;
    if (!dialog) return;
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(dialog);
    const AppLocalizations &t = AppLocalizations::current();
    const auto onSave = [&](const AsyncState<Receivement> &before, const AsyncState<Receivement> &now) {
        if (before.status == now.status) return false;
        if (now.isInProgress()) {
            if (overlay) overlay->show();
        } else if (now.isError()) {
            if (overlay) overlay->hide();
            GlobalBanner::showErrorBanner(now.error.value_or(t.somethingWentWrong()));
        } else if (now.isComplete()) {
            if (overlay) overlay->hide();
            handleReceivementComplete(session, now.data, state);
            return true;
        }
        return false;
    };
    if (onSave(previous.createReceivementState, state.createReceivementState)) return;
    if (onSave(previous.updateReceivementState, state.updateReceivementState)) return;
    if (previous.deleteReceivementState.status != state.deleteReceivementState.status) {
        const AsyncState<> &s = state.deleteReceivementState;
        if (s.isInProgress()) {
            if (overlay) overlay->show();
        } else if (s.isError()) {
            if (overlay) overlay->hide();
            GlobalBanner::showErrorBanner(s.error.value_or(t.somethingWentWrong()));
        } else if (s.isComplete()) {
            if (overlay) overlay->hide();
            closeWith(session, Result{});
        }
    }
}

// Today's start, or the stored date when it lies before now: the earliest date a field accepts.
std::optional<DateTime> firstAllowedDate(const std::optional<DateTime> &stored) {
    const DateTime now = TimeSource::current().nowUtc();
    if (stored && stored->microsecondsSinceEpoch() < now.microsecondsSinceEpoch()) return stored;
    return now;
}

QCoro::Task<> confirmDelete(QPointer<GlobalItemsActionDialog> dialog, PurchaseOrderReceivementCubit *cubit) {
    if (!dialog) co_return;
    const std::optional<bool> answer = co_await GlobalConfirmDialog::open(dialog, GlobalConfirmDialogType::delete_);
    if (dialog && answer == true) co_await cubit->onDeleteReceivement();
}

QList<QWidget *> selectedActions(PurchaseOrderReceivementCubit *cubit, QPointer<GlobalItemsActionDialog> dialog,
                                 std::function<void()> submit) {
    const AppLocalizations &t = AppLocalizations::current();
    const State &s = cubit->state();
    const bool confirm = s.mode == Mode::confirm;
    QList<QWidget *> actions;

    WarehouseAccessDropdownArgs warehouse;
    warehouse.items = s.warehouses;
    if (s.selectedWarehouse) warehouse.selectedWarehouseUid = s.selectedWarehouse->warehouseUid;
    warehouse.width = 220;
    warehouse.onChanged = [cubit](const std::optional<WarehouseAccess> &chosen) {
        if (chosen) cubit->onWarehouseChanged(*chosen);
    };
    auto *dropdown = new WarehouseAccessDropdownWidget(std::move(warehouse));
    dropdown->setObjectName(QStringLiteral("receivementWarehouse"));
    actions << dropdown;

    GlobalTextFieldArgs reference;
    reference.label = confirm ? t.supplierOrderReference() : t.packageSlip();
    reference.initialValue = (confirm ? s.supplierOrderReference : s.packageSlip).value_or(QString());
    reference.onChanged = [cubit, confirm](const QString &text) {
        if (confirm)
            cubit->onSupplierOrderReferenceChanged(text);
        else
            cubit->onPackageSlipChanged(text);
    };
    auto *referenceField = new GlobalTextFieldWidget(std::move(reference));
    referenceField->setObjectName(confirm ? QStringLiteral("supplierOrderReference") : QStringLiteral("packageSlip"));
    referenceField->setFixedWidth(200);
    actions << referenceField;

    if (confirm) {
        const auto dateField = [](const QString &label, const std::optional<DateTime> &value, const char *name,
                                  std::function<void(const std::optional<DateTime> &)> onChanged) {
            auto *field = new GlobalDateFieldWidget({.label = label,
                                                     .initialDate = value,
                                                     .firstDate = firstAllowedDate(value),
                                                     .showCalendarButton = true,
                                                     .onChanged = std::move(onChanged),
                                                     .onSubmitted = [](const std::optional<DateTime> &) {
                                                         if (QWidget *from = QApplication::focusWidget())
                                                             moveFocusInDirection(from, FocusDirection::right);
                                                     }});
            field->setObjectName(QString::fromLatin1(name));
            field->setFixedWidth(180);
            return field;
        };
        actions << dateField(t.etd(), s.expectedDispatch, "expectedDispatch",
                             [cubit](const std::optional<DateTime> &d) { cubit->onExpectedDispatchChanged(d); });
        actions << dateField(t.eta(), s.expectedArrival, "expectedArrival",
                             [cubit](const std::optional<DateTime> &d) { cubit->onExpectedArrivalChanged(d); });
        if (s.isExistingReceivement()) {
            auto *remove = GlobalButtonSecondary::desctructive(t.deletee(), [dialog, cubit] { confirmDelete(dialog, cubit); },
                                                               {.icon = Icons::deleteOutline});
            remove->setObjectName(QStringLiteral("receivementDelete"));
            actions << remove;
        }
    }
    const QString label = !confirm ? t.receive() : (s.isExistingReceivement() ? t.update() : t.create());
    GlobalButtonPrimary *button = GlobalButtonPrimary::submit(std::move(submit), {}, label);
    button->setObjectName(QStringLiteral("receivementSubmit"));
    actions << button;
    return actions;
}

QWidget *tableSection(PurchaseOrderReceivementCubit *cubit, GlobalItemsActionDialogFocusManager *focus) {
    auto *rows = new PurchaseOrderReceivementTableRowsWidget(cubit, focus);
    return globalItemsActionDialogTableSection(new PurchaseOrderReceivementTableHeaderWidget(cubit, focus, rows), rows,
                                               focus);
}

} // namespace

QCoro::Task<std::optional<PurchaseOrderReceivementDialogResult>>
PurchaseOrderReceivementDialog::open(QWidget *from, std::optional<QString> existingReceivementUid, ReceivementModeENUM mode,
                                     PurchaseOrder purchaseOrder) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    Repositories &r = scope->repositories();
    auto session = std::make_shared<ReceivementSession>();
    session->mode = mode;
    auto *cubit = new PurchaseOrderReceivementCubit(purchaseOrder.purchaseOrderUid, purchaseOrder.storeUid, mode,
                                                    std::move(existingReceivementUid), r.purchaseRepository(),
                                                    r.receivementRepository(), r.warehouseRepository(), r.orderRepository());
    session->cubit = cubit;
    const AppLocalizations &t = AppLocalizations::current();

    GlobalItemsActionDialogArgs args;
    args.title = mode == Mode::confirm ? t.confirmation() : t.receivement();
    args.onClose = [session] { onCloseRequested(session); };
    args.createFocusManager = [](QWidget *, const GlobalItemsActionDialogFocusManager::Lines &lines) {
        auto *focus = new PurchaseOrderReceivementFocusManager;
        focus->init(lines);
        return static_cast<GlobalItemsActionDialogFocusManager *>(focus);
    };
    args.topBuilder = [session, cubit](QWidget *) -> QWidget * {
        const State &s = cubit->state();
        GlobalItemsActionDialogFocusManager *focus = session->dialog ? session->dialog->focusManager() : nullptr;
        const GlobalItemsActionDialogHideFinished hide = globalItemsActionDialogHideFinished(
            AppLocalizations::current().hideReceivedItemsCount(s.finishedItemsCount()), cubit, focus);
        GlobalItemsActionDialogPurchaseOrderArgs top;
        if (s.mode == Mode::receive && s.existingReceivement.data)
            top.reference = s.existingReceivement.data->supplierOrderReference;
        const PurchaseOrder po = s.purchaseOrder.data.value_or(PurchaseOrder{});
        return GlobalItemsActionDialogTopWidget::purchaseOrder(hide, po.purchaseNumber, po.supplierName, top);
    };
    args.childBuilder = [cubit](QWidget *, GlobalItemsActionDialogFocusManager *focus) -> QWidget * {
        return tableSection(cubit, focus);
    };
    args.selectedActionsBuilder = [session, cubit](QWidget *, std::function<void()> submit) {
        return selectedActions(cubit, session->dialog, std::move(submit));
    };
    args.validateSubmit = [cubit](QWidget *) {
        const State &s = cubit->state();
        if (s.mode == Mode::confirm && !s.expectedArrival && !s.expectedDispatch) {
            GlobalBanner::showErrorBanner(AppLocalizations::current().atLeastOneDateRequired());
            return false;
        }
        return true;
    };
    auto *dialog = new GlobalItemsActionDialog(cubit, std::move(args));
    dialog->setObjectName(QString::fromLatin1(routeName));
    session->dialog = dialog;
    cubit->listen(dialog, [session](const State &previous, const State &state) { react(session, previous, state); });
    QObject::connect(dialog, &QObject::destroyed, cubit, [cubit] { cubit->close(); });

    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(routeName));
    if (!route) co_return std::nullopt;
    co_return co_await RouteHost::awaitResult<PurchaseOrderReceivementDialogResult>(route);
}

void registerPurchaseOrderReceivementViews() {
    SendReceivementToEmailDialog::registerView();
    AppViewRegistry::instance().registerDialog(
        QString::fromLatin1(PurchaseOrderReceivementDialog::routeName), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
            PurchaseOrder purchaseOrder;
            purchaseOrder.purchaseOrderUid = args.value(QStringLiteral("purchaseOrderUid")).toString();
            purchaseOrder.storeUid = args.value(QStringLiteral("storeUid")).toString();
            const Mode mode = args.value(QStringLiteral("mode")).toString() == QLatin1String("confirm") ? Mode::confirm
                                                                                                        : Mode::receive;
            const QString receivementUid = args.value(QStringLiteral("receivementUid")).toString();
            co_await PurchaseOrderReceivementDialog::open(
                from, receivementUid.isEmpty() ? std::nullopt : std::optional<QString>(receivementUid), mode,
                std::move(purchaseOrder));
        });
    AppViewRegistry::instance().registerDialog(
        QString::fromLatin1(PurchaseOrderReservationsDialog::routeName), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
            PurchaseOrder purchaseOrder;
            purchaseOrder.purchaseOrderUid = args.value(QStringLiteral("purchaseOrderUid")).toString();
            purchaseOrder.storeUid = args.value(QStringLiteral("storeUid")).toString();
            co_await PurchaseOrderReservationsDialog::open(from, std::move(purchaseOrder));
        });
}

} // namespace palvik
