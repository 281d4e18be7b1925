// The rename dialog of the open price list.
#include "features/pricelists/pricelist_open_edit_name_dialog.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_text_field_widget.h"
#include "features/pricelists/pricelist_open_cubit.h"
#include "features/pricelists/pricelist_prices_list_widget.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

// The frame refuses to close while the overlay of the save shows.
GlobalDialogArgs editNameFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().edit();
    frame.child = new QWidget;
    return frame;
}

} // namespace

PricelistOpenEditNameDialog::PricelistOpenEditNameDialog(PricelistOpenCubit *cubit, QWidget *parent)
    : GlobalDialog(editNameFrame(), parent), cubit_(cubit), overlay_(this) {
    setObjectName(QStringLiteral("PricelistOpenEditNameDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    if (cubit_ && cubit_->state().data.isComplete()) initialName_ = cubit_->state().data.value().pricelist().name;
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    GlobalTextFieldArgs name;
    name.autofocus = true;
    name.label = t.name();
    name.initialValue = initialName_;
    name.required = true;
    name.validator = [](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty()) return AppLocalizations::current().fieldIsRequired();
        return std::nullopt;
    };
    name.onChanged = [this](const QString &text) {
        const bool changed = text.trimmed() != initialName_.trimmed();
        if (changed == changed_) return;
        changed_ = changed;
        if (submit_) submit_->setButtonDisabled(!changed_);
    };
    name.onSubmitted = [this](const QString &) { submit(); };
    field_ = new GlobalTextFieldWidget(std::move(name));
    column->addWidget(field_);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    wide.disabled = true;
    submit_ = GlobalButtonPrimary::submit([this] { submit(); }, wide, t.save());
    column->addWidget(submit_);
    new GlobalFormShortcuts(body(), {.submit = [this] { submit(); }});

    if (!cubit_) return;
    cubit_->listen(this, [this](const PricelistOpenState &previous, const PricelistOpenState &s) {
        const AsyncState<> &was = previous.pricelistNameSaveState, &now = s.pricelistNameSaveState;
        overlay_.set(now.isInProgress());
        if (now.isError() && !was.isError()) {
            const QString text = now.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
        }
        if (now.isComplete() && !was.isComplete()) {
            GlobalBanner::showSuccessBanner(AppLocalizations::current().pricelistNameUpdatedSuccessBannerText());
            if (Route *r = route()) r->dismiss();
        }
    });
}

void PricelistOpenEditNameDialog::submit() {
    if (!changed_ || !cubit_ || cubit_->state().pricelistNameSaveState.isInProgress()) return;
    if (!field_->validate()) return;
    cubit_->onPricelistNameSaved(field_->text().trimmed());
}

QCoro::Task<> PricelistOpenEditNameDialog::open(QWidget *from) {
    PricelistOpenCubit *cubit = findAbove<PricelistOpenCubit>(from);
    if (!cubit) co_return;
    auto *dialog = new PricelistOpenEditNameDialog(cubit);
    co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("PricelistOpenEditNameDialog"));
}


} // namespace palvik
