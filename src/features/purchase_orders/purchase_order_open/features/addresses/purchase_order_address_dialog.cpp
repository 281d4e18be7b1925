// The purchase order addresses dialog.
#include "features/purchase_orders/purchase_order_open/features/addresses/purchase_order_address_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/focus/focus_node.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/user_manager.h"
#include "data/repository/repositories.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/features/addresses/purchase_order_address_dialog_cubit.h"
#include "l10n/app_localizations.h"
#include "pages/purchase_and_receivement/purchase_order_address_selection_widget.h"

#include <QApplication>
#include <QVBoxLayout>
#include <any>

namespace palvik {

namespace {

GlobalDialogArgs addressFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().addresses();
    frame.width = 520;
    frame.child = new QWidget;
    return frame;
}

QString orSomethingWentWrong(const std::optional<QString> &text) {
    return text && !text->isEmpty() ? *text : AppLocalizations::current().somethingWentWrong();
}

} // namespace

PurchaseOrderAddressDialog::PurchaseOrderAddressDialog(PurchaseOrderAddressDialogCubit *cubit, QWidget *parent)
    : GlobalDialog(addressFrame(), parent), cubit_(cubit), manualNameFocusNode_(new FocusNode(this)),
      slot_(new QWidget), overlay_(this) {
    setObjectName(QStringLiteral("PurchaseOrderAddressDialog"));
    cubit_->setParent(this);
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(slot_);
    auto *slotLayout = new QVBoxLayout(slot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    QPointer<PurchaseOrderAddressDialogCubit> c = cubit_;
    // Also while the button is disabled: the holder then does nothing.
    new GlobalFormShortcuts(body(), {.submit = [c] {
        if (c) c->onSubmit();
    }});
    cubit_->listen(this, [this](const auto &previous, const auto &s) { onState(previous, s); });
    showContent(cubit_->state());
}

void PurchaseOrderAddressDialog::showContent(const PurchaseOrderAddressDialogState &s) {
    const int look = s.fetchAddressesState.isComplete() ? 2 : s.fetchAddressesState.isError() ? 1 : 0;
    if (look == shown_) return;
    shown_ = look;
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    selection_ = nullptr;
    selectionSlot_ = nullptr;
    submit_ = nullptr;
    selectionKey_.reset();
    QPointer<PurchaseOrderAddressDialogCubit> c = cubit_;
    if (look == 0) {
        auto *box = new QWidget;
        box->setFixedHeight(200);
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(new GlobalWorkingIndicatorWidget(50));
        content_ = box;
    } else if (look == 1) {
        // The retry reads again without choosing anew.
        content_ = GlobalErrorWidget::retry([c] {
            if (c) c->onFetchAddresses();
        }, AppLocalizations::current().somethingWentWrong(), orSomethingWentWrong(s.fetchAddressesState.error));
    } else {
        auto *form = new QWidget;
        auto *formLayout = new QVBoxLayout(form);
        formLayout->setContentsMargins(0, 0, 0, 0);
        formLayout->setSpacing(20);
        selectionSlot_ = new QWidget;
        auto *selectionLayout = new QVBoxLayout(selectionSlot_);
        selectionLayout->setContentsMargins(0, 0, 0, 0);
        formLayout->addWidget(selectionSlot_);
        GlobalButtonArgs wide;
        wide.expandWidth = true;
        submit_ = GlobalButtonPrimary::submit([c] {
            if (c) c->onSubmit();
        }, wide);
        formLayout->addWidget(submit_);
        content_ = form;
    }
    slot_->layout()->addWidget(content_);
    content_->show();
    if (look == 2) buildSelection();
    if (Route *r = route()) r->relayout();
}

void PurchaseOrderAddressDialog::buildSelection() {
    rebuildQueued_ = false;
    if (!selectionSlot_) return;
    const PurchaseOrderAddressDialogState &s = cubit_->state();
    submit_->setButtonDisabled(!s.hasChanges());
    const QString key = s.selectedDeliveryAddress ? s.selectedDeliveryAddress->storeAddressUid : QString();
    if (selectionKey_ == key) return;
    selectionKey_ = key;
    const bool first = !selection_;
    const bool hadFocus = first || !QApplication::focusWidget() || selection_->isAncestorOf(QApplication::focusWidget());
    if (selection_) {
        selection_->hide();
        selection_->deleteLater();
    }
    QPointer<PurchaseOrderAddressDialogCubit> c = cubit_;
    PurchaseOrderAddressSelectionArgs a;
    a.invoiceAddresses = s.invoiceAddresses;
    a.deliveryAddresses = s.deliveryAddresses;
    a.selectedInvoiceAddress = s.selectedInvoiceAddress;
    a.selectedDeliveryAddress = s.selectedDeliveryAddress;
    a.deliveryInfo = s.manualDeliveryInfo;
    a.showInvoiceAddress = s.hasInvoiceAddresses();
    a.companyNameFocusNode = manualNameFocusNode_;
    a.onInvoiceAddressChanged = [c](const std::optional<StoreAddress> &address) {
        if (c) c->onInvoiceAddressChanged(address);
    };
    a.onDeliveryAddressChanged = [c](const std::optional<StoreAddress> &address) {
        if (c) c->onDeliveryAddressChanged(address);
    };
    a.onDeliveryInfoChanged = [c](const PurchaseOrderDeliveryInfo &info) {
        if (c) c->onManualDeliveryInfoChanged(info);
    };
    selection_ = new PurchaseOrderAddressSelectionWidget(std::move(a));
    selection_->setObjectName(QStringLiteral("purchaseOrderAddressSelection"));
    selectionSlot_->layout()->addWidget(selection_);
    selection_->show();
    if (Route *r = route()) r->relayout();
    if (!hadFocus) return;
    if (first) {
        // At opening: the section's first control.
        QWidget *top = selection_->invoiceDropdown() ? selection_->invoiceDropdown() : selection_->deliveryDropdown();
        if (top)
            top->setFocus(Qt::OtherFocusReason);
        else
            manualNameFocusNode_->requestFocus();
    } else if (!key.isEmpty()) {
        // A store address chosen: on to the submit button.
        submit_->setFocus(Qt::OtherFocusReason);
    } else {
        manualNameFocusNode_->requestFocus();
    }
}

void PurchaseOrderAddressDialog::onState(const PurchaseOrderAddressDialogState &previous,
                                         const PurchaseOrderAddressDialogState &s) {
    showContent(s);
    // The section is made anew after the change that chose another delivery address has run
    // its course, never from inside the section's own callback.
    if (shown_ == 2) {
        if (submit_) submit_->setButtonDisabled(!s.hasChanges());
        if (!rebuildQueued_) {
            rebuildQueued_ = true;
            QPointer<PurchaseOrderAddressDialog> self(this);
            QMetaObject::invokeMethod(
                this,
                [self] {
                    if (self) self->buildSelection();
                },
                Qt::QueuedConnection);
        }
    }
    const AsyncState<PurchaseOrder> &was = previous.updateAddressesState, &now = s.updateAddressesState;
    overlay_.set(now.isInProgress());
    if (was == now) return;
    if (now.isError()) {
        GlobalBanner::showErrorBanner(orSomethingWentWrong(now.error));
    } else if (now.isComplete() && now.data) {
        GlobalBanner::showSuccessBanner(AppLocalizations::current().addressWasUpdated());
        if (Route *r = route()) r->pop(std::any(*now.data));
    }
}

QCoro::Task<> PurchaseOrderAddressDialog::open(QWidget *from, PurchaseOrderOpenCubit *purchaseOrderCubit) {
    if (!purchaseOrderCubit || !purchaseOrderCubit->state().purchaseOrder.data) co_return;
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    const PurchaseOrder po = *purchaseOrderCubit->state().purchaseOrder.data;
    QPointer<PurchaseOrderOpenCubit> holder(purchaseOrderCubit);
    Repositories &repositories = scope->repositories();
    auto *cubit = new PurchaseOrderAddressDialogCubit(po, UserManager::instance().user().tenantUid,
                                                      repositories.storeRepository(), repositories.purchaseRepository());
    auto *dialog = new PurchaseOrderAddressDialog(cubit);
    cubit->onInit();
    const std::optional<PurchaseOrder> written =
        co_await GlobalDialog::open<PurchaseOrder>(from, dialog, QString::fromLatin1(routeName));
    // The purchase order dialog shows the order as written, unless it went or holds another.
    if (!written || !holder || !holder->state().purchaseOrder.data ||
        holder->state().purchaseOrder.data->purchaseOrderUid != po.purchaseOrderUid)
        co_return;
    co_await holder->onRefreshPurchaseOrder(written);
}

} // namespace palvik
