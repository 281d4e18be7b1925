// The purchase order dialog: its route, its holder and focus manager, and the choice of view.
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "core/app_exception.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/route_host.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/user_manager.h"
#include "data/repository/repositories.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog_body_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_focus_manager.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_dialog_body_status_active_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_finished/purchase_order_dialog_body_status_finished_widget.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QVBoxLayout>
#include <any>

namespace palvik {

namespace {

using Status = PurchaseOrderStatusENUM;

bool isActive(Status status) {
    return status == Status::new_ || status == Status::partiallyReceived || status == Status::sentToSupplier ||
           status == Status::inTransit;
}

bool isFinished(Status status) {
    return status == Status::received || status == Status::closed || status == Status::cancelledBySupplier;
}

GlobalDialogArgs frameArgs(QWidget *header, std::function<void()> onClose) {
    GlobalDialogArgs args;
    args.header = header;
    args.fullWidth = true;
    args.expanded = true;
    args.canClose = true;
    args.onClose = std::move(onClose);
    args.child = new QWidget;
    return args;
}

// The working indicator of size 20 in the middle, taking the focus so that Escape still closes.
QWidget *loadingView() {
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("purchaseOrderLoading"));
    auto *layout = new QVBoxLayout(box);
    layout->setAlignment(Qt::AlignCenter);
    auto *indicator = new GlobalWorkingIndicatorWidget(20);
    indicator->setObjectName(QStringLiteral("purchaseOrderLoadingIndicator"));
    indicator->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(indicator, 0, Qt::AlignCenter);
    return box;
}

} // namespace

PurchaseOrderDialog::PurchaseOrderDialog(PurchaseOrderOpenCubit *cubit, QString purchaseOrderUid, QString storeUid,
                                         QWidget *parent)
    : GlobalDialog(frameArgs(header_ = new PurchaseOrderDialogHeaderWidget(cubit), [this] { onClose(); }), parent),
      cubit_(cubit), focus_(new PurchaseOrderFocusManager(this)) {
    setObjectName(QString::fromLatin1(routeName));
    cubit_->setParent(this);
    focus_->init();
    slot_ = body();
    auto *layout = new QVBoxLayout(slot_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    cubit_->listen(this, [this](const PurchaseOrderOpenState &, const PurchaseOrderOpenState &) { scheduleRebuild(); });
    rebuild();
    cubit_->onInit(std::move(purchaseOrderUid), std::move(storeUid));
}

PurchaseOrderDialog::~PurchaseOrderDialog() {
    cubit_->close();
    focus_->dispose();
}

PurchaseOrderDialog::Key PurchaseOrderDialog::keyOf() const {
    const PurchaseOrderOpenState &s = cubit_->state();
    Key key;
    key.failed = s.purchaseOrder.isError();
    key.error = s.purchaseOrder.error;
    if (s.purchaseOrder.data) key.status = s.purchaseOrder.data->status;
    return key;
}

// Later: a status change swaps the body after the listeners of the body shown now have seen it.
void PurchaseOrderDialog::scheduleRebuild() {
    if (rebuildPending_ || shownKey_ == keyOf()) return;
    rebuildPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            rebuildPending_ = false;
            rebuild();
        },
        Qt::QueuedConnection);
}

void PurchaseOrderDialog::rebuild() {
    const Key key = keyOf();
    if (shownKey_ == key) return;
    shownKey_ = key;
    const AppLocalizations &t = AppLocalizations::current();
    const auto close = [this] { closeWith(); };
    if (key.failed) {
        const QString message = key.error && !key.error->isEmpty() ? *key.error : t.somethingWentWrong();
        auto *error = new GlobalErrorWidget(
            {.message = message, .actions = {{.label = t.close(), .onPressed = close}}, .showIcon = true});
        error->setObjectName(QStringLiteral("purchaseOrderRefused"));
        showView(View::refused, error);
    } else if (!key.status) {
        showView(View::loading, loadingView());
    } else if (isActive(*key.status)) {
        showView(View::active, new PurchaseOrderDialogBodyStatusActiveWidget(cubit_, focus_, close));
    } else if (isFinished(*key.status)) {
        showView(View::finished, new PurchaseOrderDialogBodyStatusFinishedWidget(cubit_, focus_, close));
    } else {
        auto *error = new GlobalErrorWidget(
            {.message = t.somethingWentWrong(), .actions = {{.label = t.close(), .onPressed = close}}, .showIcon = true});
        error->setObjectName(QStringLiteral("purchaseOrderRefused"));
        showView(View::refused, error);
    }
}

void PurchaseOrderDialog::showView(View view, QWidget *content) {
    if (content_) {
        if (auto *old = qobject_cast<PurchaseOrderDialogBodyWidget *>(content_.data())) old->retire();
        content_->hide();
        content_->deleteLater();
    }
    view_ = view;
    content_ = content;
    closeHandler_ = nullptr;
    if (auto *body = qobject_cast<PurchaseOrderDialogBodyWidget *>(content)) {
        closeHandler_ = body->onClose();
    }
    header_->setShowsPurchaseOrder(view == View::active || view == View::finished);
    slot_->layout()->addWidget(content);
    content->show();
    if (view == View::loading) {
        if (auto *indicator = content->findChild<QWidget *>(QStringLiteral("purchaseOrderLoadingIndicator")))
            indicator->setFocus(Qt::OtherFocusReason);
    } else if (view != View::refused) {
        // The focus left with the old view: the main action, else the body's first stop, takes it.
        QWidget *focused = QApplication::focusWidget();
        if (!focused || !content->isAncestorOf(focused)) {
            QWidget *main = focus_->mainActionWidget();
            if (main && content->isAncestorOf(main) && main->isVisible())
                focus_->requestMainActionFocus();
            else if (!focusFirstInside(content))
                setFocus(Qt::OtherFocusReason);
        }
    }
    if (Route *r = route()) r->relayout();
}

void PurchaseOrderDialog::onClose() {
    if (closeHandler_) {
        const std::function<void()> handler = closeHandler_;
        handler();
        return;
    }
    closeWith();
}

void PurchaseOrderDialog::closeWith(std::optional<PurchaseOrder> purchaseOrder) {
    Route *r = route();
    if (!r || !r->isPending()) return;
    r->pop(std::any(PurchaseOrderDialogResult{true, std::move(purchaseOrder)}));
}

QCoro::Task<std::optional<PurchaseOrderDialogResult>> PurchaseOrderDialog::open(QWidget *from, QString purchaseOrderUid,
                                                                                QString storeUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    Repositories &r = scope->repositories();
    auto *cubit = new PurchaseOrderOpenCubit(UserManager::instance().user(), r.supplierRepository(),
                                             r.purchaseRepository(), r.receivementRepository());
    auto *dialog = new PurchaseOrderDialog(cubit, std::move(purchaseOrderUid), std::move(storeUid));
    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(routeName), false);
    if (!route) co_return std::nullopt;
    co_return co_await RouteHost::awaitResult<PurchaseOrderDialogResult>(route);
}

QCoro::Task<std::optional<PurchaseOrderDialogResult>> onOpenPurchaseOrderEditDialog(QWidget *from,
                                                                                   QString purchaseOrderUid,
                                                                                   QString storeUid) {
    co_return co_await PurchaseOrderDialog::open(from, std::move(purchaseOrderUid), std::move(storeUid));
}

void registerPurchaseOrderDialogView() {
    AppViewRegistry::instance().registerDialog(
        QString::fromLatin1(PurchaseOrderDialog::routeName), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
            QString uid = args.value(QStringLiteral("purchaseOrderUid")).toString();
            QString store = args.value(QStringLiteral("storeUid")).toString();
            co_await PurchaseOrderDialog::open(from, std::move(uid), std::move(store));
        });
}

} // namespace palvik
