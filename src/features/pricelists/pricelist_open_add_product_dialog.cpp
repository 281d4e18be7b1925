// The add-product dialog of the price list dialog.
#include "features/pricelists/pricelist_open_add_product_dialog.h"

#include "core/api_number_helpers.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/time_source.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_time_form_field_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_product.h"
#include "data/models/product/store_product.h"
#include "features/pricelists/pricelist_open_cubit.h"
#include "features/pricelists/pricelist_prices_list_widget.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs addProductFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().addProduct();
    frame.width = 640;
    frame.child = new QWidget;
    return frame;
}

// The last price added in this price list dialog gives the start, else now at 00:00.
PricelistOpenAddProductState startOf(const PricelistOpenCubit *open, Product product) {
    PricelistOpenAddProductState s;
    s.product = std::move(product);
    const std::optional<PricelistPrice> &last = open->state().lastPriceAddedInSession;
    if (last) {
        s.fromDate = last->fromDate.toLocal();
        s.fromTime = timeOfDayOf(last->fromDate);
    } else {
        s.fromDate = TimeSource::current().now().toLocal();
        s.fromTime = {0, 0};
    }
    return s;
}

} // namespace

DateTime PricelistOpenAddProductState::fromDateWithTime() const { return localDateAtTime(fromDate, fromTime); }

void PricelistOpenAddProductCubit::onPriceChanged(qint64 price) {
    PricelistOpenAddProductState s = state();
    s.price = price;
    emit(std::move(s));
}

void PricelistOpenAddProductCubit::onFromDateChanged(const DateTime &date) {
    PricelistOpenAddProductState s = state();
    s.fromDate = date;
    emit(std::move(s));
}

void PricelistOpenAddProductCubit::onFromTimeChanged(TimeOfDay time) {
    PricelistOpenAddProductState s = state();
    s.fromTime = time;
    emit(std::move(s));
}

PricelistOpenAddProductDialog::PricelistOpenAddProductDialog(PricelistOpenCubit *open, Product product, QWidget *parent)
    : GlobalDialog(addProductFrame(), parent), open_(open),
      cubit_(new PricelistOpenAddProductCubit(startOf(open, std::move(product)), this)), overlay_(this) {
    setObjectName(QStringLiteral("PricelistOpenAddProductDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    const PricelistOpenAddProductState &s = cubit_->state();
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    GlobalListItemArgs productRow;
    productRow.child = new GlobalListItemBodyProduct(StoreProduct::fromProduct(s.product));
    column->addWidget(new GlobalListItem(std::move(productRow)));

    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(12);
    QPointer<PricelistOpenAddProductCubit> c = cubit_;
    GlobalAmountTextFieldArgs amount;
    amount.autofocus = true;
    amount.label = t.newPrice();
    amount.initialValue = Price::fromInt(s.price).displayableRawNoDecicmasIfZero();
    amount.textAlign = Qt::AlignCenter;
    amount.allowZero = true;
    amount.textInputAction = TextInputAction::next;
    amount.onChanged = [c](const QString &text) {
        if (c) c->onPriceChanged(parseStringToApiDecimalValueOrNull(text).value_or(0));
    };
    price_ = new GlobalAmountTextFieldWidget(std::move(amount));
    GlobalDateFieldArgs date;
    date.label = t.fromDate();
    date.isRequired = true;
    date.initialDate = s.fromDate;
    date.onChanged = [c](const std::optional<DateTime> &d) {
        if (c && d) c->onFromDateChanged(*d);
    };
    date_ = new GlobalDateFieldWidget(std::move(date));
    date_->setFixedWidth(145);
    GlobalTimeFormFieldArgs time;
    time.initialTime = s.fromTime;
    time.onChanged = [c](const std::optional<TimeOfDay> &v) {
        if (c && v) c->onFromTimeChanged(*v);
    };
    time_ = new GlobalTimeFormFieldWidget(std::move(time));
    rowLayout->addWidget(price_, 1);
    rowLayout->addWidget(date_);
    rowLayout->addWidget(time_);
    GlobalKeyboardTraversalConfig keys;
    keys.handleArrowLeft = true;
    keys.handleArrowRight = true;
    keys.handleEnter = true;
    column->addWidget(new GlobalKeyboardTraversalWidget(row, keys));

    GlobalButtonArgs wide;
    wide.expandWidth = true;
    submit_ = GlobalButtonPrimary::submit([this] { submit(); }, wide, t.addProduct());
    column->addWidget(submit_);
    new GlobalFormShortcuts(body(), {.submit = [this] { submit(); }});

    if (!open_) return;
    open_->listen(this, [this](const PricelistOpenState &previous, const PricelistOpenState &now) {
        const auto &was = previous.productAddState, &is = now.productAddState;
        overlay_.set(is.isInProgress());
        if (is.isError() && !was.isError()) {
            const QString text = is.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
        }
        if (is.isComplete() && !was.isComplete()) {
            if (Route *r = route()) r->dismiss();
        }
    });
}

void PricelistOpenAddProductDialog::submit() {
    if (!open_ || open_->state().productAddState.isInProgress()) return;
    if (!GlobalForm::validate(body())) return;
    if (!GlobalTimeFormFieldWidget::isFormattedTimeStringValid(time_->text()) || !tryParseTimeOfDay(time_->text())) return;
    const PricelistOpenAddProductState &s = cubit_->state();
    open_->onProductAdded({s.fromDateWithTime(), s.price, s.product.productUid, std::nullopt});
}

QCoro::Task<> PricelistOpenAddProductDialog::open(QWidget *from, Product product, PricelistOpenCubit *open) {
    if (!open) open = findAbove<PricelistOpenCubit>(from);
    if (!open) co_return;
    // Made outside the co_await: the product argument is an aggregate passed by value.
    auto *dialog = new PricelistOpenAddProductDialog(open, std::move(product));
    co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("PricelistOpenAddProductDialog"));
}


} // namespace palvik
