// The till state holder's listener.
#include "features/till/till_cubit_listener.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/route_host.h"
#include "features/till/till_cubit.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {
void showErrorOf(const AsyncState<> &status) {
    const QString text = status.error.value_or(QString());
    GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
}
} // namespace

TillCubitListener::TillCubitListener(TillCubit &till, QWidget *child, QWidget *parent) : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(child);
    QPointer<TillCubitListener> self(this);
    till.listen(this, [self](const TillState &previous, const TillState &current) {
        if (self) self->onTill(previous, current);
    });
}

void TillCubitListener::onTill(const TillState &previous, const TillState &current) {
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
    for (const auto field : {&TillState::openCashdrawerState, &TillState::closeTillState}) {
        const AsyncState<> &before = previous.*field;
        const AsyncState<> &now = current.*field;
        if (before == now) continue;
        if (overlay) {
            if (now.isInProgress()) overlay->show();
            else overlay->hide();
        }
        if (now.isError()) showErrorOf(now);
        if (field != &TillState::closeTillState || !now.isComplete()) continue;
        GlobalBanner::showSuccessBanner(AppLocalizations::current().tillWasClosed());
        // A close till dialog on top keeps the status dialog under it.
        Route *route = Route::of(this);
        if (route && route->host() && route->host()->topRoute() == route) route->dismiss();
    }
}

} // namespace palvik
