// The dialog that adds purchase requests to an existing purchase order: its working and error
// looks and its closing with the result.
#include "features/customer_reservations/add_to_existing_purchase_order_dialog.h"

#include "app/app_scope.h"
#include "core/app_exception.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "data/repository/repositories.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>
#include <any>

namespace palvik {

GlobalDialogArgs
AddToExistingPurchaseOrderDialog::frame(std::shared_ptr<QPointer<AddToExistingPurchaseOrderDialog>> self) {
    GlobalDialogArgs f;
    f.title = AppLocalizations::current().customerReservationsAddToExistingPurchaseOrderButtonLabel();
    f.child = new QWidget;
    f.onClose = [self] {
        if (*self) (*self)->onClosing();
    };
    return f;
}

AddToExistingPurchaseOrderDialog::AddToExistingPurchaseOrderDialog(AddToExistingPurchaseOrderCubit *cubit,
                                                                   QWidget *parent)
    : AddToExistingPurchaseOrderDialog(std::make_shared<QPointer<AddToExistingPurchaseOrderDialog>>(), cubit,
                                       parent) {}

AddToExistingPurchaseOrderDialog::AddToExistingPurchaseOrderDialog(
    std::shared_ptr<QPointer<AddToExistingPurchaseOrderDialog>> self, AddToExistingPurchaseOrderCubit *cubit,
    QWidget *parent)
    : GlobalDialog(frame(self), parent), cubit_(cubit) {
    setObjectName(QStringLiteral("AddToExistingPurchaseOrderDialog"));
    cubit_->setParent(this);
    *self = this;
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    showLook();
    cubit_->listen(
        this, [this](const AddToExistingPurchaseOrderState &, const AddToExistingPurchaseOrderState &now) {
            showLook();
            if (now.status.isComplete() && now.status.data)
                if (Route *r = route()) r->pop(std::any(*now.status.data));
        });
}

AddToExistingPurchaseOrderDialog::~AddToExistingPurchaseOrderDialog() { cubit_->close(); }

void AddToExistingPurchaseOrderDialog::onClosing() {
    // Leaving in the middle of the addition would hide what became of it.
    if (!cubit_->state().status.isError()) return;
    if (Route *r = route()) r->dismiss();
}

void AddToExistingPurchaseOrderDialog::showLook() {
    const AsyncState<AddToExistingPurchaseOrderResult> &status = cubit_->state().status;
    const AsyncStatus look = status.isError() ? AsyncStatus::error : AsyncStatus::inProgress;
    if (look_ == look) return;
    look_ = look;
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    error_ = nullptr;
    // While the addition runs only the indicator shows.
    if (headerBar()) headerBar()->setVisible(look == AsyncStatus::error);
    if (look == AsyncStatus::error) {
        QPointer<AddToExistingPurchaseOrderCubit> c(cubit_);
        error_ = GlobalErrorWidget::retry(
            [c] {
                if (c) startUnawaited(c->onInit());
            },
            AppLocalizations::current().somethingWentWrong());
        content_ = error_;
    } else {
        content_ = new GlobalWorkingIndicatorWidget(50);
        content_->setMinimumHeight(120);
    }
    body()->layout()->addWidget(content_);
    if (Route *r = route()) r->relayout();
}

QCoro::Task<std::optional<AddToExistingPurchaseOrderResult>>
AddToExistingPurchaseOrderDialog::open(QWidget *from, PurchaseOrder purchaseOrder,
                                       std::optional<QList<PurchaseRequestOrderLine>> orderLinesToAdd,
                                       std::optional<QList<PurchaseRequestProduct>> productsToAdd) {
    AppScope *scope = AppScope::of(from);
    if (!scope)
        throw AppException(QStringLiteral("StateError"),
                           QStringLiteral("No application scope above the caller"));
    Repositories &r = scope->repositories();
    auto *cubit = new AddToExistingPurchaseOrderCubit(std::move(purchaseOrder), std::move(orderLinesToAdd),
                                                      std::move(productsToAdd), r.purchaseRepository(),
                                                      r.orderRepository());
    co_return co_await GlobalDialog::open<AddToExistingPurchaseOrderResult>(
        from, new AddToExistingPurchaseOrderDialog(cubit),
        QStringLiteral("AddToExistingPurchaseOrderDialog"));
}

} // namespace palvik
