// The purchasing pages of the main menu: PurchaseOrdersPage, the purchase order list with a
// preset, the statuses its filter offers, its action buttons and a create action; and the two
// pages built on it, purchases (PurchaseReceivementPurchasesPage) and receivement
// (PurchaseReceivementReceivementPage).
#pragma once

#include "app/app_page_widget.h"
#include "features/purchase_orders/search/purchase_order_search_filter.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseOrderSearchView;

struct PurchaseOrdersPageArgs {
    PurchaseOrderSearchFilter filter;
    // What the filter dialog offers.
    QList<PurchaseOrderStatusENUM> statuses;
    // Above the list; runCreate starts the page's create action.
    std::function<QList<QWidget *>(std::function<void()> runCreate)> actionsBuilder;
    // Runs with the page's context; the list is searched again whatever it gives.
    std::function<QCoro::Task<>(QWidget *context)> onCreate;
};

class PurchaseOrdersPage : public QWidget {
    Q_OBJECT
public:
    explicit PurchaseOrdersPage(PurchaseOrdersPageArgs args, QWidget *parent = nullptr);

    PurchaseOrderSearchView *searchView() const { return view_; }
    // The create action, then a new search of the list.
    QCoro::Task<> runCreate();

private:
    QCoro::Task<> openPurchaseOrder(QString purchaseOrderUid, QString storeUid);
    void refresh();

    PurchaseOrdersPageArgs args_;
    PurchaseOrderSearchView *view_ = nullptr;
};

// The creation dialog with nothing given; the new order then opens in the purchase order dialog.
QCoro::Task<> runPurchaseOrderCreation(QWidget *context);

class PurchaseReceivementPurchasesPage : public AppPageWidget {
    Q_OBJECT
public:
    explicit PurchaseReceivementPurchasesPage(QWidget *parent = nullptr);
    PurchaseOrdersPage *listPage() const;
};

class PurchaseReceivementReceivementPage : public AppPageWidget {
    Q_OBJECT
public:
    explicit PurchaseReceivementReceivementPage(QWidget *parent = nullptr);
    PurchaseOrdersPage *listPage() const;
};

// Both pages by their menu names; once at start.
void registerPurchaseAndReceivementPages();

} // namespace palvik
