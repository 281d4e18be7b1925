// The purchase order creation dialog and its opener.
#include "features/create_purchase_order/create_purchase_order_dialog.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dropdowns/future_store_dropdown_widget.h"
#include "core/ui/dropdowns/supplier_dropdown_widget.h"
#include "core/ui/dropdowns/warehouse_dropdown_widget.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_bounded_height_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_form_except.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "data/repository/repositories.h"
#include "features/create_purchase_order/create_purchase_order_cubit.h"
#include "features/currencies/future_currency_dropdown_widget.h"
#include "l10n/app_localizations.h"
#include "pages/purchase_and_receivement/purchase_order_address_selection_widget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

QWidget *slot(QWidget *parent) {
    auto *w = new QWidget(parent);
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    return w;
}

// Replaces what a slot shows; the focus goes to the new part of the same name when the old
// one had it.
void fill(QWidget *slotWidget, QWidget *content) {
    if (!slotWidget) return;
    QString focusedName;
    QWidget *focused = QApplication::focusWidget();
    if (focused && slotWidget->isAncestorOf(focused))
        for (QWidget *w = focused; w && w != slotWidget; w = w->parentWidget())
            if (!w->objectName().isEmpty()) {
                focusedName = w->objectName();
                break;
            }
    QLayout *layout = slotWidget->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (!content) return;
    layout->addWidget(content);
    if (focusedName.isEmpty()) return;
    QWidget *again = content->objectName() == focusedName ? content : content->findChild<QWidget *>(focusedName);
    if (again) again->setFocus(Qt::OtherFocusReason);
}

QString rateText(const std::optional<qint64> &rate) {
    return rate ? Price::fromInt(*rate).displayableRawNoDecicmasIfZero() : QString();
}

QString defaultCurrencyText() {
    const AppLocalizations &t = AppLocalizations::current();
    const DeviceContext *device = DeviceContext::current();
    return t.supplierFormDefaultCurrencyLabelText() + QStringLiteral(" (") + (device ? device->currencyCode() : QString()) +
           QStringLiteral(")");
}

void moveOn(QWidget *from) {
    if (from) moveFocusInOrder(from, true);
}

} // namespace

GlobalDialogArgs CreatePurchaseOrderDialog::frame(std::shared_ptr<QPointer<CreatePurchaseOrderDialog>> self) {
    GlobalDialogArgs f;
    f.title = AppLocalizations::current().createNew();
    f.child = new QWidget;
    f.onClose = [self] {
        if (*self) (*self)->onClosing();
    };
    return f;
}

CreatePurchaseOrderDialog::CreatePurchaseOrderDialog(CreatePurchaseOrderInputs inputs, Repositories &repositories,
                                                     QWidget *parent)
    : CreatePurchaseOrderDialog(std::make_shared<QPointer<CreatePurchaseOrderDialog>>(), std::move(inputs),
                                repositories, parent) {}

CreatePurchaseOrderDialog::CreatePurchaseOrderDialog(std::shared_ptr<QPointer<CreatePurchaseOrderDialog>> self,
                                                     CreatePurchaseOrderInputs inputs, Repositories &repositories,
                                                     QWidget *parent)
    : GlobalDialog(frame(self), parent), repositories_(repositories),
      cubit_(new CreatePurchaseOrderCubit(std::move(inputs),
                                          {repositories.storeRepository(), repositories.currencyRepository(),
                                           repositories.supplierRepository(), repositories.purchaseRepository(),
                                           repositories.orderRepository()},
                                          this)),
      overlay_(this), nameNode_(new FocusNode(this)) {
    *self = this;
    setObjectName(QStringLiteral("CreatePurchaseOrderDialog"));
    column_ = new QVBoxLayout(body());
    column_->setContentsMargins(0, 0, 0, 0);
    // On the frame: the frame itself holds the focus until a field takes it.
    new GlobalFormShortcuts(this, {.submit = [this] { submit(); }});
    cubit_->listen(this, [this](const CreatePurchaseOrderState &previous, const CreatePurchaseOrderState &s) {
        onState(previous, s);
    });
    showBody(cubit_->state());
}

CreatePurchaseOrderDialog::~CreatePurchaseOrderDialog() { cubit_->close(); }

void CreatePurchaseOrderDialog::onClosing() {
    // An order made while a later step failed is the caller's all the same.
    Route *r = route();
    if (!r) return;
    if (const std::optional<PurchaseOrder> &created = cubit_->state().createdPurchaseOrder)
        r->pop(*created);
    else
        r->dismiss();
}

QWidget *CreatePurchaseOrderDialog::supplierDropDown() const {
    return supplierSlot_ ? supplierSlot_->findChild<SupplierDropdownWidget *>() : nullptr;
}
QWidget *CreatePurchaseOrderDialog::currencyDropDown() const {
    return currencySlot_ ? currencySlot_->findChild<CurrencyDropdownWidget *>() : nullptr;
}
GlobalTextFieldWidget *CreatePurchaseOrderDialog::exchangeRateField() const {
    return rateSlot_ ? rateSlot_->findChild<GlobalAmountTextFieldWidget *>() : nullptr;
}
GlobalCheckboxWidget *CreatePurchaseOrderDialog::countReservedCheckbox() const {
    return proposalDetailsSlot_ ? proposalDetailsSlot_->findChild<GlobalCheckboxWidget *>() : nullptr;
}
QWidget *CreatePurchaseOrderDialog::warehouseDropDown() const {
    return proposalDetailsSlot_ ? proposalDetailsSlot_->findChild<FutureWarehouseDropdownWidget *>() : nullptr;
}
QWidget *CreatePurchaseOrderDialog::addressSection() const {
    return addressSlot_ ? addressSlot_->findChild<PurchaseOrderAddressSelectionWidget *>() : nullptr;
}

void CreatePurchaseOrderDialog::showBody(const CreatePurchaseOrderState &s) {
    const int look = s.initState.isComplete() ? 2 : s.initState.isError() ? 1 : 0;
    if (bodyLook_ == look) {
        if (look == 2) followForm(s);
        return;
    }
    bodyLook_ = look;
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    form_ = nullptr;
    // The error view stands in a frame without a title.
    if (headerBar()) headerBar()->setVisible(look != 1);
    QPointer<CreatePurchaseOrderCubit> c = cubit_;
    if (look == 1) {
        content_ = GlobalErrorWidget::retry([c] {
            if (c) c->onInit();
        }, AppLocalizations::current().somethingWentWrong(), s.initState.error);
    } else if (look == 0) {
        content_ = new GlobalWorkingIndicatorWidget(50);
    } else {
        buildForm(s);
        content_ = form_;
    }
    column_->addWidget(content_);
    relayout();
}

void CreatePurchaseOrderDialog::relayout() {
    // The frame is placed for what it shows: a new body or a grown form places it anew. The
    // form's scroll area is as high as the fields, up to the form's limit.
    if (form_)
        if (auto *bounded = form_->findChild<GlobalBoundedHeightWidget *>())
            if (auto *scroll = bounded->findChild<GlobalFittingScrollArea *>(); scroll && scroll->widget())
                bounded->setMinimumHeight(qMin(scroll->widget()->sizeHint().height() + 2, maxFormHeight));
    if (content_) content_->updateGeometry();
    if (Route *r = route()) r->relayout();
}

void CreatePurchaseOrderDialog::buildForm(const CreatePurchaseOrderState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<CreatePurchaseOrderCubit> c = cubit_;
    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    FutureStoreDropdownArgs store;
    store.selectedStoreUid = s.selectedStore ? std::optional<QString>(s.selectedStore->storeUid) : std::nullopt;
    store.requiredStoreRoles = {StoreRoleENUM::backoffice, StoreRoleENUM::admin};
    store.isRequired = true;
    store.autofocus = true;
    store.onChanged = [this, c](const std::optional<Store> &chosen) {
        if (!c || !chosen) return;
        c->onStoreChanged(*chosen);
        // The store picker is built after its stores are read, so it stands last in the focus
        // chain: the supplier picker below it is named, not found by the chain.
        const QList<QWidget *> next = supplierSlot_ ? focusStops(supplierSlot_) : QList<QWidget *>();
        if (!next.isEmpty())
            next.first()->setFocus(Qt::TabFocusReason);
        else
            moveOn(store_ ? store_->dropDown() : nullptr);
    };
    store_ = new FutureStoreDropdownWidget(repositories_.storeRepository(), std::move(store));
    store_->setObjectName(QStringLiteral("createPurchaseOrderStore"));
    column->addWidget(store_);

    supplierSlot_ = slot(fields);
    column->addWidget(supplierSlot_);

    currencyRow_ = new QWidget(fields);
    auto *row = new QHBoxLayout(currencyRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    currencySlot_ = slot(currencyRow_);
    rateSlot_ = slot(currencyRow_);
    row->addWidget(currencySlot_, 1);
    row->addWidget(rateSlot_, 1);
    column->addWidget(currencyRow_);

    proposalSlot_ = slot(fields);
    GlobalCheckboxArgs proposal;
    proposal.label = t.suggestQuantityBasedOnMaxMinStockCheckboxLabel();
    proposal.value = s.hasAutoOrderProposal();
    proposal.onChanged = [c](bool) {
        if (c) c->onToggleAutoOrderProposalChanged();
    };
    proposal_ = new GlobalCheckboxWidget(std::move(proposal));
    proposal_->setObjectName(QStringLiteral("createPurchaseOrderProposal"));
    proposalSlot_->layout()->addWidget(proposal_);
    proposalDetailsSlot_ = slot(proposalSlot_);
    proposalSlot_->layout()->addWidget(proposalDetailsSlot_);
    column->addWidget(proposalSlot_);

    addressSlot_ = slot(fields);
    column->addWidget(addressSlot_);
    column->addStretch(1);

    GlobalKeyboardTraversalConfig keys;
    keys.handleEnter = false;
    auto *traversal = new GlobalKeyboardTraversalWidget(fields, keys);
    auto *bounded = new GlobalBoundedHeightWidget(maxFormHeight);
    auto *boundedColumn = new QVBoxLayout(bounded);
    boundedColumn->setContentsMargins(0, 0, 0, 0);
    boundedColumn->addWidget(new GlobalFittingScrollArea(traversal));

    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("createPurchaseOrderForm"));
    auto *formColumn = new QVBoxLayout(form);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->setSpacing(20);
    formColumn->addWidget(bounded, 1);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    submit_ = GlobalButtonPrimary::submit([this] { submit(); }, wide);
    submit_->setObjectName(QStringLiteral("createPurchaseOrderSubmit"));
    formColumn->addWidget(submit_);
    form_ = form;

    supplierKey_.reset();
    currencyKey_.reset();
    rateKey_.reset();
    proposalKey_.reset();
    addressKey_.reset();
    followForm(s);
}

void CreatePurchaseOrderDialog::followForm(const CreatePurchaseOrderState &s) {
    if (!form_) return;
    if (supplierKey_ != s.availableSuppliers) {
        supplierKey_ = s.availableSuppliers;
        buildSupplier(s);
    }
    const bool showCurrency = s.selectedSupplier && !s.currencies.isEmpty();
    currencyRow_->setVisible(showCurrency);
    const std::optional<QString> currencyKey =
        showCurrency ? std::optional<QString>(s.selectedSupplier->supplierUid + u'|' + s.selectedSupplier->currency) : std::nullopt;
    if (currencyKey_ != currencyKey) {
        currencyKey_ = currencyKey;
        buildCurrency(s);
    }
    const std::optional<QString> rateKey =
        showCurrency && s.showCurrencyExchangeRateInput()
            ? std::optional<QString>(*currencyKey + u'|' + s.selectedCurrency->currencyCode)
            : std::nullopt;
    if (rateKey_ != rateKey) {
        rateKey_ = rateKey;
        buildRate(s);
    }
    proposalSlot_->setVisible(s.selectedStore.has_value());
    if (proposal_) proposal_->setValue(s.hasAutoOrderProposal());
    const std::optional<QString> proposalKey =
        s.autoOrderProposal && s.selectedStore ? std::optional<QString>(s.selectedStore->storeUid) : std::nullopt;
    if (proposalKey_ != proposalKey) {
        proposalKey_ = proposalKey;
        buildProposalDetails(s);
    }
    if (GlobalCheckboxWidget *count = countReservedCheckbox(); count && s.autoOrderProposal)
        count->setValue(!s.autoOrderProposal->countReservedItems);
    const auto uidOf = [](const std::optional<StoreAddress> &a) { return a ? a->storeAddressUid : QString(); };
    const QString addressKey = (s.selectedStore ? s.selectedStore->storeUid : QString()) + u'|' +
                               uidOf(s.selectedStoreAddress) + u'|' + uidOf(s.selectedInvoiceAddress) + u'|' +
                               QString::number(s.deliveryAddresses().size()) + u'|' +
                               QString::number(s.invoiceAddresses().size());
    if (addressKey_ != addressKey) {
        addressKey_ = addressKey;
        buildAddresses(s);
    }
    relayout();
}

void CreatePurchaseOrderDialog::buildSupplier(const CreatePurchaseOrderState &s) {
    QPointer<CreatePurchaseOrderCubit> c = cubit_;
    SupplierDropdownArgs supplier;
    supplier.items = s.availableSuppliers;
    supplier.selectedSupplierUid = s.selectedSupplier ? std::optional<QString>(s.selectedSupplier->supplierUid) : std::nullopt;
    QPointer<QWidget> slotGuard = supplierSlot_;
    supplier.onChanged = [c, slotGuard](const std::optional<Supplier> &chosen) {
        if (!c || !chosen) return;
        c->onSupplierChanged(*chosen);
        if (slotGuard) moveOn(slotGuard->findChild<SupplierDropdownWidget *>());
    };
    auto *dropDown = new SupplierDropdownWidget(std::move(supplier));
    dropDown->setObjectName(QStringLiteral("createPurchaseOrderSupplier"));
    fill(supplierSlot_, dropDown);
}

void CreatePurchaseOrderDialog::buildCurrency(const CreatePurchaseOrderState &s) {
    if (!currencyKey_) {
        fill(currencySlot_, nullptr);
        return;
    }
    QPointer<CreatePurchaseOrderCubit> c = cubit_;
    CurrencyDropdownArgs currency;
    currency.items = s.currencies;
    const QString own = s.selectedSupplier->currency;
    currency.selectedCurrencyCode = own.isEmpty() ? std::nullopt : std::optional<QString>(own);
    currency.emptyValueText = defaultCurrencyText();
    currency.onChanged = [c](const std::optional<CurrencyDetails> &chosen) {
        if (c) c->onCurrencyChanged(chosen);
    };
    auto *dropDown = new CurrencyDropdownWidget(std::move(currency));
    dropDown->setObjectName(QStringLiteral("createPurchaseOrderCurrency"));
    fill(currencySlot_, dropDown);
}

void CreatePurchaseOrderDialog::buildRate(const CreatePurchaseOrderState &s) {
    if (!rateKey_) {
        // Empty space keeps the currency picker at half width.
        fill(rateSlot_, nullptr);
        return;
    }
    QPointer<CreatePurchaseOrderCubit> c = cubit_;
    GlobalAmountTextFieldArgs rate;
    rate.label = AppLocalizations::current().exchangeRate();
    rate.initialValue = rateText(s.currencyExchangeRate);
    rate.required = true;
    rate.allowDecimal = true;
    rate.allowNegative = false;
    rate.allowZero = false;
    rate.textInputAction = TextInputAction::next;
    rate.onChanged = [c](const QString &text) {
        if (c) c->onCurrencyExchangeRateChanged(text);
    };
    auto *field = new GlobalAmountTextFieldWidget(std::move(rate));
    field->setObjectName(QStringLiteral("createPurchaseOrderExchangeRate"));
    GlobalKeyboardTraversalConfig keys;
    keys.handleEnter = true;
    keys.handleTab = true;
    keys.mode = KeyboardTraversalModeENUM::direction;
    auto *wrap = new GlobalKeyboardTraversalWidget(field, keys);
    fill(rateSlot_, wrap);
}

void CreatePurchaseOrderDialog::buildProposalDetails(const CreatePurchaseOrderState &s) {
    if (!proposalKey_) {
        fill(proposalDetailsSlot_, nullptr);
        return;
    }
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<CreatePurchaseOrderCubit> c = cubit_;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("createPurchaseOrderProposalDetails"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    GlobalCheckboxArgs count;
    count.label = t.countReservedItemsCheckboxLabel();
    count.value = !s.autoOrderProposal->countReservedItems;
    count.onChanged = [c](bool) {
        if (c) c->onToggleCountReservedItemsChanged();
    };
    auto *countBox = new GlobalCheckboxWidget(std::move(count));
    countBox->setObjectName(QStringLiteral("createPurchaseOrderCountReserved"));
    column->addWidget(countBox);
    FutureWarehouseDropdownArgs warehouse;
    warehouse.storeUid = s.selectedStore->storeUid;
    warehouse.selectedWarehouseUid = s.autoOrderProposal->warehouseUid.isEmpty()
                                         ? std::nullopt
                                         : std::optional<QString>(s.autoOrderProposal->warehouseUid);
    warehouse.isRequired = false;
    QPointer<QWidget> boxGuard = box;
    warehouse.onChanged = [c, boxGuard](const std::optional<Warehouse> &chosen) {
        if (!c || !chosen) return;
        c->onWarehouseChanged(*chosen);
        if (boxGuard) moveOn(boxGuard->findChild<FutureWarehouseDropdownWidget *>());
    };
    auto *warehouses =
        new FutureWarehouseDropdownWidget(repositories_.warehouseRepository(), std::move(warehouse));
    warehouses->setObjectName(QStringLiteral("createPurchaseOrderWarehouse"));
    column->addWidget(warehouses);
    fill(proposalDetailsSlot_, box);
}

void CreatePurchaseOrderDialog::buildAddresses(const CreatePurchaseOrderState &s) {
    QPointer<CreatePurchaseOrderCubit> c = cubit_;
    PurchaseOrderAddressSelectionArgs a;
    a.invoiceAddresses = s.invoiceAddresses();
    a.deliveryAddresses = s.deliveryAddresses();
    a.selectedInvoiceAddress = s.selectedInvoiceAddress;
    a.selectedDeliveryAddress = s.selectedStoreAddress;
    a.deliveryInfo = s.deliveryInfo;
    a.showInvoiceAddress = s.hasInvoiceAddresses();
    a.companyNameFocusNode = nameNode_;
    a.onInvoiceAddressChanged = [c](const std::optional<StoreAddress> &address) {
        if (c) c->onInvoiceAddressChanged(address);
    };
    a.onDeliveryAddressChanged = [c](const std::optional<StoreAddress> &address) {
        if (c) c->onStoreAddressChanged(address);
    };
    a.onDeliveryInfoChanged = [c](const PurchaseOrderDeliveryInfo &info) {
        if (c) c->onDeliveryInfoChanged(info);
    };
    auto *section = new PurchaseOrderAddressSelectionWidget(std::move(a));
    section->setObjectName(QStringLiteral("createPurchaseOrderAddresses"));
    fill(addressSlot_, section);
}

void CreatePurchaseOrderDialog::onState(const CreatePurchaseOrderState &previous, const CreatePurchaseOrderState &s) {
    showBody(s);
    if (s.storeChangeError && s.storeChangeError != previous.storeChangeError) {
        // The picker goes back to the store that stays the ordering one.
        if (store_ && s.selectedStore) store_->setSelectedStoreUid(s.selectedStore->storeUid);
        GlobalBanner::showErrorBanner(s.storeChangeError->isEmpty() ? AppLocalizations::current().somethingWentWrong()
                                                                     : *s.storeChangeError);
    }
    const AsyncState<PurchaseOrder> &was = previous.purchaseOrderCreateState, &now = s.purchaseOrderCreateState;
    overlay_.set(now.isInProgress());
    // Once per failure, not on every later change.
    if (now.isError() && !was.isError()) {
        const QString text = now.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
        // The form keeps the keys: Ctrl+Enter submits again from where the focus is.
        if (submit_ && !isAncestorOf(QApplication::focusWidget())) submit_->setFocus(Qt::OtherFocusReason);
    }
    if (now.isComplete() && !was.isComplete() && now.data) {
        if (Route *r = route()) r->pop(*now.data);
    }
}

void CreatePurchaseOrderDialog::submit() {
    const CreatePurchaseOrderState &s = cubit_->state();
    if (!s.initState.isComplete() || s.purchaseOrderCreateState.isInProgress() || !form_) return;
    // The supplier has no check of its own: a missing one is told by the submission.
    if (!GlobalForm::validateExcept(form_, {supplierSlot_.data()})) return;
    cubit_->onSubmitted();
}

QCoro::Task<std::optional<PurchaseOrder>> CreatePurchaseOrderDialog::open(QWidget *from, CreatePurchaseOrderInputs inputs) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    co_return co_await GlobalDialog::open<PurchaseOrder>(
        from, new CreatePurchaseOrderDialog(std::move(inputs), scope->repositories()),
        QStringLiteral("CreatePurchaseOrderDialog"));
}

QCoro::Task<std::optional<PurchaseOrderDialogResult>>
onOpenPurchaseOrderCreateDialog(QWidget *from, std::optional<QList<PurchaseRequestProduct>> purchaseRequestProducts) {
    QPointer<QWidget> context(from);
    CreatePurchaseOrderInputs inputs;
    inputs.purchaseRequestProducts = std::move(purchaseRequestProducts);
    const std::optional<PurchaseOrder> created = co_await CreatePurchaseOrderDialog::open(from, std::move(inputs));
    if (!created || !context) co_return std::nullopt;
    const QString purchaseOrderUid = created->purchaseOrderUid;
    const QString storeUid = created->storeUid;
    co_return co_await PurchaseOrderServices::get().onOpenPurchaseOrderEditDialog(context, purchaseOrderUid, storeUid);
}

} // namespace palvik
