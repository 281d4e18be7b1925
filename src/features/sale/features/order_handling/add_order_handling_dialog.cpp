// AddOrderHandlingDialog.
#include "features/sale/features/order_handling/add_order_handling_dialog.h"

#include "app/app_scope.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/keys/key_router.h"
#include "core/text_theme.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_working_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs handlingArgs() {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().orderHandlingSelectDialogTitle();
    args.child = new QWidget;
    return args;
}

} // namespace

AddOrderHandlingDialog::AddOrderHandlingDialog(SaleCubit &sale, QWidget *parent)
    : GlobalDialog(handlingArgs(), parent), sale_(sale) {
    setObjectName(QString::fromLatin1(routeName));
    const AppLocalizations &t = AppLocalizations::current();
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    content_ = new QWidget;
    auto *contentLayout = new QVBoxLayout(content_);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content_);
    QPointer<AddOrderHandlingDialog> self(this);
    const auto submitNow = [self] {
        if (self) self->submit();
    };
    column->addWidget(GlobalButtonSecondary::submit(t.saveAndClose(), submitNow, {.expandWidth = true}));
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), submitNow);

    initialiseChoice(sale_.state());
    showHandlings(sale_.state());
    sale_.listen(this, [this](const SaleState &previous, const SaleState &state) { follow(previous, state); });
}

void AddOrderHandlingDialog::initialiseChoice(const SaleState &state) {
    if (initialised_ || !state.handlings.isComplete()) return;
    initialised_ = true;
    chosen_ = state.selectedHandling();
}

void AddOrderHandlingDialog::showHandlings(const SaleState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    QLayout *layout = content_->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    dropDown_ = nullptr;
    error_.clear();
    QWidget *shown = nullptr;
    if (state.handlings.isComplete()) {
        GlobalDropDownArgs<Handling> args;
        args.label = t.chooseHandling();
        args.searchHintText = t.search();
        args.emptyText = t.noHandling();
        args.showSearch = true;
        args.isRequired = false;
        args.autofocus = true;
        args.items = state.handlings.data.value_or(QList<Handling>());
        args.itemLabel = [](const Handling &h) { return h.name; };
        args.value = chosen_;
        QPointer<AddOrderHandlingDialog> self(this);
        args.onChanged = [self](const std::optional<Handling> &handling) {
            if (self) self->chosen_ = handling;
        };
        auto *dropDown = new GlobalDropDownButtonWidget<Handling>(std::move(args));
        dropDown_ = dropDown;
        shown = dropDown;
    } else if (state.handlings.status == AsyncStatus::error) {
        error_ = state.handlings.error.value_or(t.somethingWentWrong());
        QLabel *label = plainLabel(error_, currentTextTheme().bodyMedium);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        shown = label;
    } else {
        shown = new GlobalWorkingWidget(QString());
    }
    layout->addWidget(shown);
    shown->show();
    if (Route *r = route()) r->relayout();
}

void AddOrderHandlingDialog::submit() {
    const SaleState &state = sale_.state();
    if (state.orderHandlingUpdateState.isInProgress()) return;
    // Without the tenant's handlings the choice never started from the order: saving it would
    // take off handlings the user was never shown.
    if (!initialised_ && state.order.data && !state.order.data->orderhandlings.isEmpty()) {
        const QString text = state.handlings.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
        return;
    }
    startUnawaited(sale_.onUpdateHandlingOnOrder(chosen_), this);
}

void AddOrderHandlingDialog::follow(const SaleState &previous, const SaleState &state) {
    if (previous.handlings != state.handlings) {
        initialiseChoice(state);
        showHandlings(state);
    }
    const AsyncState<> &was = previous.orderHandlingUpdateState;
    const AsyncState<> &now = state.orderHandlingUpdateState;
    if (was.status == now.status) return;
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) {
        if (now.isInProgress()) overlay->show();
        else if (was.isInProgress()) overlay->hide();
    }
    const AppLocalizations &t = AppLocalizations::current();
    if (now.isComplete()) {
        GlobalBanner::showSuccessBanner(t.orderHandlingUpdatedSuccessBannerText());
        if (Route *r = route(); r && r->isPending()) r->dismiss();
    } else if (now.isError()) {
        const QString text = now.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
    }
}

QCoro::Task<> AddOrderHandlingDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope || !scope->saleCubit().state().hasOpenOrder()) co_return;
    co_await GlobalDialog::open<bool>(from, new AddOrderHandlingDialog(scope->saleCubit()),
                                      QString::fromLatin1(routeName));
}

} // namespace palvik
