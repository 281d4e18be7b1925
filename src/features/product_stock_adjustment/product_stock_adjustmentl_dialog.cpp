// The stock adjustment dialog.
#include "features/product_stock_adjustment/product_stock_adjustmentl_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/api_number_helpers.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dropdowns/future_store_dropdown_widget.h"
#include "core/ui/dropdowns/future_warehouse_access_dropdown_widget.h"
#include "core/ui/empty_layout.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/user_manager.h"
#include "data/models/auth/teskal_user_x.h"
#include "data/models/auth/tenant_user.h"
#include "data/repository/repositories.h"
#include "features/sale/start_unawaited.h"
#include "features/serialnumber/serialnumber_input_handler.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs frame(const Product &product, const std::shared_ptr<std::function<void()>> &onClose) {
    GlobalDialogArgs args;
    args.onClose = [onClose] {
        if (*onClose) (*onClose)();
    };
    args.title = AppLocalizations::current().stockAdjustment();
    args.subtitle = product.name;
    args.width = 560;
    args.child = new QWidget;
    return args;
}

void nextField() {
    if (QWidget *from = QApplication::focusWidget()) moveFocusInOrder(from, true);
}

// A real number with a point, as 123.45 or 123.0.
QString pointText(qint64 hundredths) {
    QString text = QString::number(double(hundredths) / 100.0, 'f', 2);
    while (text.endsWith(u'0') && !text.endsWith(QStringLiteral(".0"))) text.chop(1);
    return text;
}

QWidget *stockBox(const QString &title, qint64 hundredths) {
    const TextTheme text = currentTextTheme();
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(plainLabel(title, text.bodySmall));
    QLabel *value = plainLabel(QString::number(hundredths / 100), text.titleMedium);
    value->setObjectName(QStringLiteral("stockValue"));
    column->addWidget(value);
    return new GlobalContentBoxWidget({.child = inner});
}

// An amount field of the dialog: comma form in, hundredths out.
GlobalAmountTextFieldWidget *amountField(const QString &label, std::optional<qint64> start, bool allowZero,
                                         std::function<void(std::optional<qint64>)> onChanged) {
    GlobalAmountTextFieldArgs a;
    a.label = label;
    a.required = true;
    a.allowDecimal = true;
    a.allowNegative = false;
    a.allowZero = allowZero;
    if (start) a.initialValue = intFromApiDecimalValueToString(*start);
    a.textInputAction = TextInputAction::next;
    a.autovalidateMode = AutovalidateMode::onUserInteraction;
    a.onChanged = [onChanged](const QString &text) { onChanged(parseStringToApiDecimalValueOrNull(text)); };
    a.onSubmitted = [](const QString &) { nextField(); };
    return new GlobalAmountTextFieldWidget(std::move(a));
}

} // namespace

bool ProductStockAdjustmentlDialog::maySetCostPrice(const TeskalUser &user) {
    return isStoreManager(user) || (user.tenantUser && user.tenantUser->role == TenantRoleENUM::admin);
}

ProductStockAdjustmentlDialog::ProductStockAdjustmentlDialog(ProductStockAdjustmentCubit *cubit,
                                                             Repositories &repositories, QWidget *parent)
    : ProductStockAdjustmentlDialog(cubit, repositories, std::make_shared<std::function<void()>>(), parent) {}

ProductStockAdjustmentlDialog::ProductStockAdjustmentlDialog(ProductStockAdjustmentCubit *cubit,
                                                             Repositories &repositories,
                                                             std::shared_ptr<std::function<void()>> onClose,
                                                             QWidget *parent)
    : GlobalDialog(frame(cubit->state().product, onClose), parent), cubit_(cubit), repositories_(repositories) {
    setObjectName(QStringLiteral("ProductStockAdjustmentlDialog"));
    cubit_->setParent(this);
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<ProductStockAdjustmentlDialog> self(this);
    *onClose = [self] {
        if (self) self->confirmClose();
    };

    form_ = new QWidget;
    setFocusArea(form_);
    auto *column = new QVBoxLayout(form_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    FutureStoreDropdownArgs storeArgs;
    storeArgs.selectedStoreUid = cubit_->state().storeUid;
    storeArgs.requiredStoreRoles = {StoreRoleENUM::backoffice, StoreRoleENUM::admin};
    storeArgs.label = requiredFieldLabel(t.store(), true);
    storeArgs.isRequired = true;
    storeArgs.onChanged = [self](const std::optional<Store> &store) {
        if (!self) return;
        if (store) self->cubit_->onStoreChanged(store->storeUid);
        nextField();
    };
    store_ = new FutureStoreDropdownWidget(repositories_.storeRepository(), std::move(storeArgs));
    store_->setObjectName(QStringLiteral("adjustmentStore"));
    column->addWidget(store_);

    warehouseHost_ = new QWidget;
    new QVBoxLayout(warehouseHost_);
    warehouseHost_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(warehouseHost_);
    stockDetails_ = new QWidget;
    stockDetails_->setObjectName(QStringLiteral("adjustmentStockDetails"));
    new QHBoxLayout(stockDetails_);
    stockDetails_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stockDetails_);

    typeNode_ = new FocusNode(this);
    typeNode_->setObjectName(QStringLiteral("adjustmentTypeNode"));
    typeHost_ = new QWidget;
    new QVBoxLayout(typeHost_);
    typeHost_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(typeHost_);
    fieldsHost_ = new QWidget;
    auto *fieldsColumn = new QVBoxLayout(fieldsHost_);
    fieldsColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(fieldsHost_);

    confirm_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.expandWidth = true});
    confirm_->setObjectName(QStringLiteral("adjustmentConfirm"));
    column->addWidget(confirm_);

    // The serial number prompts open over the dialog while it is there.
    auto *outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new SerialnumberInputHandler(form_));

    buildWarehouse();
    buildStockDetails();
    buildType();
    buildFields();

    KeyRouter &router = KeyRouter::instance();
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        router.bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });
    cubit_->listen(this, [self](const ProductStockAdjustmentState &previous, const ProductStockAdjustmentState &state) {
        if (self) self->onState(previous, state);
    });
}

void ProductStockAdjustmentlDialog::buildWarehouse() {
    emptyLayout(warehouseHost_->layout());
    const ProductStockAdjustmentState &s = cubit_->state();
    FutureWarehouseAccessDropdownArgs a;
    a.storeUid = s.storeUid;
    a.productUid = s.product.productUid;
    a.onlyLocalWarehouses = true;
    if (s.warehouse) a.selectedWarehouseUid = s.warehouse->warehouseUid;
    QPointer<ProductStockAdjustmentlDialog> self(this);
    a.onChanged = [self](const std::optional<WarehouseAccess> &w) {
        if (self && w) startUnawaited(self->cubit_->onWarehouseChanged(*w), self);
    };
    auto *drop = new FutureWarehouseAccessDropdownWidget(repositories_.warehouseRepository(),
                                                         repositories_.stockRepository(), std::move(a));
    drop->setObjectName(QStringLiteral("adjustmentWarehouse"));
    warehouseHost_->layout()->addWidget(drop);
    warehouse_ = drop;
}

void ProductStockAdjustmentlDialog::buildStockDetails() {
    emptyLayout(stockDetails_->layout());
    const AppLocalizations &t = AppLocalizations::current();
    const AsyncData<Stock> &stock = cubit_->state().productStock;
    auto *row = static_cast<QHBoxLayout *>(stockDetails_->layout());
    stockDetails_->setVisible(!stock.isIdle());
    if (stock.isInProgress()) {
        row->addWidget(new GlobalContentBoxWidget({.child = new GlobalWorkingIndicatorWidget(20)}), 1);
    } else if (stock.isComplete()) {
        QWidget *inStock = stockBox(t.inStock(), stock.data->quantityStock);
        inStock->setObjectName(QStringLiteral("adjustmentInStock"));
        QWidget *reserved = stockBox(t.reserved(), stock.data->quantityReserved);
        reserved->setObjectName(QStringLiteral("adjustmentReserved"));
        row->addWidget(inStock, 1);
        row->addWidget(reserved, 1);
    } else if (stock.isError()) {
        QLabel *text = plainLabel(stock.error.value_or(QString()), currentTextTheme().bodyMedium);
        text->setWordWrap(true);
        text->setObjectName(QStringLiteral("adjustmentStockError"));
        row->addWidget(new GlobalContentBoxWidget({.color = currentColorTheme().errorBackground, .child = text}), 1);
    }
}

void ProductStockAdjustmentlDialog::buildType() {
    const bool hadFocus = type_ && type_->hasFocus();
    if (type_) typeNode_->detach(type_);
    emptyLayout(typeHost_->layout());
    const AppLocalizations &t = AppLocalizations::current();
    const bool allowed = maySetCostPrice(cubit_->user());
    GlobalDropDownArgs<StockAdjustmentType> a;
    for (StockAdjustmentType type : stockAdjustmentTypes) a.items << type;
    const QString noAccess = QStringLiteral(" (") + t.noAccess() + u')';
    a.itemLabel = [allowed, noAccess](StockAdjustmentType type) {
        return type == StockAdjustmentType::setCostPrice && !allowed ? label(type) + noAccess : label(type);
    };
    a.value = cubit_->state().adjustmentType;
    a.label = requiredFieldLabel(t.chooseStockAdjustmentType(), true);
    a.searchHintText = t.chooseStockAdjustmentType();
    a.showSearch = true;
    a.isRequired = true;
    a.variant = DropdownVariant::outlined;
    QPointer<ProductStockAdjustmentlDialog> self(this);
    a.onChanged = [self, allowed](const std::optional<StockAdjustmentType> &type) {
        if (!self || !type) return;
        if (*type == StockAdjustmentType::setCostPrice && !allowed) {
            self->cubit_->onRemoveAdjustmentType();
            // The face must not keep the refused entry.
            QMetaObject::invokeMethod(self, [self] { if (self) self->buildType(); }, Qt::QueuedConnection);
            return;
        }
        self->cubit_->onAdjustmentTypeChanged(*type);
    };
    auto *drop = new GlobalDropDownButtonWidget<StockAdjustmentType>(std::move(a));
    drop->setObjectName(QStringLiteral("adjustmentType"));
    typeHost_->layout()->addWidget(drop);
    typeNode_->attach(drop);
    type_ = drop;
    if (hadFocus) drop->setFocus();
}

void ProductStockAdjustmentlDialog::buildFields() {
    emptyLayout(fieldsHost_->layout());
    fields_ = nullptr;
    const ProductStockAdjustmentState &s = cubit_->state();
    if (!s.adjustmentType) return;
    const StockAdjustmentType type = *s.adjustmentType;
    const AppLocalizations &t = AppLocalizations::current();
    auto *fields = new QWidget;
    fields->setObjectName(QStringLiteral("adjustmentFields"));
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    ProductStockAdjustmentCubit *cubit = cubit_;
    const std::optional<Stock> stock = s.productStock.isComplete() ? s.productStock.data : std::nullopt;

    if (type != StockAdjustmentType::setCostPrice) {
        std::optional<qint64> start = s.quantity;
        if (type == StockAdjustmentType::setNewQuantity) {
            if (!start && stock) start = stock->quantityStock;
        } else if (!start) {
            start = 100;
        }
        auto *quantity = amountField(requiredFieldLabel(t.quantity(), true).value_or(QString()), start,
                                     type == StockAdjustmentType::setNewQuantity,
                                     [cubit](std::optional<qint64> q) { cubit->onQuantityChanged(q); });
        quantity->setObjectName(QStringLiteral("adjustmentQuantity"));
        column->addWidget(quantity);
    }
    if (type == StockAdjustmentType::setNewQuantity || type == StockAdjustmentType::setCostPrice) {
        std::optional<qint64> start = s.newAverageCost;
        if (!start && stock) start = stock->averageCost;
        auto *cost = amountField(requiredFieldLabel(t.costPrice(), true).value_or(QString()), start, false,
                                 [cubit](std::optional<qint64> c) { cubit->onCostChanged(c); });
        cost->setObjectName(QStringLiteral("adjustmentCostPrice"));
        column->addWidget(cost);
        auto *agreed = new QWidget;
        auto *agreedRow = new QHBoxLayout(agreed);
        agreedRow->setContentsMargins(0, 0, 0, 0);
        agreedRow->setSpacing(4);
        agreedRow->addStretch(1);
        const TextTheme text = currentTextTheme();
        agreedRow->addWidget(plainLabel(t.agreedPurchasePrice() + u':', text.bodySmall));
        QLabel *price = plainLabel(pointText(s.product.purchasePrice), text.bodySmall.withWeight(600));
        price->setObjectName(QStringLiteral("adjustmentAgreedPrice"));
        agreedRow->addWidget(price);
        column->addWidget(agreed);
    }
    if (type == StockAdjustmentType::moveBetweenWarehouses) {
        FutureWarehouseAccessDropdownArgs a;
        a.storeUid = s.storeUid;
        a.role = WarehouseAccessRoleENUM::move;
        a.productUid = s.product.productUid;
        if (s.warehouse) a.excludedWarehouseUid = s.warehouse->warehouseUid;
        if (s.targetWarehouse) a.selectedWarehouseUid = s.targetWarehouse->warehouseUid;
        a.onChanged = [cubit](const std::optional<WarehouseAccess> &w) {
            if (w) cubit->onTargetWarehouseChanged(*w);
        };
        auto *target = new FutureWarehouseAccessDropdownWidget(repositories_.warehouseRepository(),
                                                               repositories_.stockRepository(), std::move(a));
        target->setObjectName(QStringLiteral("adjustmentTargetWarehouse"));
        column->addWidget(target);
    } else {
        GlobalTextFieldArgs reason;
        reason.label = requiredFieldLabel(type == StockAdjustmentType::setCostPrice ? t.reasonForCostPriceChange()
                                                                                   : t.reasonForStockAdjustment(),
                                          true);
        reason.initialValue = s.reason;
        reason.required = true;
        reason.validator = [](const QString &text) { return FormValidator::ensureNotEmpty(text); };
        reason.textInputAction = TextInputAction::next;
        reason.onChanged = [cubit](const QString &text) { cubit->onReasonChanged(text); };
        reason.onSubmitted = [](const QString &) { nextField(); };
        auto *field = new GlobalTextFieldWidget(std::move(reason));
        field->setObjectName(QStringLiteral("adjustmentReason"));
        column->addWidget(field);
    }
    fieldsHost_->layout()->addWidget(fields);
    fields_ = fields;
}

void ProductStockAdjustmentlDialog::submit() {
    if (cubit_->state().stockAdjustingState.isInProgress() || cubit_->state().productStock.isError()) return;
    if (!GlobalForm::validate(form_)) return;
    startUnawaited(cubit_->onSubmitted(), this);
}

QCoro::Task<> ProductStockAdjustmentlDialog::confirmClose() {
    if (closing_ || cubit_->state().stockAdjustingState.isInProgress()) co_return;
    closing_ = true;
    QPointer<ProductStockAdjustmentlDialog> self(this);
    const AppLocalizations &t = AppLocalizations::current();
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = t.dialogCloseConfirmationText(t.stockAdjustment().toLower());
    QWidget *from = this;
    const std::optional<bool> answer = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::close, args);
    if (!self) co_return;
    closing_ = false;
    if (answer != true) co_return;
    if (Route *route = Route::of(this)) route->pop(std::any{});
}

void ProductStockAdjustmentlDialog::onState(const ProductStockAdjustmentState &previous,
                                            const ProductStockAdjustmentState &state) {
    if (previous.storeUid != state.storeUid) buildWarehouse();
    if (previous.productStock != state.productStock) buildStockDetails();
    confirm_->setButtonDisabled(state.productStock.isError());
    if (previous.adjustmentType != state.adjustmentType) {
        // Not for its own choice, which the face already shows.
        const auto *types = static_cast<GlobalDropDownButtonWidget<StockAdjustmentType> *>(type_.data());
        if (!types || types->value() != state.adjustmentType) buildType();
        buildFields();
    }
    // After each stock lookup the user goes on with the kind.
    if (previous.productStock.status != state.productStock.status) typeNode_->requestFocus();
    if (previous.stockAdjustingState == state.stockAdjustingState) return;
    const AsyncState<> &write = state.stockAdjustingState;
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) {
        if (write.isInProgress()) overlay->show();
        else overlay->hide();
    }
    if (write.isError()) {
        const QString text = write.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    } else if (write.isComplete()) {
        completed(state);
    }
}

void ProductStockAdjustmentlDialog::completed(const ProductStockAdjustmentState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    const QString name = state.product.name;
    const QString quantity = intFromApiDecimalValueToString(state.quantity.value_or(0));
    const QString cost = pointText(state.newAverageCost.value_or(0));
    QString text;
    switch (state.adjustmentType.value_or(StockAdjustmentType::adjustQuantity)) {
    case StockAdjustmentType::adjustQuantity: text = t.productWasWithdrawnFromStock(quantity, name); break;
    case StockAdjustmentType::setNewQuantity: text = t.productStockQuantityWasChanged(quantity, name, cost); break;
    case StockAdjustmentType::setCostPrice: text = t.productStockCostPriceWasChanged(cost, name); break;
    case StockAdjustmentType::moveBetweenWarehouses:
        text = t.productStockWasMovedBetweenWarehouses(quantity, name,
                                                       state.warehouse ? state.warehouse->warehouseName : QString(),
                                                       state.targetWarehouse ? state.targetWarehouse->warehouseName
                                                                             : QString());
        break;
    }
    GlobalBanner::showSuccessBanner(text);
    if (Route *route = Route::of(this)) route->pop(ListSearchPageLayoutModalResult{true});
}

QCoro::Task<std::optional<ListSearchPageLayoutModalResult>> ProductStockAdjustmentlDialog::open(QWidget *from,
                                                                                               Product product) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    Repositories &repositories = scope->repositories();
    auto *cubit = new ProductStockAdjustmentCubit(std::move(product), repositories.stockRepository(),
                                                  UserManager::instance().user());
    auto *dialog = new ProductStockAdjustmentlDialog(cubit, repositories);
    co_return co_await GlobalDialog::open<ListSearchPageLayoutModalResult>(
        from, dialog, QStringLiteral("ProductStockAdjustmentlDialog"));
}

} // namespace palvik
