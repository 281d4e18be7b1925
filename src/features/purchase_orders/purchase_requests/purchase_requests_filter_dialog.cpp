// The purchase requests filter panel.
#include "features/purchase_orders/purchase_requests/purchase_requests_filter_dialog.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/cubit.h"
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_filter_checkbox_column_widget.h"
#include "core/ui/list/store_filter_list_item.h"
#include "core/ui/list/supplier_filter_list_item.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int sectionGap = 16;

StoreFilterListItemArgs requestStoreArgs(const PurchaseRequestsFilterHandlers &h, const PurchaseRequestsFilter &f) {
    StoreFilterListItemArgs a;
    a.activeCount = f.storeUids.activeCount();
    const DeviceContext *device = DeviceContext::current();
    a.fallbackStoreUid = device ? device->storeUid() : QString();
    a.setSelection = [set = h.onStoreFilterChanged](const QList<QString> &uids) { set(uids); };
    a.isSelected = [uids = f.storeUids.value()](const Store &store) { return uids.contains(store.storeUid); };
    a.toggle = [toggle = h.onToggleStoreFilter](const Store &store) { toggle(store.storeUid); };
    a.title = AppLocalizations::current().store();
    return a;
}

SupplierFilterListItemArgs requestSupplierArgs(const PurchaseRequestsFilterHandlers &h, const PurchaseRequestsFilter &f) {
    SupplierFilterListItemArgs a;
    a.activeCount = f.supplierUids.activeCount();
    a.setSelection = [set = h.onSupplierFilterChanged](const QList<QString> &uids) { set(uids); };
    a.isSelected = [uids = f.supplierUids.value()](const Supplier &s) { return uids.contains(s.supplierUid); };
    a.toggle = [toggle = h.onToggleSupplierFilter](const Supplier &s) { toggle(s.supplierUid); };
    return a;
}

} // namespace

QCoro::Task<> PurchaseRequestsFilterDialog::open(QWidget *from, PurchaseRequestsFilterHandlers handlers) {
    AppScope *scope = AppScope::of(from);
    if (!scope || !handlers.holder) co_return;
    const qint64 count = handlers.totalCount();
    std::function<void()> reset = handlers.onFilterReset;
    auto *content = new PurchaseRequestsFilterDialog(std::move(handlers), scope->repositories());
    Route *route = GlobalFilterDialog::pushForLiveSearch(from, content, count, std::move(reset),
                                                         QStringLiteral("PurchaseRequestsFilterDialog"));
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

PurchaseRequestsFilterDialog::PurchaseRequestsFilterDialog(PurchaseRequestsFilterHandlers handlers,
                                                           Repositories &repositories, QWidget *parent)
    : QWidget(parent), handlers_(std::move(handlers)) {
    setObjectName(QStringLiteral("purchaseRequestsFilterDialog"));
    setFocusPolicy(Qt::ClickFocus);
    const PurchaseRequestsFilter f = handlers_.filter();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    stores_ = new StoreFilterListItem(repositories.storeRepository(), requestStoreArgs(handlers_, f), this);
    layout->addWidget(stores_);
    layout->addSpacing(sectionGap);
    suppliers_ = new SupplierFilterListItem(repositories.supplierRepository(), requestSupplierArgs(handlers_, f), this);
    layout->addWidget(suppliers_);
    layout->addSpacing(sectionGap);
    if (f.orderStates.show()) {
        QList<QWidget *> boxes;
        for (const OrderOrderStateENUM state : offeredStates) {
            GlobalCheckboxListTileArgs args;
            args.expandTitle = true;
            args.dense = true;
            args.value = f.orderStates.hasValue(state);
            args.title = plainLabel(label(state));
            args.onChanged = [pressed = handlers_.onOrderStateFilterPressed, state](bool) { pressed(state); };
            auto *box = new GlobalCheckboxListTileWidget(std::move(args));
            stateBoxes_ << box;
            boxes << box;
        }
        auto *column = new GlobalFilterCheckboxColumnWidget(AppLocalizations::current().orderStatus(), 8, boxes, this);
        layout->addWidget(column);
    }
    layout->addStretch(1);
    shown_ = f;
    if (handlers_.holder) connect(handlers_.holder, &CubitBase::changed, this, [this] { refresh(); });
}

void PurchaseRequestsFilterDialog::refresh() {
    if (!handlers_.holder) return;
    const PurchaseRequestsFilter f = handlers_.filter();
    if (!shown_ || !(*shown_ == f)) {
        stores_->setArgs(requestStoreArgs(handlers_, f));
        suppliers_->setArgs(requestSupplierArgs(handlers_, f));
        for (qsizetype i = 0; i < stateBoxes_.size(); ++i) stateBoxes_.at(i)->setValue(f.orderStates.hasValue(offeredStates[i]));
        shown_ = f;
    }
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *panel = qobject_cast<GlobalFilterDialog *>(w)) {
            panel->setResultCount(handlers_.totalCount());
            break;
        }
    }
}

} // namespace palvik
