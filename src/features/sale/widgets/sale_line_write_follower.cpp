// The follower of a dialog's sale line write.
#include "features/sale/widgets/sale_line_write_follower.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "features/sale/sale_cubit.h"
#include "l10n/app_localizations.h"

namespace palvik {

SaleLineWriteFollower::SaleLineWriteFollower(GlobalDialog *dialog, SaleCubit &sale, QString updatedBanner,
                                             std::optional<QString> removedBanner)
    : QObject(dialog), dialog_(dialog), updatedBanner_(std::move(updatedBanner)),
      removedBanner_(std::move(removedBanner)) {
    sale.listen(this, [this](const SaleState &previous, const SaleState &current) {
        if (!writing_ || !dialog_) return;
        const auto follow = [this](const auto &before, const auto &now, const QString &banner) {
            if (before == now) return;
            GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(dialog_);
            if (now.isInProgress()) {
                if (overlay) overlay->show();
                return;
            }
            if (overlay) overlay->hide();
            if (now.isComplete()) {
                writing_ = false;
                GlobalBanner::showSuccessBanner(banner);
                if (Route *route = dialog_->route(); route && route->isPending()) route->dismiss();
            } else if (now.isError()) {
                writing_ = false;
                const QString message = now.error.value_or(QString());
                GlobalBanner::showErrorBanner(message.isEmpty() ? AppLocalizations::current().somethingWentWrong()
                                                                : message);
            }
        };
        follow(previous.orderItemUpdateState, current.orderItemUpdateState, updatedBanner_);
        if (writing_ && dialog_ && removedBanner_)
            follow(previous.orderItemRemoveState, current.orderItemRemoveState, *removedBanner_);
    });
}

} // namespace palvik
