// A dialog's general data write followed to its end.
#include "features/purchase_orders/purchase_order_open/features/general_data_write.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/dialog/global_dialog.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "l10n/app_localizations.h"

#include <any>

namespace palvik {

GeneralDataWrite::GeneralDataWrite(GlobalDialog *dialog, PurchaseOrderOpenCubit *purchaseOrderCubit,
                                   QString successText)
    : QObject(dialog), dialog_(dialog), cubit_(purchaseOrderCubit), successText_(std::move(successText)),
      overlay_(dialog) {
    if (!cubit_) return;
    cubit_->listen(this, [this](const PurchaseOrderOpenState &previous, const PurchaseOrderOpenState &s) {
        if (!sent_) return;
        const AsyncState<> &was = previous.updateGeneralDataState, &now = s.updateGeneralDataState;
        overlay_.set(now.isInProgress());
        if (was == now || now.isInProgress()) return;
        sent_ = false;
        // Reset by another action's change: nothing more to follow.
        if (now.isIdle()) return;
        if (now.isError()) {
            const QString text = now.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
            return;
        }
        GlobalBanner::showSuccessBanner(successText_);
        if (dialog_)
            if (Route *r = dialog_->route()) r->pop(std::any(true));
    });
}

bool GeneralDataWrite::send(PurchaseOrderGeneralFormData form) {
    if (!cubit_ || sent_) return false;
    sent_ = true;
    cubit_->onGeneralDataUpdated(std::move(form));
    return true;
}

} // namespace palvik
