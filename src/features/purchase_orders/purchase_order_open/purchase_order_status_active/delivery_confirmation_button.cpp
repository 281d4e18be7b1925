// The delivery confirmation button of the purchase order dialog.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/delivery_confirmation_button.h"

#include "core/service_type_icons.h"
#include "core/ui/global_button_secondary.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_receivement_opener.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_list_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>

namespace palvik {

DeliveryConfirmationButton::DeliveryConfirmationButton(PurchaseOrderOpenCubit *cubit, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("deliveryConfirmationButton"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (cubit_) cubit_->listen(this, [this](const PurchaseOrderOpenState &, const PurchaseOrderOpenState &) { refresh(); });
    refresh();
}

DeliveryConfirmationButton::Selected DeliveryConfirmationButton::select(const PurchaseOrderOpenState &state) {
    Selected s;
    s.confirmed = state.confirmedReceivements;
    s.count = state.confirmedReceivementsCount();
    s.canShow = state.canShowConfirmReceivement();
    s.allReceived = state.purchaseOrder.data && state.purchaseOrder.data->allItemsReceived();
    return s;
}

bool DeliveryConfirmationButton::isShownFor(const PurchaseOrderOpenState &state) {
    const Selected s = select(state);
    return s.count > 0 || (s.canShow && !s.allReceived);
}

void DeliveryConfirmationButton::refresh() {
    if (!cubit_) return;
    const Selected s = select(cubit_->state());
    if (shown_ == s) return;
    shown_ = s;
    if (button_) {
        button_->hide();
        button_->deleteLater();
    }
    button_ = nullptr;
    const bool shows = isShownFor(cubit_->state());
    // Never shown on its own before it is placed in its row.
    if (!shows) {
        hide();
        return;
    }
    if (parentWidget()) show();
    const AppLocalizations &t = AppLocalizations::current();
    const QString label = s.count == 0 ? t.createConfirmation()
                                       : t.confirmedReceivementsButtonLabel() + QStringLiteral(" (") +
                                             QString::number(s.count) + QLatin1Char(')');
    QPointer<DeliveryConfirmationButton> self(this);
    auto *button = new GlobalButtonSecondary({.label = label,
                                              .onPressed =
                                                  [self] {
                                                      if (self) startUnawaited(self->onPressed(), self);
                                                  },
                                              .icon = Icons::checkCircle});
    button->setObjectName(QStringLiteral("deliveryConfirmationButtonFace"));
    button_ = button;
    layout()->addWidget(button);
}

QCoro::Task<> DeliveryConfirmationButton::onPressed() {
    QPointer<DeliveryConfirmationButton> self(this);
    QPointer<PurchaseOrderOpenCubit> cubit = cubit_;
    if (!cubit || !cubit->state().purchaseOrder.data) co_return;
    const QString uid = cubit->state().purchaseOrder.data->purchaseOrderUid;
    const QList<Receivement> confirmed = cubit->state().confirmedReceivements;
    std::optional<QString> existing;
    if (!confirmed.isEmpty()) {
        QCoro::Task<std::optional<PurchaseOrderReceivementListDialogResult>> listed =
            PurchaseOrderReceivementListDialog::open(this, confirmed, ReceivementModeENUM::confirm);
        const std::optional<PurchaseOrderReceivementListDialogResult> choice = co_await std::move(listed);
        // Closing the list does nothing; nor does a list that outlived its screen.
        if (!choice || !self || !cubit || !cubit->state().purchaseOrder.data ||
            cubit->state().purchaseOrder.data->purchaseOrderUid != uid)
            co_return;
        if (!choice->isNew && choice->receivement) existing = choice->receivement->receivementUid;
    }
    QCoro::Task<> confirming = onOpenDeliveryConfirmation(self, cubit, std::move(existing));
    co_await std::move(confirming);
}

} // namespace palvik
