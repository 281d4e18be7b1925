// The set-price dialog of the marked prices.
#include "features/pricelists/pricelist_open_set_price_of_selected_dialog.h"

#include "core/api_number_helpers.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "features/pricelists/pricelist_open_cubit.h"
#include "features/pricelists/pricelist_prices_list_widget.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs setPriceFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().pricelistSelectionSetPriceLabel();
    frame.width = 200;
    frame.child = new QWidget;
    return frame;
}

} // namespace

PricelistOpenSetPriceOfSelectedDialog::PricelistOpenSetPriceOfSelectedDialog(PricelistOpenCubit *cubit,
                                                                             QList<PricelistPrice> rows,
                                                                             QWidget *parent)
    : GlobalDialog(setPriceFrame(), parent), cubit_(cubit), rows_(std::move(rows)) {
    setObjectName(QStringLiteral("PricelistOpenSetPriceOfSelectedDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    GlobalAmountTextFieldArgs amount;
    amount.autofocus = true;
    amount.label = t.newPrice();
    amount.textAlign = Qt::AlignCenter;
    amount.allowZero = false;
    amount.onChanged = [this](const QString &text) {
        if (submit_) submit_->setButtonDisabled(text.isEmpty());
    };
    amount.onSubmitted = [this](const QString &) { submit(); };
    field_ = new GlobalAmountTextFieldWidget(std::move(amount));
    column->addWidget(field_);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    wide.disabled = true;
    submit_ = GlobalButtonPrimary::submit([this] { submit(); }, wide, t.pricelistSelectionSetPriceLabel());
    column->addWidget(submit_);
    new GlobalFormShortcuts(body(), {.submit = [this] { submit(); }});
}

void PricelistOpenSetPriceOfSelectedDialog::submit() {
    if (field_->text().isEmpty() || !field_->validate()) return;
    const std::optional<qint64> price = parseStringToApiDecimalValueOrNull(field_->text());
    if (!price) return;
    // Pending edits only: nothing goes out until the price list is saved.
    if (cubit_) cubit_->onMultiplePriceNewPriceChanged(*price, rows_);
    if (Route *r = route()) r->dismiss();
}

QCoro::Task<> PricelistOpenSetPriceOfSelectedDialog::open(QWidget *from, QList<PricelistPrice> rows) {
    PricelistOpenCubit *cubit = findAbove<PricelistOpenCubit>(from);
    if (!cubit) co_return;
    co_await GlobalDialog::open<bool>(from, new PricelistOpenSetPriceOfSelectedDialog(cubit, std::move(rows)),
                                      QStringLiteral("PricelistOpenSetPriceOfSelectedDialog"));
}


} // namespace palvik
