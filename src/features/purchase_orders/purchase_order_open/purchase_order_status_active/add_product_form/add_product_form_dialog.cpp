// The add product form: its looks, the fields with their keys, the inter-store block, the totals
// and the outcome of writing the line.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/add_product_form/add_product_form_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/api_number_helpers.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/focus/focus_search.h"
#include "core/price.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_product_store_stock_info_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_product.h"
#include "data/repository/repositories.h"
#include "features/purchase_orders/items_for_product/purchase_order_items_for_product_view.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/add_product_form/purchase_order_add_product_form_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <any>

namespace palvik {

namespace {
namespace add_product_form_dialog {

GlobalDialogArgs frameFor(bool newLine) {
    const AppLocalizations &t = AppLocalizations::current();
    GlobalDialogArgs frame;
    frame.title = newLine ? t.add() : t.edit();
    frame.width = 720;
    frame.child = new QWidget;
    return frame;
}

QLabel *plain(const QString &text, QFont::Weight weight = QFont::Normal) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    if (weight != QFont::Normal) {
        QFont f = label->font();
        f.setWeight(weight);
        label->setFont(f);
    }
    return label;
}

void tint(QLabel *label, const QColor &colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// One line of the totals: the title at the left, the amount at the right.
QWidget *totalLine(const QString &title, const QString &amount, const char *name, std::optional<QColor> colour) {
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    QLabel *left = plain(title);
    QLabel *right = plain(amount, QFont::DemiBold);
    right->setObjectName(QString::fromLatin1(name));
    if (colour) {
        tint(left, *colour);
        tint(right, *colour);
    }
    row->addWidget(left);
    row->addStretch(1);
    row->addWidget(right);
    return line;
}

// Enter goes on to the next field.
void focusNext(GlobalTextFieldWidget *field) {
    if (field) moveFocusInOrder(field->focusNode(), true);
}

} // namespace add_product_form_dialog
} // namespace

AddProductFormDialog::AddProductFormDialog(PurchaseOrderOpenCubit *open, PurchaseOrderAddProductFormCubit *form,
                                           QWidget *parent)
    : GlobalDialog(add_product_form_dialog::frameFor(!form->state().purchaseOrderItem), parent), open_(open),
      form_(form), overlay_(this) {
    setObjectName(QString::fromLatin1(routeName));
    form_->setParent(this);
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    showLook();
    form_->listen(this, [this](const PurchaseOrderAddProductFormState &was, const PurchaseOrderAddProductFormState &now) {
        onFormState(was, now);
    });
    if (open_)
        open_->listen(this, [this](const PurchaseOrderOpenState &, const PurchaseOrderOpenState &now) { onOrderState(now); });
}

bool AddProductFormDialog::isPackage() const { return form_->storeProduct().isPackageProduct(); }

void AddProductFormDialog::onFormState(const PurchaseOrderAddProductFormState &was,
                                       const PurchaseOrderAddProductFormState &now) {
    if (was.initFormDataState.status != now.initFormDataState.status) {
        showLook();
        return;
    }
    if (look_ != Look::form) return;
    if (was.interStoreStockInfo != now.interStoreStockInfo || was.interStoreAvailability != now.interStoreAvailability ||
        was.formData.selectedInterStorePurchase != now.formData.selectedInterStorePurchase)
        rebuildInterStore();
    rebuildTotals();
}

void AddProductFormDialog::showLook() {
    const AsyncState<> &init = form_->state().initFormDataState;
    const Look look = init.isComplete() ? Look::form : init.isError() ? Look::error : Look::loading;
    if (look_ == look) return;
    look_ = look;
    delete content_;
    dpack_ = quantity_ = unitPrice_ = nullptr;
    supplierSku_ = note_ = nullptr;
    submit_ = nullptr;
    interStoreSlot_ = interStore_ = totals_ = error_ = nullptr;
    reserve_ = nullptr;
    fieldRow_ = nullptr;
    QPointer<PurchaseOrderAddProductFormCubit> form(form_);
    switch (look) {
    case Look::loading:
        content_ = new GlobalWorkingIndicatorWidget(50);
        break;
    case Look::error:
        content_ = GlobalErrorWidget::retry(
            [form] {
                if (form) startUnawaited(form->onInit());
            },
            AppLocalizations::current().somethingWentWrong(), init.error.value_or(QString()));
        content_->setObjectName(QStringLiteral("addProductFormRetry"));
        break;
    case Look::form:
        content_ = buildForm();
        break;
    }
    if (look != Look::form) content_->setMinimumHeight(260);
    body()->layout()->addWidget(content_);
}

QWidget *AddProductFormDialog::buildForm() {
    using namespace add_product_form_dialog;
    const AppLocalizations &t = AppLocalizations::current();
    const PurchaseOrderAddProductFormState &s = form_->state();
    const AddProductFormData &data = s.formData;
    const StoreProduct &product = form_->storeProduct();
    QPointer<PurchaseOrderAddProductFormCubit> form(form_);
    initialUnitPrice_ = data.unitPrice;
    existingItemHasInterStorePurchaseReservation_ =
        s.purchaseOrderItem && s.purchaseOrderItem->hasInterStoreReservationPurchaseOrder();

    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("AddProductFormDialogView"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    GlobalListItemArgs productRow;
    productRow.child = new GlobalListItemBodyProduct(product);
    auto *card = new GlobalListItem(std::move(productRow));
    card->setFocusPolicy(Qt::NoFocus);
    column->addWidget(card);

    interStoreSlot_ = new QWidget;
    auto *slotLayout = new QVBoxLayout(interStoreSlot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(interStoreSlot_);

    auto *fields = new QWidget;
    fieldRow_ = new QHBoxLayout(fields);
    fieldRow_->setContentsMargins(0, 0, 0, 0);
    fieldRow_->setSpacing(12);
    if (product.tradeUnit > 0) {
        GlobalAmountTextFieldArgs dpack;
        dpack.label = t.dpack();
        dpack.autofocus = true;
        dpack.required = false;
        dpack.allowDecimal = false;
        dpack.allowZero = true;
        dpack.allowNegative = false;
        dpack.defaultErrorText = t.invalidNumber();
        dpack.leaveOnArrowRight = true;
        dpack.textAlign = Qt::AlignHCenter;
        dpack.textInputAction = TextInputAction::next;
        const qint64 tradeUnit = product.tradeUnit;
        dpack.onChanged = [this, form, tradeUnit](const QString &text) {
            if (!form) return;
            const qint64 count = parseStringToApiDecimalValueOrNull(text).value_or(0);
            form->onDpackChanged(count);
            if (quantity_)
                quantity_->setText(QString::number(PurchaseOrderAddProductFormCubit::piecesForDpack(count, tradeUnit)));
        };
        dpack.onSubmitted = [this](const QString &) { focusNext(dpack_); };
        dpack_ = new GlobalAmountTextFieldWidget(std::move(dpack));
        dpack_->setObjectName(QStringLiteral("addProductFormDpack"));
        fieldRow_->addWidget(dpack_, 1);
        auto *times = new QWidget;
        auto *timesRow = new QHBoxLayout(times);
        timesRow->setContentsMargins(0, 0, 0, 0);
        timesRow->addWidget(plain(QStringLiteral("x")));
        QLabel *unit = plain(u' ' + QString::number(tradeUnit / 100), QFont::DemiBold);
        unit->setObjectName(QStringLiteral("addProductFormTradeUnit"));
        timesRow->addWidget(unit);
        fieldRow_->addWidget(times, 0, Qt::AlignVCenter);
    }
    buildAmountFields(formatDisplayNumber(data.quantity), Price::fromInt(data.unitPrice).displayableRaw());

    GlobalTextFieldArgs sku;
    sku.label = t.suppliersSku();
    sku.initialValue = data.supplierSku.value_or(QString());
    sku.selectAllOnFocus = true;
    sku.leaveOnArrowLeft = true;
    sku.textInputAction = TextInputAction::next;
    sku.onChanged = [form](const QString &text) {
        if (form) form->onSupplierSkuChanged(text);
    };
    sku.onSubmitted = [this](const QString &) { focusNext(supplierSku_); };
    supplierSku_ = new GlobalTextFieldWidget(std::move(sku));
    supplierSku_->setObjectName(QStringLiteral("addProductFormSupplierSku"));
    fieldRow_->addWidget(supplierSku_, 2);
    column->addWidget(fields);

    GlobalTextFieldArgs note;
    note.label = t.note();
    note.initialValue = data.note.value_or(QString());
    note.minLines = 1;
    note.maxLines = 5;
    note.textInputAction = TextInputAction::next;
    note.onChanged = [form](const QString &text) {
        if (form) form->onNoteChanged(text);
    };
    note.onSubmitted = [this](const QString &) { focusNext(note_); };
    note_ = new GlobalTextFieldWidget(std::move(note));
    note_->setObjectName(QStringLiteral("addProductFormNote"));
    column->addWidget(note_);

    if (!isPackage()) {
        totals_ = new QWidget;
        totals_->setObjectName(QStringLiteral("addProductFormTotals"));
        auto *totalsLayout = new QVBoxLayout(totals_);
        totalsLayout->setContentsMargins(0, 0, 0, 0);
        totalsLayout->setSpacing(4);
        column->addWidget(totals_);
    }

    if (s.hasErrorMessage()) {
        GlobalErrorArgs blocked;
        blocked.message = *s.errorMessage.value;
        blocked.showIcon = true;
        error_ = new GlobalErrorWidget(std::move(blocked));
        error_->setObjectName(QStringLiteral("addProductFormBlocked"));
        column->addWidget(error_);
    }

    GlobalButtonArgs wide;
    wide.expandWidth = true;
    wide.disabled = s.hasErrorMessage();
    submit_ = GlobalButtonPrimary::submit([this] { submit(); }, wide, s.purchaseOrderItem ? t.update() : t.add());
    submit_->setObjectName(QStringLiteral("addProductFormSubmit"));
    column->addWidget(submit_);

    FormShortcutCallbacks keys;
    keys.submit = [this] { submit(); };
    new GlobalFormShortcuts(view, std::move(keys));
    rebuildInterStore();
    rebuildTotals();
    // Arrow Down and Up move between the controls by their place; Tab stays the toolkit's.
    GlobalKeyboardTraversalConfig traversal;
    traversal.mode = KeyboardTraversalModeENUM::direction;
    return new GlobalKeyboardTraversalWidget(view, traversal);
}

void AddProductFormDialog::buildAmountFields(const QString &quantityText, const QString &unitPriceText) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<PurchaseOrderAddProductFormCubit> form(form_);
    const bool selected = form_->state().formData.selectedInterStorePurchase.has_value();
    const bool hadFocus = quantity_ && quantity_->hasFocusFlag();

    GlobalAmountTextFieldArgs quantity;
    quantity.label = t.quantity();
    quantity.initialValue = quantityText;
    quantity.autofocus = !dpack_ && !quantity_;
    quantity.required = true;
    quantity.allowDecimal = true;
    quantity.allowZero = false;
    quantity.allowNegative = false;
    quantity.defaultErrorText = t.invalidNumber();
    quantity.textAlign = Qt::AlignHCenter;
    quantity.leaveOnArrowRight = true;
    quantity.leaveOnArrowLeft = dpack_ != nullptr;
    quantity.textInputAction = TextInputAction::next;
    if (selected) {
        const qint64 available = selectedAvailableQuantity();
        quantity.helperText = t.xAvailable(intFromApiDecimalValueToString(available));
        quantity.maxAmount = double(available) / 100.0;
    }
    quantity.onChanged = [form](const QString &text) {
        if (form) form->onQuantityChanged(parseStringToApiDecimalValueOrNull(text).value_or(0));
    };
    quantity.onSubmitted = [this](const QString &) { add_product_form_dialog::focusNext(quantity_); };
    auto *newQuantity = new GlobalAmountTextFieldWidget(std::move(quantity));
    newQuantity->setObjectName(QStringLiteral("addProductFormQuantity"));

    GlobalAmountTextFieldWidget *newPrice = nullptr;
    if (!isPackage()) {
        GlobalAmountTextFieldArgs price;
        price.label = t.purchasePrice();
        price.prefixText = open_ ? open_->state().currencyCode() : QString();
        price.initialValue = unitPriceText;
        price.textAlign = Qt::AlignRight;
        price.required = true;
        price.allowDecimal = true;
        price.allowZero = false;
        price.allowNegative = false;
        price.allowPercentageCharacter = true;
        price.defaultErrorText = t.invalidAmount();
        price.leaveOnArrowRight = true;
        price.leaveOnArrowLeft = true;
        price.textInputAction = TextInputAction::next;
        if (selected) {
            price.enabled = false;
            price.readOnly = true;
            price.helperText = t.lockedFromReservation();
        }
        price.onChanged = [form](const QString &text) {
            if (form && !text.trimmed().endsWith(u'%'))
                form->onUnitPriceChanged(parseStringToApiDecimalValueOrNull(text).value_or(0));
        };
        // A percentage is converted and the focus stays; otherwise Enter goes on.
        price.onSubmitted = [this](const QString &) {
            if (!resolveUnitPricePercentage()) add_product_form_dialog::focusNext(unitPrice_);
        };
        price.onFocusChanged = [this](bool focused) {
            if (!focused) resolveUnitPricePercentage();
        };
        newPrice = new GlobalAmountTextFieldWidget(std::move(price));
        newPrice->setObjectName(QStringLiteral("addProductFormUnitPrice"));
    }

    if (!quantity_) {
        fieldRow_->addWidget(newQuantity, 1);
        if (newPrice) fieldRow_->addWidget(newPrice, 1);
    } else {
        delete fieldRow_->replaceWidget(quantity_, newQuantity);
        quantity_->hide();
        quantity_->deleteLater();
        if (newPrice && unitPrice_) {
            delete fieldRow_->replaceWidget(unitPrice_, newPrice);
            unitPrice_->hide();
            unitPrice_->deleteLater();
        }
    }
    quantity_ = newQuantity;
    unitPrice_ = newPrice;
    if (hadFocus) quantity_->focusNode()->setFocus(Qt::OtherFocusReason);
}

qint64 AddProductFormDialog::selectedAvailableQuantity() const {
    const PurchaseOrderAddProductFormState &s = form_->state();
    if (!s.formData.selectedInterStorePurchase) return 0;
    qint64 available = s.formData.selectedInterStorePurchase->quantityAvailable;
    if (existingItemHasInterStorePurchaseReservation_ && s.purchaseOrderItem)
        available += s.purchaseOrderItem->quantityOrdered;
    return available;
}

void AddProductFormDialog::rebuildInterStore() {
    using namespace add_product_form_dialog;
    if (!interStoreSlot_) return;
    const AppLocalizations &t = AppLocalizations::current();
    const PurchaseOrderAddProductFormState &s = form_->state();
    delete interStore_;
    interStore_ = nullptr;
    reserve_ = nullptr;
    if (!s.interStoreStockInfo.data) return;
    const ProductSearchStockDetails &stock = *s.interStoreStockInfo.data;
    interStore_ = new QWidget;
    interStore_->setObjectName(QStringLiteral("addProductFormInterStore"));
    auto *block = new QVBoxLayout(interStore_);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(8);
    QLabel *store = plain(stock.warehouseStockDetails.isEmpty() ? QString() : stock.warehouseStockDetails.first().storeName,
                          QFont::DemiBold);
    store->setObjectName(QStringLiteral("addProductFormInterStoreName"));
    block->addWidget(store);
    block->addWidget(new GlobalProductStoreStockInfoWidget(stock.totalQuantityStock, stock.totalQuantityReserved,
                                                           s.totalInterStoreAvailableQuantity()));
    if (!s.formData.selectedInterStorePurchase) {
        GlobalButtonArgs args;
        args.label = t.reserveAgainstPurchase();
        args.disabled = s.totalInterStoreAvailableQuantity() < 1;
        args.onPressed = [this] { startUnawaited(reserveAgainstPurchase(), this); };
        auto *button = new GlobalButtonSecondary(std::move(args));
        button->setObjectName(QStringLiteral("addProductFormReserve"));
        reserve_ = button;
        block->addWidget(button, 0, Qt::AlignLeft);
    } else {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("addProductFormReservedBox"));
        box->setAutoFillBackground(true);
        QPalette p = box->palette();
        p.setColor(QPalette::Window, currentColorTheme().infoBackground);
        box->setPalette(p);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(4);
        QLabel *title = plain(t.reserveAgainstPurchaseOrder());
        title->setObjectName(QStringLiteral("addProductFormReservedTitle"));
        QLabel *number = plain(s.formData.selectedInterStorePurchase->purchaseNumber, QFont::Bold);
        number->setObjectName(QStringLiteral("addProductFormReservedNumber"));
        QLabel *available = plain(u'(' + t.xAvailable(intFromApiDecimalValueToString(selectedAvailableQuantity())) + u')');
        available->setObjectName(QStringLiteral("addProductFormReservedAvailable"));
        row->addWidget(title);
        row->addWidget(number);
        row->addWidget(available);
        row->addStretch(1);
        if (!existingItemHasInterStorePurchaseReservation_) {
            GlobalButtonIconArgs close;
            close.icon = Icons::close;
            close.destructive = true;
            close.onPressed = [this] { clearSelectedInterStorePurchase(); };
            auto *cross = new GlobalButtonIcon(std::move(close));
            cross->setObjectName(QStringLiteral("addProductFormReservedClear"));
            row->addWidget(cross);
        }
        block->addWidget(box);
    }
    interStoreSlot_->layout()->addWidget(interStore_);
}

void AddProductFormDialog::rebuildTotals() {
    using namespace add_product_form_dialog;
    if (!totals_ || !open_) return;
    const AppLocalizations &t = AppLocalizations::current();
    const PurchaseOrderAddProductFormState &s = form_->state();
    const PurchaseOrderOpenState &order = open_->state();
    auto *layout = totals_->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (s.discountRate > 0) {
        const QString rate = formatDisplayNumber(parseNumberFromApi(s.discountRate));
        layout->addWidget(totalLine(t.total(), s.totalCostPrice().displayable(), "addProductFormTotalBeforeDiscount", {}));
        layout->addWidget(totalLine(t.discount(), u'-' + rate + u'%', "addProductFormDiscount", currentColorTheme().green));
        layout->addWidget(totalLine(t.total(), s.totalCostPriceAfterDiscount().displayable(), "addProductFormTotal",
                                    currentColorTheme().green));
    } else {
        layout->addWidget(totalLine(t.total(), s.totalCostPrice().displayable(), "addProductFormTotal", {}));
    }
    const QString device = PurchaseOrderOpenState::deviceCurrencyCode();
    if (order.purchaseOrder.data && order.currencyCode() != device)
        layout->addWidget(totalLine(
            t.total() + QStringLiteral(" (") + device + u')',
            s.totalCostPriceAfterDiscountInDefaultCurrency(order.currencyExchangeRate()).displayable(),
            "addProductFormTotalInDefaultCurrency", {}));
}

bool AddProductFormDialog::resolveUnitPricePercentage() {
    if (!unitPrice_) return false;
    const QString text = unitPrice_->text().trimmed();
    if (!text.endsWith(u'%')) return false;
    // The base is the price proposed when the form appeared.
    if (const std::optional<QString> amount = percentageInputToAmountString(text, initialUnitPrice_, false)) {
        unitPrice_->setText(*amount);
        form_->onUnitPriceChanged(parseStringToApiDecimalValueOrNull(*amount).value_or(0));
    }
    return true;
}

void AddProductFormDialog::clearSelectedInterStorePurchase() {
    const QString quantityText = quantity_ ? quantity_->text() : QString();
    form_->onSelectedInterStorePurchaseCleared();
    form_->onUnitPriceChanged(initialUnitPrice_);
    if (fieldRow_) buildAmountFields(quantityText, Price::fromInt(initialUnitPrice_).displayableRaw());
}

QCoro::Task<> AddProductFormDialog::reserveAgainstPurchase() {
    QPointer self(this);
    if (!open_ || !open_->state().purchaseOrder.data) co_return;
    const PurchaseOrderAddProductFormState &s = form_->state();
    const StoreProduct product = form_->storeProduct();
    QList<PurchaseOrderItemsForProductEntry> entries{{product.name, product.productUid, 100}};
    PurchaseOrderItemsForProductDialogOptions options;
    options.forceInterStoreAvailabilities = s.interStoreAvailability.data.value_or(QList<InterStorePurchaseAvailability>{});
    const QString storeUid = open_->state().purchaseOrder.value().storeUid;
    QCoro::Task<std::optional<PurchaseOrderItemsForProductResult>> picked =
        PurchaseOrderItemsForProductDialog::open(this, std::move(entries), storeUid, std::move(options));
    const std::optional<PurchaseOrderItemsForProductResult> result = co_await std::move(picked);
    if (!self || look_ != Look::form || !result || !result->purchaseOrderItem) co_return;
    const PurchaseOrderItemWithOrderInfo line = *result->purchaseOrderItem;
    const QString quantityText = quantity_ ? quantity_->text() : QString();
    form_->onSelectedInterStorePurchaseChanged(line);
    form_->onUnitPriceChanged(line.unitPrice);
    buildAmountFields(quantityText, intFromApiDecimalValueToString(line.unitPrice));
}

void AddProductFormDialog::submit() {
    if (look_ != Look::form || !open_ || submitted_) return;
    const PurchaseOrderAddProductFormState &s = form_->state();
    if (s.hasErrorMessage()) return;
    resolveUnitPricePercentage();
    bool valid = true;
    for (GlobalTextFieldWidget *field : {static_cast<GlobalTextFieldWidget *>(dpack_),
                                         static_cast<GlobalTextFieldWidget *>(quantity_),
                                         static_cast<GlobalTextFieldWidget *>(unitPrice_), supplierSku_, note_})
        if (field && !field->validate()) valid = false;
    if (!valid) return;
    submitted_ = true;
    const AddProductFormData data = form_->state().formData;
    if (s.purchaseOrderItem)
        startUnawaited(open_->onNewUpdateItem(data, s.purchaseOrderItem->purchaseOrderItemUid), this);
    else
        startUnawaited(open_->onNewAddItem(data), this);
}

void AddProductFormDialog::onOrderState(const PurchaseOrderOpenState &now) {
    if (!submitted_) return;
    const bool newLine = !form_->state().purchaseOrderItem;
    const AsyncState<PurchaseOrderItem> &outcome = newLine ? now.addItemState : now.updateItemState;
    overlay_.set(outcome.isInProgress());
    if (outcome.isInProgress() || outcome.isIdle()) return;
    submitted_ = false;
    const AppLocalizations &t = AppLocalizations::current();
    if (outcome.isError()) {
        const QString text = outcome.error.value_or(QString());
        // The form stays as it was.
        GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
        return;
    }
    if (outcome.data) {
        const PurchaseOrderItem &line = *outcome.data;
        GlobalBanner::showSuccessBanner(
            newLine ? t.purchaseOrderProductAddedBannerText(formatDisplayNumber(parseNumberFromApi(line.quantityOrdered)),
                                                            line.productName)
                    : t.purchaseOrderProductEditedBannerText(line.productName));
    }
    if (Route *r = route()) r->pop(std::any(true));
}

QCoro::Task<std::optional<bool>> AddProductFormDialog::open(QWidget *from, PurchaseOrderOpenCubit *cubit,
                                                            StoreProduct product,
                                                            std::optional<PurchaseOrderItem> purchaseOrderItem) {
    AppScope *scope = AppScope::of(from);
    if (!cubit || !scope || !cubit->state().purchaseOrder.data) co_return std::nullopt;
    const PurchaseOrderOpenState &order = cubit->state();
    PurchaseOrderAddProductFormArgs args;
    args.purchaseOrderItem = std::move(purchaseOrderItem);
    args.storeProduct = std::move(product);
    args.storeUid = order.purchaseOrder.value().storeUid;
    args.supplierUid = order.purchaseOrder.value().supplierUid;
    if (order.supplier.data) args.representedStoreUid = order.supplier.data->representedStoreUid;
    args.discountRate = order.supplierDisountRate();
    args.lastSetExpectedDeliveryDate = order.lastSetExpectedDeliveryDate;
    Repositories &repositories = scope->repositories();
    auto *form = new PurchaseOrderAddProductFormCubit(std::move(args), repositories.supplierRepository(),
                                                      repositories.stockRepository(), repositories.warehouseRepository(),
                                                      repositories.purchaseRepository());
    auto *dialog = new AddProductFormDialog(cubit, form);
    QCoro::Task<std::optional<bool>> shown =
        GlobalDialog::open<bool>(from, dialog, QString::fromLatin1(routeName));
    co_return co_await std::move(shown);
}

} // namespace palvik
