// WarehouseHistoryDialog: the stock history report: an inner stack of three fading pages (the
// stores, one store's warehouses, one warehouse's stock log) under breadcrumbs; Escape and F1
// go back a page and close the dialog on the first, Backspace goes back from the lists.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/store/store.h"
#include "data/models/warehouse/warehouse.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace palvik {

class AppScope;
class FadePageStack;

struct WarehouseStockLogListRouteArgs {
    Store store;
    Warehouse warehouse;
};

// No Q_OBJECT: the client enumerations clash with hand-declared ones in the moc unit.
class WarehouseHistoryDialog : public GlobalDialog {
public:
    static inline const QString storesRoute = QStringLiteral("/");
    static inline const QString warehousesRoute = QStringLiteral("/select-warehouse");
    static inline const QString stockLogRoute = QStringLiteral("/warehouse-stock-log-list");

    explicit WarehouseHistoryDialog(AppScope &scope, QWidget *parent = nullptr);

    // Completes when the dialog has closed.
    static QCoro::Task<> open(QWidget *from);
    // Under the name the main menu and the sale's more dialog open it by.
    static void registerView();

    FadePageStack *pages() const { return pages_; }
    // The name of the page shown, and that page (its content under the hint and breadcrumbs).
    QString currentRouteName() const;
    QWidget *currentPage() const;
    QStringList breadcrumbs() const;

    void navigateBack();

private:
    WarehouseHistoryDialog(AppScope &scope, std::shared_ptr<std::function<void()>> onClose, QWidget *parent);
    void showStores();
    void showWarehouses(const Store &store);
    void showStockLog(const WarehouseStockLogListRouteArgs &args);
    void push(const QString &name, QWidget *content, QList<std::pair<QString, std::function<void()>>> crumbs);
    // Leaves the pages above the depth'th (1: the stores).
    void popTo(int depth);

    AppScope &scope_;
    FadePageStack *pages_ = nullptr;
};

} // namespace palvik
