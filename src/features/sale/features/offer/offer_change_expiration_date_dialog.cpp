// The expiration date dialog of the open offer.
#include "features/sale/features/offer/offer_change_expiration_date_dialog.h"

#include "app/app_scope.h"
#include "app/app_view_registry.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/day_boundaries.h"
#include "core/keys/key_router.h"
#include "core/time_source.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QVBoxLayout>

namespace palvik {

OfferChangeExpirationDateDialog::OfferChangeExpirationDateDialog(SaleCubit &sale, QWidget *parent)
    : GlobalDialog(
          [] {
              GlobalDialogArgs frame;
              frame.title = AppLocalizations::current().setExpirationDateForOffer();
              frame.child = new QWidget;
              return frame;
          }(),
          parent),
      sale_(&sale) {
    setObjectName(QString::fromLatin1(routeName));
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<OfferChangeExpirationDateDialog> self(this);
    firstDate_ = endOfDate(TimeSource::current().now());
    const std::optional<Order> &order = sale.state().order.data;
    initialDate_ = order && order->validUntil ? *order->validUntil : firstDate_;
    chosenDate_ = initialDate_;

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    GlobalDateFieldArgs date;
    date.label = t.date();
    date.initialDate = initialDate_;
    date.firstDate = firstDate_;
    date.isRequired = true;
    date.autofocus = true;
    date.onChanged = [self](const std::optional<DateTime> &chosen) {
        if (!self || !chosen) return;
        self->chosenDate_ = *chosen;
        self->submit_->setButtonDisabled(endOfDateUtc(self->chosenDate_) == endOfDateUtc(self->initialDate_));
    };
    date_ = new GlobalDateFieldWidget(std::move(date));
    column->addWidget(date_);
    submit_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.expandWidth = true});
    submit_->setButtonDisabled(true);
    column->addWidget(submit_);
    // Ctrl+Enter submits the unchanged date as well.
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });

    sale.listen(this, [self](const SaleState &previous, const SaleState &current) {
        if (!self) return;
        const AsyncState<QString> &s = current.offerValidUntilDateUpdateState;
        if (previous.offerValidUntilDateUpdateState == s) return;
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(self))
            s.isInProgress() ? overlay->show() : overlay->hide();
        if (!self->writing_) return;
        if (s.isError()) {
            self->writing_ = false;
            GlobalBanner::showErrorBanner(s.error && !s.error->isEmpty()
                                              ? *s.error
                                              : AppLocalizations::current().somethingWentWrong());
        } else if (s.isComplete()) {
            self->writing_ = false;
            GlobalBanner::showSuccessBanner(s.data.value_or(QString()));
            if (Route *r = self->route()) r->pop(true);
        }
    });
}

// The date field follows the application's focus changes: take the focus off it while it is
// whole, so that it is not told of the change its own destruction makes.
OfferChangeExpirationDateDialog::~OfferChangeExpirationDateDialog() {
    if (date_ && date_->isAncestorOf(QApplication::focusWidget())) setFocus();
}

void OfferChangeExpirationDateDialog::submit() {
    // One write at a time.
    if (writing_ || !sale_) return;
    if (!GlobalForm::validate(body())) return;
    writing_ = true;
    startUnawaited(sale_->onOfferValidUntilDateUpdated(chosenDate_), this);
}

QCoro::Task<> OfferChangeExpirationDateDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope || !scope->saleCubit().state().hasOpenOrder()) co_return;
    co_await GlobalDialog::open<bool>(from, new OfferChangeExpirationDateDialog(scope->saleCubit()),
                                      QString::fromLatin1(routeName));
}

void OfferChangeExpirationDateDialog::registerView() {
    AppViewRegistry::instance().registerDialog(QString::fromLatin1(routeName),
                                               [](QWidget *from, QVariantMap) -> QCoro::Task<> {
        co_await OfferChangeExpirationDateDialog::open(from);
    });
}

} // namespace palvik
