// The change offer to order question and its listener.
#include "features/sale/features/offer/change_offer_to_order_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "data/repository/repositories.h"
#include "features/sale/features/offer/change_offer_to_order_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

namespace {

GlobalConfirmDialogArgs questionArgs(const std::shared_ptr<QPointer<ChangeOfferToOrderDialog>> &self) {
    GlobalConfirmDialogArgs args;
    args.type = GlobalConfirmDialogType::yesNo;
    args.bodyText = AppLocalizations::current().offerPaymentConfirmationText();
    args.onConfirm = [self] {
        ChangeOfferToOrderDialog *dialog = *self;
        if (!dialog) return;
        startUnawaited(dialog->cubit()->onChangeOfferToOrder(), dialog);
    };
    args.onCancel = [self] {
        ChangeOfferToOrderDialog *dialog = *self;
        if (!dialog || dialog->cubit()->state().isInProgress()) return;
        if (Route *r = dialog->route(); r && r->isPending()) r->dismiss();
    };
    return args;
}

} // namespace

ChangeOfferToOrderDialog::ChangeOfferToOrderDialog(ChangeOfferToOrderCubit *cubit, QWidget *parent)
    : ChangeOfferToOrderDialog(cubit, std::make_shared<QPointer<ChangeOfferToOrderDialog>>(), parent) {}

ChangeOfferToOrderDialog::ChangeOfferToOrderDialog(ChangeOfferToOrderCubit *cubit,
                                                   std::shared_ptr<QPointer<ChangeOfferToOrderDialog>> self,
                                                   QWidget *parent)
    : GlobalConfirmDialog(questionArgs(self), parent), cubit_(cubit) {
    *self = this;
    setObjectName(QString::fromLatin1(routeName));
    cubit_->setParent(this);
    cubit_->listen(this, [this](const AsyncState<Order> &previous, const AsyncState<Order> &now) {
        if (previous.status == now.status) return;
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) {
            if (now.isInProgress()) overlay->show();
            else if (previous.isInProgress()) overlay->hide();
        }
        if (now.isComplete() && now.data) {
            if (Route *r = route(); r && r->isPending()) r->pop(*now.data);
        } else if (now.isError()) {
            const QString text = now.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
        }
    });
}

ChangeOfferToOrderDialog::~ChangeOfferToOrderDialog() { cubit_->close(); }

QCoro::Task<std::optional<Order>> ChangeOfferToOrderDialog::open(QWidget *from, QString orderUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope || orderUid.isEmpty()) co_return std::nullopt;
    auto *cubit = new ChangeOfferToOrderCubit(offerOrderKeyFor(from, orderUid), scope->repositories().orderRepository());
    auto *dialog = new ChangeOfferToOrderDialog(cubit);
    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(routeName));
    if (!route) co_return std::nullopt;
    co_return co_await RouteHost::awaitResult<Order>(route);
}

} // namespace palvik
