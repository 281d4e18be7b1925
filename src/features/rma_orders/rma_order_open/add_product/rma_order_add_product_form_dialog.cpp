// The RMA order's add-product form: its loading and error looks, the form itself and the outcome
// of adding or updating the line.
#include "features/rma_orders/rma_order_open/add_product/rma_order_add_product_form_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "core/api_number_helpers.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dropdowns/future_warehouse_access_dropdown_widget.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_product.h"
#include "data/repository/repositories.h"
#include "features/rma_orders/rma_order_open/add_product/rma_order_add_product_form_cubit.h"
#include "features/rma_orders/rma_order_open/cubit/rma_order_open_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <any>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {
namespace rma_add_product_form {

GlobalDialogArgs frameFor(const RMAOrderAddProductFormCubit &form) {
    const AppLocalizations &t = AppLocalizations::current();
    GlobalDialogArgs frame;
    frame.title = form.state().isNewLine() ? t.add() : t.edit();
    frame.width = 600;
    frame.child = new QWidget;
    return frame;
}

// Units with a space between thousands and decimals only for a fraction; the same for amounts.
QString fieldText(qint64 hundredths) { return Price::fromInt(hundredths).displayableRaw(); }

QString totalText(const RMAOrderAddProductFormCubit &form) {
    return form.state().rmaOrderItemFormData.totalPrice().displayable();
}

} // namespace rma_add_product_form
} // namespace

RMAOrderAddProductFormDialog::RMAOrderAddProductFormDialog(RMAOrderOpenCubit *open, RMAOrderAddProductFormCubit *form,
                                                           WarehouseRepository &warehouses, StockRepository &stock,
                                                           QString currencyCode, QWidget *parent)
    : GlobalDialog(rma_add_product_form::frameFor(*form), parent), open_(open), form_(form), warehouses_(warehouses),
      stock_(stock), currencyCode_(std::move(currencyCode)), overlay_(this) {
    setObjectName(QStringLiteral("RMAOrderAddProductFormDialog"));
    form_->setParent(this);
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    showLook();
    form_->listen(this, [this](const RMAOrderAddProductFormState &was, const RMAOrderAddProductFormState &now) {
        if (was.initState.status != now.initState.status) showLook();
        if (total_) total_->setText(rma_add_product_form::totalText(*form_));
    });
    if (open_)
        open_->listen(this, [this](const RMAOrderOpenState &, const RMAOrderOpenState &now) { onOrderState(now); });
}

void RMAOrderAddProductFormDialog::showLook() {
    const AsyncState<> &init = form_->state().initState;
    const Look look = init.isComplete() ? Look::form : init.isError() ? Look::error : Look::loading;
    if (look_ == look && look != Look::error) return;
    look_ = look;
    delete content_;
    warehouse_ = nullptr;
    note_ = nullptr;
    quantity_ = nullptr;
    costPrice_ = nullptr;
    total_ = nullptr;
    submit_ = nullptr;
    error_ = nullptr;
    QPointer<RMAOrderAddProductFormCubit> form(form_);
    switch (look) {
    case Look::loading:
        content_ = new GlobalWorkingIndicatorWidget(50);
        break;
    case Look::error:
        error_ = GlobalErrorWidget::retry(
            [form] {
                if (form) startUnawaited(form->onInit());
            },
            AppLocalizations::current().somethingWentWrong(), init.error.value_or(QString()));
        content_ = error_;
        break;
    case Look::form:
        content_ = buildForm();
        break;
    }
    // The loading and error looks keep room for the error view with its retry.
    if (look != Look::form) content_->setMinimumHeight(260);
    body()->layout()->addWidget(content_);
}

QWidget *RMAOrderAddProductFormDialog::buildForm() {
    const AppLocalizations &t = AppLocalizations::current();
    const RMAOrderAddProductFormState &s = form_->state();
    const RMAOrderItemFormData &data = s.rmaOrderItemFormData;
    QPointer<RMAOrderAddProductFormCubit> form(form_);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("AddProductFormDialogView"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    GlobalListItemArgs productRow;
    productRow.child = new GlobalListItemBodyProduct(s.product);
    auto *card = new GlobalListItem(std::move(productRow));
    card->setFocusPolicy(Qt::NoFocus);
    column->addWidget(card);

    FutureWarehouseAccessDropdownArgs warehouse;
    warehouse.storeUid = open_ && open_->state().data.data ? open_->state().rmaOrder().storeUid : QString();
    warehouse.role = WarehouseAccessRoleENUM::reserve;
    warehouse.productUid = s.product.productUid;
    if (!data.warehouseUid.isEmpty()) warehouse.selectedWarehouseUid = data.warehouseUid;
    warehouse.autofocus = true;
    warehouse.onChanged = [form](const std::optional<WarehouseAccess> &chosen) {
        if (form && chosen) form->onWarehouseUidChanged(chosen->warehouseUid);
    };
    warehouse_ = new FutureWarehouseAccessDropdownWidget(warehouses_, stock_, std::move(warehouse));
    column->addWidget(warehouse_);

    GlobalTextFieldArgs note;
    note.label = t.note();
    note.initialValue = data.note;
    note.minLines = 3;
    note.maxLines = 6;
    note.onChanged = [form](const QString &text) {
        if (form) form->onNoteChanged(text);
    };
    note_ = new GlobalTextFieldWidget(std::move(note));
    column->addWidget(note_);

    auto *amounts = new QWidget;
    auto *row = new QHBoxLayout(amounts);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    GlobalAmountTextFieldArgs quantity;
    quantity.label = t.quantity();
    quantity.initialValue = rma_add_product_form::fieldText(data.requestedQuantity);
    quantity.textAlign = Qt::AlignHCenter;
    quantity.required = true;
    quantity.allowDecimal = true;
    quantity.allowZero = false;
    quantity.allowNegative = false;
    quantity.defaultErrorText = t.invalidNumber();
    quantity.onChanged = [form](const QString &text) {
        if (form) form->onRequestedQuantityChanged(parseStringToApiDecimalValueOrNull(text).value_or(0));
    };
    quantity_ = new GlobalAmountTextFieldWidget(std::move(quantity));
    GlobalAmountTextFieldArgs price;
    price.label = t.costPrice();
    price.suffixText = currencyCode_;
    price.initialValue = rma_add_product_form::fieldText(data.requestedUnitPrice);
    price.textAlign = Qt::AlignRight;
    price.required = true;
    price.allowDecimal = true;
    price.allowZero = false;
    price.allowNegative = false;
    price.defaultErrorText = t.invalidAmount();
    price.onChanged = [form](const QString &text) {
        if (form) form->onRequestedUnitPriceChanged(parseStringToApiDecimalValueOrNull(text).value_or(0));
    };
    costPrice_ = new GlobalAmountTextFieldWidget(std::move(price));
    row->addWidget(quantity_, 1);
    row->addWidget(costPrice_, 1);
    column->addWidget(amounts);

    auto *totalRow = new QWidget;
    auto *totalLayout = new QHBoxLayout(totalRow);
    totalLayout->setContentsMargins(0, 0, 0, 0);
    auto *totalTitle = new QLabel(t.total());
    totalTitle->setTextFormat(Qt::PlainText);
    total_ = new QLabel(rma_add_product_form::totalText(*form_));
    total_->setObjectName(QStringLiteral("rmaOrderAddProductTotal"));
    total_->setTextFormat(Qt::PlainText);
    QFont bold = total_->font();
    bold.setBold(true);
    total_->setFont(bold);
    totalLayout->addWidget(totalTitle);
    totalLayout->addStretch(1);
    totalLayout->addWidget(total_);
    column->addWidget(totalRow);

    GlobalButtonArgs wide;
    wide.expandWidth = true;
    submit_ = GlobalButtonPrimary::submit([this] { submit(); }, wide, s.isNewLine() ? t.add() : t.update());
    submit_->setObjectName(QStringLiteral("rmaOrderAddProductSubmit"));
    column->addWidget(submit_);
    FormShortcutCallbacks keys;
    keys.submit = [this] { submit(); };
    new GlobalFormShortcuts(view, std::move(keys));
    return view;
}

void RMAOrderAddProductFormDialog::submit() {
    if (look_ != Look::form || !open_ || submitted_) return;
    // The warehouse is no part of the check: without a choice the backend decides.
    const bool quantityValid = quantity_->validate();
    const bool priceValid = costPrice_->validate();
    if (!quantityValid || !priceValid) return;
    const RMAOrderAddProductFormState &s = form_->state();
    submitted_ = true;
    if (s.isNewLine())
        startUnawaited(open_->onAddRMAOrderItem(s.rmaOrderItemFormData, s.product.productUid), this);
    else
        startUnawaited(open_->onUpdateRMAOrderItem(s.rmaOrderItemFormData, *s.rmaOrderItemFormData.rmaOrderItemUid),
                       this);
}

void RMAOrderAddProductFormDialog::onOrderState(const RMAOrderOpenState &now) {
    if (!submitted_) return;
    const AsyncState<QString> &outcome =
        form_->state().isNewLine() ? now.addRMAOrderItemState : now.updateRMAOrderItemState;
    overlay_.set(outcome.isInProgress());
    if (outcome.isInProgress() || outcome.isIdle()) return;
    submitted_ = false;
    const QString fallback = AppLocalizations::current().somethingWentWrong();
    if (outcome.isError()) {
        const QString text = outcome.error.value_or(QString());
        // The form stays open with everything typed.
        GlobalBanner::showErrorBanner(text.isEmpty() ? fallback : text);
        return;
    }
    const QString text = outcome.data.value_or(QString());
    GlobalBanner::showSuccessBanner(text.isEmpty() ? fallback : text);
    if (Route *r = route()) r->pop(std::any(true));
}

QCoro::Task<std::optional<bool>> RMAOrderAddProductFormDialog::open(QWidget *from, std::optional<RMAOrderItem> line,
                                                                    StoreProduct product, RMAOrderOpenCubit *open) {
    if (!open) open = findAbove<RMAOrderOpenCubit>(from);
    AppScope *scope = AppScope::of(from);
    if (!open || !scope || !open->state().data.data) co_return std::nullopt;
    Repositories &repositories = scope->repositories();
    auto *form = new RMAOrderAddProductFormCubit(open->state().rmaOrder().supplierUid, std::move(product),
                                                 std::move(line), repositories.supplierRepository());
    // Made outside the co_await: the arguments are aggregates passed by value.
    auto *dialog = new RMAOrderAddProductFormDialog(open, form, repositories.warehouseRepository(),
                                                    repositories.stockRepository(), scope->deviceManager().currencyCode());
    QCoro::Task<std::optional<bool>> shown =
        GlobalDialog::open<bool>(from, dialog, QStringLiteral("RMAOrderAddProductFormDialog"));
    co_return co_await std::move(shown);
}

} // namespace palvik
