// The stock history dialog and its inner pages.
#include "features/report/warehouse_history/warehouse_history_dialog.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "core/focus/focus_node.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/time_source.h"
#include "core/ui/global_breadcrumbs_widget.h"
#include "core/ui/global_fade_transition_page_route.h"
#include "core/user_manager.h"
#include "data/repository/repositories.h"
#include "features/report/warehouse_history/reports_select_store_widget.h"
#include "features/report/warehouse_history/warehouse_history_cubit.h"
#include "features/report/warehouse_history/warehouse_stock_log_list_widget.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {
GlobalDialogArgs frameArgs(std::shared_ptr<std::function<void()>> onClose) {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().warehouseHistory();
    frame.fullWidth = true;
    frame.expanded = true;
    frame.child = new QWidget;
    // The close request goes back a page first.
    frame.onClose = [onClose] {
        if (*onClose) (*onClose)();
    };
    return frame;
}
} // namespace

WarehouseHistoryDialog::WarehouseHistoryDialog(AppScope &scope, QWidget *parent)
    : WarehouseHistoryDialog(scope, std::make_shared<std::function<void()>>(), parent) {}

WarehouseHistoryDialog::WarehouseHistoryDialog(AppScope &scope, std::shared_ptr<std::function<void()>> onClose,
                                               QWidget *parent)
    : GlobalDialog(frameArgs(onClose), parent), scope_(scope) {
    setObjectName(QStringLiteral("WarehouseHistoryDialog"));
    QPointer<WarehouseHistoryDialog> self(this);
    *onClose = [self] {
        if (self) self->navigateBack();
    };
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    pages_ = new FadePageStack;
    column->addWidget(pages_);
    showStores();
}

void WarehouseHistoryDialog::push(const QString &name, QWidget *content,
                                  QList<std::pair<QString, std::function<void()>>> crumbs) {
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (!pages_->routes().isEmpty()) column->addWidget(GlobalShortcutHintTextWidget::goBack(), 0, Qt::AlignLeft);
    QList<GlobalBreadcrumbItem> items;
    QStringList texts;
    for (auto &[label, onTap] : crumbs) {
        items << GlobalBreadcrumbItem{label, onTap};
        texts << label;
    }
    page->setProperty("breadcrumbs", texts);
    column->addWidget(new GlobalBreadcrumbsWidget(items));
    column->addWidget(content, 1);
    pages_->push(page, GlobalFadeTransitionPageRoute::options(name));
}

void WarehouseHistoryDialog::showStores() {
    QPointer<WarehouseHistoryDialog> self(this);
    auto *stores = new ReportsSelectStoreWidget(scope_.repositories().storeRepository(), [self](const Store &store) {
        if (self) self->showWarehouses(store);
    });
    push(storesRoute, stores, {{AppLocalizations::current().stores(), {}}});
}

void WarehouseHistoryDialog::showWarehouses(const Store &store) {
    QPointer<WarehouseHistoryDialog> self(this);
    auto *warehouses = new WarehouseHistorySelectWarehouseWidget(
        scope_.repositories().warehouseRepository(), store.storeUid,
        [self] {
            if (self) self->navigateBack();
        },
        [self, store](const Warehouse &warehouse) {
            if (self) self->showStockLog({store, warehouse});
        });
    push(warehousesRoute, warehouses,
         {{AppLocalizations::current().stores(), [self] { if (self) self->popTo(1); }}, {store.name, {}}});
}

void WarehouseHistoryDialog::showStockLog(const WarehouseStockLogListRouteArgs &args) {
    QPointer<WarehouseHistoryDialog> self(this);
    Repositories &repositories = scope_.repositories();
    const TeskalUser user = UserManager::instance().user();
    const DeviceContext *device = DeviceContext::current();
    auto *cubit = new WarehouseHistoryCubit(repositories.stockRepository(), args.store.storeUid, user,
                                            args.warehouse.warehouseUid, TimeSource::current().now());
    auto *references = new WarehouseHistoryReferenceCubit(
        repositories.internalPurchaseRepository(), repositories.orderRepository(), repositories.storeRepository(), user,
        device ? device->organizationUid() : QString());
    auto *log = new WarehouseStockLogListWidget(cubit, references, this, [self] {
        if (self) self->navigateBack();
    });
    push(stockLogRoute, log,
         {{AppLocalizations::current().stores(), [self] { if (self) self->popTo(1); }},
          {args.store.name, [self] { if (self) self->popTo(2); }},
          {args.warehouse.name, {}}});
}

void WarehouseHistoryDialog::popTo(int depth) {
    QList<Route *> routes = pages_->routes();
    for (qsizetype i = routes.size() - 1; i >= depth; --i) pages_->remove(routes[i]);
}

void WarehouseHistoryDialog::navigateBack() {
    const QList<Route *> routes = pages_->routes();
    if (routes.size() > 1) {
        pages_->remove(routes.last());
        return;
    }
    if (Route *r = route()) r->dismiss();
}

QString WarehouseHistoryDialog::currentRouteName() const {
    Route *top = pages_->topRoute();
    return top ? top->name() : QString();
}

QWidget *WarehouseHistoryDialog::currentPage() const {
    Route *top = pages_->topRoute();
    if (!top || !top->content()) return nullptr;
    // The page's own widget is the last one in its column.
    auto *column = static_cast<QVBoxLayout *>(top->content()->layout());
    QLayoutItem *last = column ? column->itemAt(column->count() - 1) : nullptr;
    return last ? last->widget() : nullptr;
}

QStringList WarehouseHistoryDialog::breadcrumbs() const {
    Route *top = pages_->topRoute();
    return top && top->content() ? top->content()->property("breadcrumbs").toStringList() : QStringList();
}

QCoro::Task<> WarehouseHistoryDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    auto *dialog = new WarehouseHistoryDialog(*scope);
    Route *route = GlobalDialog::push(from, dialog, QStringLiteral("WarehouseHistoryDialog"));
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

void WarehouseHistoryDialog::registerView() {
    AppViewRegistry::instance().registerDialog(QStringLiteral("WarehouseHistoryDialog"),
                                               [](QWidget *from, QVariantMap) -> QCoro::Task<> {
                                                   co_await WarehouseHistoryDialog::open(from);
                                               });
}

} // namespace palvik
