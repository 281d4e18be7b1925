// The set-valid-from dialog of the marked prices.
#include "features/pricelists/pricelist_open_set_from_date_of_selected_dialog.h"

#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_time_form_field_widget.h"
#include "features/pricelists/pricelist_open_cubit.h"
#include "features/pricelists/pricelist_prices_list_widget.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs setFromDateFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().pricelistSelectionSetFromDateLabel();
    frame.width = 300;
    frame.child = new QWidget;
    return frame;
}

} // namespace

PricelistOpenSetFromDateOfSelectedDialog::PricelistOpenSetFromDateOfSelectedDialog(PricelistOpenCubit *cubit,
                                                                                   QList<PricelistPrice> rows,
                                                                                   QWidget *parent)
    : GlobalDialog(setFromDateFrame(), parent), cubit_(cubit), rows_(std::move(rows)) {
    setObjectName(QStringLiteral("PricelistOpenSetFromDateOfSelectedDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(12);
    GlobalDateFieldArgs date;
    date.label = t.fromDate();
    date.isRequired = true;
    date.autofocus = true;
    date.onChanged = [this](const std::optional<DateTime> &d) {
        if (!d) return;
        chosenDate_ = d;
        if (submit_) submit_->setButtonDisabled(false);
    };
    date_ = new GlobalDateFieldWidget(std::move(date));
    GlobalTimeFormFieldArgs time;
    time.initialTime = TimeOfDay{0, 0};
    time.errorText = t.invalid();
    time.onChanged = [this](const std::optional<TimeOfDay> &v) {
        if (v) chosenTime_ = *v;
    };
    time_ = new GlobalTimeFormFieldWidget(std::move(time));
    rowLayout->addWidget(date_, 2);
    rowLayout->addWidget(time_, 1);
    GlobalKeyboardTraversalConfig keys;
    keys.handleArrowLeft = true;
    keys.handleArrowRight = true;
    keys.handleEnter = true;
    column->addWidget(new GlobalKeyboardTraversalWidget(row, keys));
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    wide.disabled = true;
    submit_ = GlobalButtonPrimary::submit([this] { submit(); }, wide, t.pricelistSelectionSetFromDateLabel());
    column->addWidget(submit_);
    new GlobalFormShortcuts(body(), {.submit = [this] { submit(); }});
}

void PricelistOpenSetFromDateOfSelectedDialog::submit() {
    if (!chosenDate_ || !GlobalForm::validate(body())) return;
    if (!GlobalTimeFormFieldWidget::isFormattedTimeStringValid(time_->text()) || !tryParseTimeOfDay(time_->text())) return;
    if (cubit_) cubit_->onMultiplePriceFromDateChanged(*chosenDate_, chosenTime_, rows_);
    if (Route *r = route()) r->dismiss();
}

QCoro::Task<> PricelistOpenSetFromDateOfSelectedDialog::open(QWidget *from, QList<PricelistPrice> rows) {
    PricelistOpenCubit *cubit = findAbove<PricelistOpenCubit>(from);
    if (!cubit) co_return;
    co_await GlobalDialog::open<bool>(from, new PricelistOpenSetFromDateOfSelectedDialog(cubit, std::move(rows)),
                                      QStringLiteral("PricelistOpenSetFromDateOfSelectedDialog"));
}


} // namespace palvik
