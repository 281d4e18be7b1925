// The RMA order creation dialog and its opener.
#include "features/rma_orders/create_rma_order/create_rma_order_dialog.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/focus/focus_search.h"
#include "core/form_validator.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dropdowns/future_store_dropdown_widget.h"
#include "core/ui/dropdowns/reason_dropdown_widget.h"
#include "core/ui/dropdowns/supplier_dropdown_widget.h"
#include "core/ui/dropdowns/warehouse_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

const QColor warningBackground(0xFFF7E8D3u);
const QColor warningText(0xFF8F6600u);

QWidget *column(QWidget *parent, const QMargins &margins, int spacing = 0) {
    auto *w = new QWidget(parent);
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return w;
}

// A slot that shows its one child after a gap; empty and without height while it has none.
QWidget *gapSlot(QWidget *parent, int gap) {
    auto *w = column(parent, {0, gap, 0, 0});
    w->hide();
    return w;
}

void fillSlot(QWidget *slotWidget, QWidget *content) {
    if (!slotWidget) return;
    QLayout *layout = slotWidget->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (content) layout->addWidget(content);
    slotWidget->setVisible(content != nullptr);
}

void moveOn(QWidget *from) {
    if (from) moveFocusInOrder(from, true);
}

// Enter, Tab and the arrows move on from a text field.
QWidget *traversing(QWidget *field) {
    GlobalKeyboardTraversalConfig keys;
    keys.handleEnter = true;
    keys.handleTab = true;
    keys.mode = KeyboardTraversalModeENUM::direction;
    return new GlobalKeyboardTraversalWidget(field, keys);
}

GlobalTextFieldWidget *textField(const QString &objectName, const QString &label, const QString &initial,
                                 int maxLines, std::function<void(const QString &)> onChanged) {
    GlobalTextFieldArgs a;
    a.label = label;
    a.initialValue = initial;
    a.minLines = 1;
    a.maxLines = maxLines;
    a.textInputAction = TextInputAction::next;
    a.onChanged = std::move(onChanged);
    auto *field = new GlobalTextFieldWidget(std::move(a));
    field->setObjectName(objectName);
    return field;
}

void lockPart(QWidget *part) {
    if (!part) return;
    auto *fade = new QGraphicsOpacityEffect(part);
    fade->setOpacity(CreateRMAOrderDialog::lockedOpacity);
    part->setGraphicsEffect(fade);
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget *w : part->findChildren<QWidget *>()) w->setFocusPolicy(Qt::NoFocus);
    part->setFocusPolicy(Qt::NoFocus);
}

} // namespace

GlobalDialogArgs CreateRMAOrderDialog::frame(std::shared_ptr<QPointer<CreateRMAOrderDialog>> self, bool fromPurchaseOrder) {
    const AppLocalizations &t = AppLocalizations::current();
    GlobalDialogArgs f;
    f.title = fromPurchaseOrder ? t.rmaOrderCreateFromPurchaseOrderDialogTitle() : t.createRmaDialogTitle();
    f.width = GlobalDialog::defaultWidth;
    f.contentPadding = QMargins();
    f.child = new QWidget;
    f.onClose = [self] {
        if (*self) (*self)->onClosing();
    };
    return f;
}

CreateRMAOrderDialog::CreateRMAOrderDialog(CreateRmaOrderDialogArgs args, Repositories &repositories, QWidget *parent)
    : CreateRMAOrderDialog(std::make_shared<QPointer<CreateRMAOrderDialog>>(), std::move(args), repositories, parent) {}

CreateRMAOrderDialog::CreateRMAOrderDialog(std::shared_ptr<QPointer<CreateRMAOrderDialog>> self,
                                           CreateRmaOrderDialogArgs args, Repositories &repositories, QWidget *parent)
    : GlobalDialog(frame(self, args.purchaseOrder.has_value()), parent), repositories_(repositories),
      cubit_(new CreateRmaOrderCubit(std::move(args.linkToServiceOrder), std::move(args.products),
                                     std::move(args.purchaseOrder), std::move(args.serviceCase),
                                     {repositories.purchaseRepository(), repositories.receivementRepository(),
                                      repositories.rmaOrderRepository(), repositories.serviceRepository(),
                                      repositories.supplierRepository()},
                                     this)),
      overlay_(this) {
    *self = this;
    setObjectName(QStringLiteral("CreateRMAOrderDialog"));
    column_ = new QVBoxLayout(body());
    column_->setContentsMargins(0, 0, 0, 0);
    new GlobalFormShortcuts(this, {.submit = [this] { submit(); }});
    cubit_->listen(this, [this](const CreateRmaOrderState &previous, const CreateRmaOrderState &s) { onState(previous, s); });
    // A service case's prefill shows the working indicator from the start.
    cubit_->onInit();
    showBody(cubit_->state());
}

CreateRMAOrderDialog::~CreateRMAOrderDialog() { cubit_->close(); }

QWidget *CreateRMAOrderDialog::reasonDropDown() const {
    auto *future = reasonSlot_ ? reasonSlot_->findChild<FutureReasonDropdownWidget *>() : nullptr;
    return future ? future->dropDown() : nullptr;
}
GlobalTextFieldWidget *CreateRMAOrderDialog::referenceField() const {
    return referenceSlot_ && referenceSlot_->isVisibleTo(this) ? referenceSlot_->findChild<GlobalTextFieldWidget *>() : nullptr;
}
QWidget *CreateRMAOrderDialog::storeDropDown() const {
    auto *future = qobject_cast<FutureStoreDropdownWidget *>(store_.data());
    return future ? future->dropDown() : nullptr;
}
QWidget *CreateRMAOrderDialog::supplierDropDown() const {
    auto *future = qobject_cast<FutureSupplierDropdownWidget *>(supplier_.data());
    return future ? future->dropDown() : nullptr;
}
QWidget *CreateRMAOrderDialog::warehouseDropDown() const {
    auto *future = qobject_cast<FutureWarehouseDropdownWidget *>(warehouse_.data());
    return future ? future->dropDown() : nullptr;
}
QList<QWidget *> CreateRMAOrderDialog::lockableParts() const {
    QList<QWidget *> parts;
    for (QWidget *w : {top_.data(), references_.data()})
        if (w) parts << w;
    return parts;
}

void CreateRMAOrderDialog::showBody(const CreateRmaOrderState &s) {
    const bool preparing = s.isPreparing();
    if (preparingShown_ == preparing) {
        if (!preparing) followForm(s);
        return;
    }
    preparingShown_ = preparing;
    QPointer<QWidget> old = content_;
    form_ = nullptr;
    if (preparing) {
        auto *working = new GlobalWorkingIndicatorWidget(50);
        working->setObjectName(QStringLiteral("createRmaOrderPreparing"));
        working->setFocusPolicy(Qt::StrongFocus);
        content_ = working;
    } else {
        content_ = buildForm(s);
    }
    column_->addWidget(content_);
    if (old) {
        old->hide();
        old->deleteLater();
    }
    if (preparing) content_->setFocus(Qt::OtherFocusReason);
    relayout();
}

void CreateRMAOrderDialog::relayout() {
    if (content_) content_->updateGeometry();
    if (Route *r = route()) r->relayout();
}

QWidget *CreateRMAOrderDialog::buildForm(const CreateRmaOrderState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<CreateRmaOrderCubit> c = cubit_;
    const bool byHand = !s.purchaseOrder && !s.serviceCase;
    const QString tenantUid = DeviceContext::current() ? DeviceContext::current()->tenantUid() : QString();

    auto *form = column(nullptr, {});
    form->setObjectName(QStringLiteral("createRmaOrderForm"));
    top_ = column(form, {20, 20, 20, 20});
    auto *topColumn = static_cast<QVBoxLayout *>(top_->layout());

    if (s.purchaseOrder) {
        RichTextBuilder line;
        line.spans << SimpleRichTextX::normal(t.purchaseOrder() + u':') << SimpleRichTextX::semiBold(s.purchaseOrder->purchaseNumber);
        QLabel *label = line.build();
        label->setObjectName(QStringLiteral("createRmaOrderPurchaseOrder"));
        topColumn->addWidget(label);
        topColumn->addSpacing(16);
    }
    if (s.serviceCase) {
        RichTextBuilder line;
        line.spans << SimpleRichTextX::normal(t.createRmaServiceCaseLabel() + u':')
                   << SimpleRichTextX::semiBold(s.serviceCase->serviceNumber);
        if (!s.serviceCase->name.isEmpty())
            line.spans << SimpleRichTextX::normal(QStringLiteral("·")) << SimpleRichTextX::normal(s.serviceCase->name);
        QLabel *label = line.build();
        label->setObjectName(QStringLiteral("createRmaOrderServiceCase"));
        topColumn->addWidget(label);
        topColumn->addSpacing(16);
    }

    reasonSlot_ = column(top_, {});
    FutureReasonDropdownArgs reason;
    reason.reasonType = ReasonTypeENUM::rma;
    reason.selectedReasonCode = s.reason ? std::optional<QString>(s.reason->code) : std::nullopt;
    QPointer<QWidget> reasonGuard = reasonSlot_;
    reason.onChanged = [c, reasonGuard](const std::optional<Reason> &chosen) {
        if (!c) return;
        c->onReasonChanged(chosen);
        if (reasonGuard) moveOn(reasonGuard->findChild<GlobalDropDownButtonCore *>());
    };
    auto *reasons = new FutureReasonDropdownWidget(repositories_.reasonsRepository(), tenantUid, std::move(reason));
    reasons->setObjectName(QStringLiteral("createRmaOrderReason"));
    reasonSlot_->layout()->addWidget(reasons);
    topColumn->addWidget(reasonSlot_);
    referenceSlot_ = gapSlot(top_, 8);
    topColumn->addWidget(referenceSlot_);
    referenceKey_.reset();

    if (byHand) {
        FutureStoreDropdownArgs store;
        store.selectedStoreUid = s.storeUid.isEmpty() ? std::nullopt : std::optional<QString>(s.storeUid);
        store.requiredStoreRoles = {StoreRoleENUM::backoffice, StoreRoleENUM::admin};
        store.isRequired = true;
        store.onChanged = [c, this](const std::optional<Store> &chosen) {
            if (!c || !chosen) return;
            c->onStoreChanged(chosen->storeUid);
            moveOn(storeDropDown());
        };
        auto *stores = new FutureStoreDropdownWidget(repositories_.storeRepository(), std::move(store));
        stores->setObjectName(QStringLiteral("createRmaOrderStore"));
        store_ = stores;
        topColumn->addSpacing(16);
        topColumn->addWidget(stores);
    }
    if (!s.purchaseOrder) {
        FutureSupplierDropdownArgs supplier;
        supplier.selectedSupplierUid = s.supplierUid.isEmpty() ? std::nullopt : std::optional<QString>(s.supplierUid);
        supplier.isRequired = true;
        supplier.onChanged = [c, this](const std::optional<Supplier> &chosen) {
            if (!c || !chosen) return;
            c->onSupplierChanged(chosen->supplierUid);
            moveOn(supplierDropDown());
        };
        auto *suppliers = new FutureSupplierDropdownWidget(repositories_.supplierRepository(), std::move(supplier));
        suppliers->setObjectName(QStringLiteral("createRmaOrderSupplier"));
        supplier_ = suppliers;
        topColumn->addSpacing(16);
        topColumn->addWidget(suppliers);
    }
    if (s.purchaseOrder || s.serviceCase) {
        FutureWarehouseDropdownArgs warehouse;
        warehouse.storeUid = s.storeUid;
        warehouse.selectedWarehouseUid = s.warehouseUid.isEmpty() ? std::nullopt : std::optional<QString>(s.warehouseUid);
        warehouse.isRequired = true;
        warehouse.onChanged = [c, this](const std::optional<Warehouse> &chosen) {
            if (!c || !chosen) return;
            c->onWarehouseChanged(chosen->warehouseUid);
            moveOn(warehouseDropDown());
        };
        auto *warehouses = new FutureWarehouseDropdownWidget(repositories_.warehouseRepository(), std::move(warehouse));
        warehouses->setObjectName(QStringLiteral("createRmaOrderWarehouse"));
        warehouse_ = warehouses;
        topColumn->addSpacing(16);
        topColumn->addWidget(warehouses);
    }
    if (s.serviceCase) {
        serial_ = textField(QStringLiteral("createRmaOrderSerialNumber"), t.serialnumber(), s.serialNumber, 1,
                            [c](const QString &text) {
                                if (c) c->onSerialNumberChanged(text);
                            });
        topColumn->addSpacing(16);
        topColumn->addWidget(traversing(serial_));
    }
    static_cast<QVBoxLayout *>(form->layout())->addWidget(top_);
    static_cast<QVBoxLayout *>(form->layout())->addWidget(new GlobalHDividerWidget(form));

    auto *second = column(form, {20, 20, 20, 20});
    auto *secondColumn = static_cast<QVBoxLayout *>(second->layout());
    references_ = column(second, {}, 16);
    ourReference_ = textField(QStringLiteral("createRmaOrderOurReference"), t.ourReference(), s.ourReference, 5,
                              [c](const QString &text) {
                                  if (c) c->onOurReferenceChanged(text);
                              });
    suppliersReference_ = textField(QStringLiteral("createRmaOrderSuppliersReference"), t.suppliersReference(),
                                    s.suppliersReference, 5, [c](const QString &text) {
                                        if (c) c->onSuppliersReferenceChanged(text);
                                    });
    references_->layout()->addWidget(traversing(ourReference_));
    references_->layout()->addWidget(traversing(suppliersReference_));
    secondColumn->addWidget(references_);
    secondColumn->addSpacing(16);
    warningSlot_ = column(second, {0, 0, 0, 16});
    warningSlot_->hide();
    secondColumn->addWidget(warningSlot_);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    submit_ = GlobalButtonPrimary::submit([this] { submit(); }, wide);
    // The service case's submit has a name of its own: it takes the focus once the order exists.
    submit_->setObjectName(s.serviceCase ? QStringLiteral("CreateRmaOrderServiceCaseSubmit")
                                         : QStringLiteral("createRmaOrderSubmit"));
    secondColumn->addWidget(submit_);
    static_cast<QVBoxLayout *>(form->layout())->addWidget(second);
    form_ = form;
    locked_ = false;
    followForm(s);
    return form;
}

void CreateRMAOrderDialog::buildReference(const CreateRmaOrderState &s) {
    if (!s.requireReasonReference()) {
        fillSlot(referenceSlot_, nullptr);
        return;
    }
    QPointer<CreateRmaOrderCubit> c = cubit_;
    GlobalTextFieldArgs a;
    a.label = requiredFieldLabel(AppLocalizations::current().reference(), true);
    a.required = true;
    a.initialValue = s.reasonReference;
    a.textInputAction = TextInputAction::next;
    a.onChanged = [c](const QString &text) {
        if (c) c->onReasonReferenceChanged(text);
    };
    auto *field = new GlobalTextFieldWidget(std::move(a));
    field->setObjectName(QStringLiteral("createRmaOrderReference"));
    fillSlot(referenceSlot_, traversing(field));
}

void CreateRMAOrderDialog::followForm(const CreateRmaOrderState &s) {
    if (!form_) return;
    // A new reason makes a new, empty reference field.
    const std::optional<QString> reasonCode = s.reason ? std::optional<QString>(s.reason->code) : std::nullopt;
    if (referenceKey_ != std::optional<std::optional<QString>>(reasonCode)) {
        referenceKey_ = reasonCode;
        buildReference(s);
    }
    const bool warn = s.serviceCase && s.serviceCaseRmaOrder && s.hasServiceCaseLinkFailed;
    if (warn != (warning_ != nullptr)) {
        if (warn) {
            QLabel *text = plainLabel(AppLocalizations::current().rmaOrderCreatedNotLinkedText(s.serviceCaseRmaOrder->rmaNumber));
            text->setWordWrap(true);
            QPalette p = text->palette();
            p.setColor(QPalette::WindowText, warningText);
            text->setPalette(p);
            GlobalContentBoxArgs box;
            box.color = warningBackground;
            box.child = text;
            auto *boxWidget = new GlobalContentBoxWidget(std::move(box));
            boxWidget->setObjectName(QStringLiteral("createRmaOrderNotLinkedWarning"));
            warning_ = boxWidget;
            fillSlot(warningSlot_, boxWidget);
        } else {
            warning_ = nullptr;
            fillSlot(warningSlot_, nullptr);
        }
    }
    if (submit_) submit_->setWorking(s.isSubmittingServiceCase);
    if (s.serviceCaseRmaOrder && !locked_) lock();
    relayout();
}

void CreateRMAOrderDialog::lock() {
    locked_ = true;
    for (QWidget *part : lockableParts()) lockPart(part);
}

void CreateRMAOrderDialog::onState(const CreateRmaOrderState &previous, const CreateRmaOrderState &s) {
    showBody(s);
    const AppLocalizations &t = AppLocalizations::current();
    if (s.prefill.isError() && !previous.prefill.isError()) {
        const QString text = s.prefill.error.value_or(QString());
        GlobalBanner::showWarningBanner(text.isEmpty() ? t.somethingWentWrong() : text);
    }
    const AsyncState<RMAOrder> &was = previous.createRmaOrderState, &now = s.createRmaOrderState;
    overlay_.set(now.isInProgress());
    // The order now exists: the next step is the submit again, also once the overlay has given
    // the focus back to where it was (a field that is locked now).
    const bool ended = was.isInProgress() && !now.isInProgress();
    if (submit_ && ((s.serviceCaseRmaOrder && !previous.serviceCaseRmaOrder) || (ended && locked_)))
        submit_->setFocus(Qt::OtherFocusReason);
    if (now.isError() && !was.isError()) {
        const QString text = now.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
        if (submit_ && !isAncestorOf(QApplication::focusWidget())) submit_->setFocus(Qt::OtherFocusReason);
    }
    if (now.isComplete() && !was.isComplete() && now.data) {
        if (Route *r = route()) r->pop(*now.data);
    }
}

void CreateRMAOrderDialog::submit() {
    const CreateRmaOrderState &s = cubit_->state();
    if (!form_ || s.isPreparing() || s.isSubmittingServiceCase || s.createRmaOrderState.isInProgress()) return;
    // Once the order exists its fields are fixed: only what is missing is repeated.
    if (!s.serviceCaseRmaOrder && !GlobalForm::validate(form_)) return;
    cubit_->onSubmit();
}

QCoro::Task<> CreateRMAOrderDialog::onClosing() {
    const CreateRmaOrderState s = cubit_->state();
    if (s.isSubmittingServiceCase || s.createRmaOrderState.isInProgress() || asking_) co_return;
    Route *r = route();
    if (!r) co_return;
    if (!s.serviceCaseRmaOrder) {
        r->dismiss();
        co_return;
    }
    const RMAOrder order = *s.serviceCaseRmaOrder;
    if (!s.serviceCase) {
        // Made by hand or from a purchase order with a step left: the caller opens it all the same.
        r->pop(order);
        co_return;
    }
    QPointer<CreateRMAOrderDialog> self(this);
    const AppLocalizations &t = AppLocalizations::current();
    GlobalConfirmDialogOpenArgs ask;
    ask.title = t.rmaOrder();
    ask.bodyText = t.rmaOrderCreatedNotLinkedText(order.rmaNumber);
    ask.confirmLabel = t.openRMAOrderButtonLabel();
    asking_ = true;
    const std::optional<bool> open = co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::confirm, std::move(ask));
    if (!self) co_return;
    asking_ = false;
    if (open.value_or(false))
        if (Route *again = route()) again->pop(order);
}

QCoro::Task<std::optional<RMAOrder>> CreateRMAOrderDialog::open(QWidget *from, CreateRmaOrderDialogArgs args) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto *dialog = new CreateRMAOrderDialog(std::move(args), scope->repositories());
    const QString name = QString::fromLatin1(routeName);
    co_return co_await GlobalDialog::open<RMAOrder>(from, dialog, name);
}

QCoro::Task<std::optional<RMAOrder>> openCreateRMAOrderDialog(QWidget *from, CreateRmaOrderDialogArgs args) {
    co_return co_await CreateRMAOrderDialog::open(from, std::move(args));
}

} // namespace palvik
