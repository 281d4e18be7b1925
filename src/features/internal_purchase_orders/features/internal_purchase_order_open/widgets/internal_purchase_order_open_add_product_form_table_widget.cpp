// The add product row of an open internal purchase order and its holder.
#include "features/internal_purchase_orders/features/internal_purchase_order_open/widgets/internal_purchase_order_open_add_product_form_table_widget.h"

#include "core/focus/focus_node.h"
#include "core/keys/key_router.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/search/global_type_ahead_search_field_widget.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "data/models/product/store_product.h"
#include "core/user_manager.h"
#include "data/repository/repositories.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/cubit/internal_purchase_order_open_form_cubit.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/internal_purchase_order_open_dialog.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/widgets/internal_purchase_order_open_item_table_row_widget.h"
#include "features/products/search/product_search_dialogs.h"
#include "features/products/store_product_search_filter.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace palvik {

InternalPurchaseOrderOpenAddProductFormCubit::InternalPurchaseOrderOpenAddProductFormCubit(QObject *parent)
    : Cubit(InternalPurchaseOrderOpenAddProductFormState{}, parent) {}

void InternalPurchaseOrderOpenAddProductFormCubit::onProductChanged(std::optional<StoreProduct> product) {
    if (!product) {
        emit(InternalPurchaseOrderOpenAddProductFormState{});
        return;
    }
    InternalPurchaseOrderOpenAddProductFormState busy = state();
    busy.addProductState = AsyncState<>::inProgress();
    emit(busy);
    InternalPurchaseOrderOpenAddProductFormState next = state();
    next.formData.storeProduct = std::move(product);
    next.addProductState = AsyncState<>::complete();
    emit(next);
}

void InternalPurchaseOrderOpenAddProductFormCubit::onQuantityChanged(qint64 quantity) {
    InternalPurchaseOrderOpenAddProductFormState next = state();
    next.formData.quantity = quantity;
    next.addProductState = {};
    emit(next);
}

void InternalPurchaseOrderOpenAddProductFormCubit::onResetState() { emit(InternalPurchaseOrderOpenAddProductFormState{}); }

namespace {

constexpr int skuWidth = 200;
constexpr int addWidth = 210;

QLabel *ipoHeaderText(const QString &text) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

AddProductFormTable::AddProductFormTable(InternalPurchaseOrderOpenFormCubit &order,
                                         InternalPurchaseOrderOpenAddProductFormCubit &form, ProductRepository &products,
                                         QWidget *parent)
    : QWidget(parent), order_(order), form_(form) {
    const AppLocalizations &t = AppLocalizations::current();
    const int quantityWidth = int(InternalPurchaseOrderOpenItemsTableDimensions::quantity());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *header = new QHBoxLayout;
    header->addWidget(ipoHeaderText(t.addProduct()), 7);
    QLabel *skuHeader = ipoHeaderText(t.sku());
    header->addWidget(skuHeader, 2);
    QLabel *quantityHeader = ipoHeaderText(t.quantity());
    quantityHeader->setFixedWidth(quantityWidth);
    quantityHeader->setAlignment(Qt::AlignCenter);
    header->addWidget(quantityHeader);
    header->addSpacing(addWidth);
    column->addLayout(header);

    auto *row = new QHBoxLayout;
    auto *first = new QWidget;
    auto *firstLayout = new QVBoxLayout(first);
    firstLayout->setContentsMargins(0, 0, 0, 0);
    QPointer<AddProductFormTable> self(this);
    GlobalTypeAheadSearchFieldStoreProductArgs searchArgs;
    searchArgs.onProductSelected = [self](const StoreProduct &product,
                                          std::shared_ptr<const StoreProductSearchFilter> filter) {
        if (self) self->chooseProduct(product, std::move(filter));
    };
    searchArgs.onQuantityChanged = [self](int quantity) {
        if (self && quantity > 0) self->form_.onQuantityChanged(quantity);
    };
    search_ = new GlobalTypeAheadSearchFieldStoreProductWidget(products,
                                                               std::move(searchArgs));
    search_->setObjectName(QStringLiteral("ipoAddProductSearch"));
    searchLineEdit()->setObjectName(QStringLiteral("ipoSearchField"));
    firstLayout->addWidget(search_);
    productCell_ = new QWidget;
    productCell_->setObjectName(QStringLiteral("ipoAddProductCell"));
    productCell_->setFocusPolicy(Qt::StrongFocus);
    auto *productRow = new QHBoxLayout(productCell_);
    productName_ = new QLabel;
    productName_->setTextFormat(Qt::PlainText);
    productRow->addWidget(productName_, 1);
    auto *hint = new QLabel(QStringLiteral("Enter  ") + t.toChange());
    hint->setTextFormat(Qt::PlainText);
    hint->setObjectName(QStringLiteral("ipoToChangeHint"));
    productRow->addWidget(hint);
    firstLayout->addWidget(productCell_);
    productCell_->hide();
    KeyRouter::instance().bind(productCell_, {Qt::Key_Return}, [self] {
        if (!self) return KeyResult::ignored;
        self->clearProduct();
        return KeyResult::handled;
    });
    // Enter in the empty search field is the way on, as closing the dialog is.
    KeyRouter::instance().bind(searchLineEdit(), {Qt::Key_Return}, [self] {
        if (!self || !self->searchLineEdit()->text().trimmed().isEmpty()) return KeyResult::ignored;
        openInternalPurchaseOrderOpenExitDialog(self);
        return KeyResult::handled;
    });
    row->addWidget(first, 7);
    sku_ = new QLabel;
    sku_->setTextFormat(Qt::PlainText);
    sku_->setWordWrap(true);
    sku_->setObjectName(QStringLiteral("ipoAddProductSku"));
    row->addWidget(sku_, 2);
    quantitySlot_ = new QWidget;
    quantitySlot_->setFixedWidth(quantityWidth);
    auto *slotLayout = new QVBoxLayout(quantitySlot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(quantitySlot_);
    GlobalButtonArgs addArgs;
    addArgs.label = t.add();
    addArgs.shortcutHint = QStringLiteral("ctrl  enter");
    addArgs.expandWidth = true;
    addArgs.onPressed = [self] {
        if (self) self->submit();
    };
    add_ = new GlobalButtonPrimary(std::move(addArgs));
    add_->setObjectName(QStringLiteral("ipoAddProductButton"));
    add_->setFixedWidth(addWidth);
    row->addWidget(add_);
    column->addLayout(row);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        KeyRouter::instance().bind(this, {key, Qt::ControlModifier}, [self] {
            if (!self) return KeyResult::ignored;
            self->submit();
            return KeyResult::handled;
        });
    rebuildQuantity();
    form_.listen(this, [self](const InternalPurchaseOrderOpenAddProductFormState &,
                              const InternalPurchaseOrderOpenAddProductFormState &) {
        if (self) self->showProduct();
    });
    showProduct();
}

QLineEdit *AddProductFormTable::searchLineEdit() const { return search_->field()->lineEdit(); }

void AddProductFormTable::rebuildQuantity() {
    delete quantity_.data();
    GlobalEditableTableCellArgs args;
    args.value = QString::number(form_.state().formData.quantity);
    args.alignment = Qt::AlignCenter;
    args.textAlign = Qt::AlignHCenter;
    args.keyboardType = KeyboardType::number;
    args.validator = [](const QString &text) { return internalPurchaseWholeQuantityError(text, false, std::nullopt); };
    QPointer<AddProductFormTable> self(this);
    const auto take = [self](const QString &text) {
        if (!self) return;
        // A part of a piece never becomes the quantity.
        if (const std::optional<qint64> whole = wholePiecesOf(text); whole && *whole > 0)
            self->form_.onQuantityChanged(*whole);
    };
    args.onCommit = take;
    args.onFocusLost = take;
    args.afterCommit = [self] {
        if (self && self->add_->isEnabled()) self->add_->setFocus(Qt::TabFocusReason);
    };
    quantity_ = new GlobalEditableTableCellWidget(std::move(args));
    quantity_->setObjectName(QStringLiteral("ipoAddProductQuantity"));
    quantitySlot_->layout()->addWidget(quantity_);
}

void AddProductFormTable::showProduct() {
    const InternalPurchaseAddProductFormData &data = form_.state().formData;
    const bool chosen = data.storeProduct.has_value();
    search_->setVisible(!chosen);
    productCell_->setVisible(chosen);
    productName_->setText(chosen ? data.storeProduct->name : QString());
    sku_->setText(chosen ? data.storeProduct->sku : QString());
    add_->setEnabled(chosen);
    if (quantity_ && !quantity_->isEditing() && quantity_->value() != QString::number(data.quantity))
        quantity_->setValue(QString::number(data.quantity));
}

void AddProductFormTable::chooseProduct(const StoreProduct &product,
                                        std::shared_ptr<const StoreProductSearchFilter> filter) {
    if (!(product.isConfigurable() && product.hasVariants())) {
        form_.onProductChanged(product);
        if (quantity_) quantity_->cellFocusNode()->requestFocus();
        return;
    }
    // The variants only, narrowed like the search the product came from.
    QPointer<AddProductFormTable> self(this);
    const auto pick = [](QPointer<AddProductFormTable> self, StoreProduct product,
                         std::shared_ptr<const StoreProductSearchFilter> filter) -> QCoro::Task<> {
        StoreProductSearchDialogOptions options;
        options.title = AppLocalizations::current().selectVariant();
        options.filter = StoreProductSearchFilter::variants(filter.get(), product.variantProductUids,
                                                            UserManager::instance().user().storeUid);
        options.visibleProductVariantPropertyUids = product.requiredVariantPropertyUids;
        const std::optional<StoreProduct> variant = co_await openStoreProductSearchDialog(self, std::move(options));
        if (!self || !variant) co_return;
        self->form_.onProductChanged(*variant);
        if (self->quantity_) self->quantity_->cellFocusNode()->requestFocus();
    };
    pick(self, product, std::move(filter));
}

void AddProductFormTable::clearProduct() {
    form_.onProductChanged(std::nullopt);
    search_->field()->setText(QString());
    searchLineEdit()->setFocus(Qt::OtherFocusReason);
}

void AddProductFormTable::submit() {
    const InternalPurchaseAddProductFormData data = form_.state().formData;
    if (!data.storeProduct) return;
    if (quantity_ && quantity_->error()) return;
    order_.onAddItem(data);
    form_.onResetState();
    // A new row: every cell starts afresh.
    rebuildQuantity();
    search_->field()->setText(QString());
    showProduct();
    searchLineEdit()->setFocus(Qt::OtherFocusReason);
}

InternalPurchaseOrderOpenAddProductFormTableWidget::InternalPurchaseOrderOpenAddProductFormTableWidget(
    InternalPurchaseOrderOpenFormCubit &order, ProductRepository &products, QWidget *parent)
    : QWidget(parent), cubit_(new InternalPurchaseOrderOpenAddProductFormCubit(this)) {
    setObjectName(QStringLiteral("InternalPurchaseOrderOpenAddProductFormTableWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    table_ = new AddProductFormTable(order, *cubit_, products, this);
    layout->addWidget(table_);
}

} // namespace palvik
