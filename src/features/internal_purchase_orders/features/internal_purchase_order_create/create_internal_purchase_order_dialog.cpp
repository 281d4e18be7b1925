// The internal order creation dialog.
#include "features/internal_purchase_orders/features/internal_purchase_order_create/create_internal_purchase_order_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "data/repository/repositories.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_create/internal_purchase_order_create_cubit.h"
#include "features/internal_purchase_orders/store_picker_slot.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int pickerGap = 20;

GlobalDialogArgs frame() {
    GlobalDialogArgs f;
    f.title = AppLocalizations::current().createNew();
    f.child = new QWidget;
    return f;
}

QWidget *pickerSlot(QWidget *parent) {
    auto *w = new QWidget(parent);
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    return w;
}

std::optional<QString> uidOf(const std::optional<Store> &store) {
    return store ? std::optional<QString>(store->storeUid) : std::nullopt;
}

} // namespace

CreateInternalPurchaseOrderDialog::CreateInternalPurchaseOrderDialog(StoreRepository &stores,
                                                                     InternalPurchaseRepository &internalPurchases,
                                                                     QWidget *parent)
    : GlobalDialog(frame(), parent), cubit_(new InternalPurchaseOrderCreateCubit(stores, internalPurchases, this)),
      overlay_(this) {
    setObjectName(QStringLiteral("CreateInternalPurchaseOrderDialog"));
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    fromSlot_ = pickerSlot(body());
    toSlot_ = pickerSlot(body());
    column->addWidget(fromSlot_);
    column->addSpacing(pickerGap);
    column->addWidget(toSlot_);
    column->addSpacing(pickerGap);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    submit_ = GlobalButtonPrimary::submit([this] { submit(); }, wide);
    submit_->setObjectName(QStringLiteral("createInternalPurchaseOrderSubmit"));
    column->addWidget(submit_);
    new GlobalFormShortcuts(this, {.submit = [this] { submit(); }});
    buildPickers(cubit_->state(), true, true, true);
    cubit_->listen(this, [this](const InternalPurchaseOrderCreateState &previous,
                                const InternalPurchaseOrderCreateState &s) { onState(previous, s); });
    cubit_->onInit();
}

CreateInternalPurchaseOrderDialog::~CreateInternalPurchaseOrderDialog() { cubit_->close(); }

void CreateInternalPurchaseOrderDialog::buildPickers(const InternalPurchaseOrderCreateState &s, bool fromSide,
                                                     bool toSide, bool focusFrom) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<InternalPurchaseOrderCreateCubit> c = cubit_;
    const QList<Store> stores = s.availableStores.data.value_or(QList<Store>{});
    // A picker is made anew only when what it lists changes: the one the user just chose in
    // keeps running its own choice.
    const auto build = [&](bool sending) {
        StoreDropdownArgs a;
        a.items = stores;
        a.selectedStoreUid = uidOf(sending ? s.fromStore : s.toStore);
        a.unavailableStoreUids = sending ? s.unavailableFromStoreUids() : s.unavailableToStoreUids();
        a.label = sending ? t.fromStore() : t.toStore();
        // Only a fresh form puts the focus here; a picker made anew for the other side's
        // choice leaves it where it is.
        a.autofocus = sending && focusFrom;
        a.onChanged = [this, c, sending](const std::optional<Store> &store) {
            if (!c || !store) return;
            if (sending) c->onFromStoreChanged(*store);
            else c->onToStoreChanged(*store);
            QWidget *next = sending ? static_cast<QWidget *>(to_) : static_cast<QWidget *>(submit_);
            if (next) next->setFocus(Qt::OtherFocusReason);
        };
        auto *picker = new StoreDropdownWidget(std::move(a));
        picker->setObjectName(sending ? QStringLiteral("createInternalPurchaseOrderFromStore")
                                      : QStringLiteral("createInternalPurchaseOrderToStore"));
        replacePicker(sending ? fromSlot_ : toSlot_, sending ? from_ : to_, picker);
    };
    if (fromSide) build(true);
    if (toSide) build(false);
    // A picker made anew would otherwise come last in tab order.
    if (from_ && to_) QWidget::setTabOrder(from_, to_);
    if (to_ && submit_) QWidget::setTabOrder(to_, submit_);
    if (Route *r = route()) r->relayout();
}

void CreateInternalPurchaseOrderDialog::onState(const InternalPurchaseOrderCreateState &previous,
                                                const InternalPurchaseOrderCreateState &s) {
    const bool loadChanged = previous.availableStores.status != s.availableStores.status;
    const bool fromList = loadChanged || previous.unavailableFromStoreUids() != s.unavailableFromStoreUids();
    const bool toList = loadChanged || previous.unavailableToStoreUids() != s.unavailableToStoreUids();
    if (fromList || toList) buildPickers(s, fromList, toList, loadChanged);
    if (loadChanged && from_) from_->setFocus(Qt::OtherFocusReason);

    const AsyncData<InternalPurchaseOrder> &was = previous.createInternalPurchaseOrder,
                                           &now = s.createInternalPurchaseOrder;
    overlay_.set(now.isInProgress());
    // Once per failed submission, not again on each later choice.
    if (now.isError() && !was.isError()) {
        const QString text = now.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    }
    if (now.isComplete() && !was.isComplete() && now.data)
        if (Route *r = route()) r->pop(*now.data);
}

void CreateInternalPurchaseOrderDialog::submit() {
    // The pickers are not checked here: a missing store is told by the submission itself.
    cubit_->onSubmitted();
}

QCoro::Task<std::optional<InternalPurchaseOrder>> CreateInternalPurchaseOrderDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    Repositories &r = scope->repositories();
    co_return co_await GlobalDialog::open<InternalPurchaseOrder>(
        from, new CreateInternalPurchaseOrderDialog(r.storeRepository(), r.internalPurchaseRepository()),
        QString::fromLatin1(routeName));
}

} // namespace palvik
