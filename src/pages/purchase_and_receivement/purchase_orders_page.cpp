// The purchase order list pages.
#include "pages/purchase_and_receivement/purchase_orders_page.h"

#include "app/app_view_registry.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "features/create_purchase_order/create_purchase_order_dialog.h"
#include "features/purchase_orders/purchase_order_services.h"
#include "features/purchase_orders/search/purchase_order_search_filter_dialog.h"
#include "features/purchase_orders/search/purchase_order_search_view.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

// Whether the purchase order dialog's answer asks for the list to be read again.
template <typename Result> bool asksRefresh(const Result &result) {
    if constexpr (requires { result.refresh; })
        return result.refresh;
    else
        return result.changed;
}

PurchaseOrdersPage *makeListPage(QWidget *parent, PurchaseOrderSearchFilter filter,
                                 QList<PurchaseOrderStatusENUM> statuses, bool directReceive) {
    PurchaseOrdersPageArgs args;
    args.filter = std::move(filter);
    args.statuses = std::move(statuses);
    args.onCreate = &runPurchaseOrderCreation;
    args.actionsBuilder = [directReceive](std::function<void()> runCreate) {
        const AppLocalizations &t = AppLocalizations::current();
        GlobalButtonPrimary *button =
            directReceive ? GlobalButtonPrimary::withShortcutHint(t.directReceive(), std::move(runCreate),
                                                                  ShortcutsHelper::defined().confirm)
                          : GlobalButtonPrimary::createNew(t.createNew(), std::move(runCreate));
        button->setObjectName(directReceive ? QStringLiteral("purchaseOrdersDirectReceive")
                                            : QStringLiteral("purchaseOrdersCreateNew"));
        return QList<QWidget *>{button};
    };
    auto *page = new PurchaseOrdersPage(std::move(args), parent);
    if (directReceive) {
        QPointer<PurchaseOrdersPage> guard(page);
        new GlobalCallbackShortcuts(page, {ShortcutsHelper::defined().confirm.bind([guard] {
                                        if (guard) guard->runCreate();
                                    })});
    }
    return page;
}

} // namespace

PurchaseOrdersPage::PurchaseOrdersPage(PurchaseOrdersPageArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("PurchaseOrdersPage"));
    PurchaseOrderSearchViewArgs view;
    view.filter = args_.filter;
    const QList<PurchaseOrderStatusENUM> statuses = args_.statuses;
    view.onFilterPressed = [statuses](QWidget *context) { PurchaseOrderSearchFilterDialog::open(context, statuses); };
    QPointer<PurchaseOrdersPage> self(this);
    view.onPurchaseOrderPressed = [self](QWidget *, const PurchaseOrder &po) {
        if (self) self->openPurchaseOrder(po.purchaseOrderUid, po.storeUid);
    };
    view.onCreatePurchaseOrder = [self](QWidget *) {
        if (self) self->runCreate();
    };
    if (args_.actionsBuilder) {
        view.actionsBuilder = [self](QWidget *, const PurchaseOrderSearchViewArgs::State &) {
            if (!self) return QList<QWidget *>{};
            return self->args_.actionsBuilder([self] {
                if (self) self->runCreate();
            });
        };
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    view_ = new PurchaseOrderSearchView(this, std::move(view));
    column->addWidget(view_);
}

void PurchaseOrdersPage::refresh() {
    if (view_ && view_->listView()) view_->listView()->refreshResults();
}

QCoro::Task<> PurchaseOrdersPage::runCreate() {
    QPointer<PurchaseOrdersPage> self(this);
    if (args_.onCreate) {
        try {
            const auto create = args_.onCreate;
            co_await create(this);
        } catch (...) {
            // Whatever became of the creation, the list is read again.
        }
    }
    if (self) self->refresh();
}

QCoro::Task<> PurchaseOrdersPage::openPurchaseOrder(QString purchaseOrderUid, QString storeUid) {
    QPointer<PurchaseOrdersPage> self(this);
    const std::optional<PurchaseOrderDialogResult> result =
        co_await PurchaseOrderServices::get().onOpenPurchaseOrderEditDialog(this, purchaseOrderUid, storeUid);
    if (self && result && asksRefresh(*result)) self->refresh();
}

QCoro::Task<> runPurchaseOrderCreation(QWidget *context) { co_await onOpenPurchaseOrderCreateDialog(context); }

PurchaseReceivementPurchasesPage::PurchaseReceivementPurchasesPage(QWidget *parent)
    : AppPageWidget(makeListPage(parent, PurchaseOrderSearchFilter::purchase(),
                                 validPurchaseValues<PurchaseOrderStatusENUM>(), false),
                    parent) {
    setObjectName(QStringLiteral("PurchaseReceivementPurchasesPage"));
}

PurchaseOrdersPage *PurchaseReceivementPurchasesPage::listPage() const { return findChild<PurchaseOrdersPage *>(); }

PurchaseReceivementReceivementPage::PurchaseReceivementReceivementPage(QWidget *parent)
    : AppPageWidget(makeListPage(parent, PurchaseOrderSearchFilter::receivement(),
                                 validReceivementValues<PurchaseOrderStatusENUM>(), true),
                    parent) {
    setObjectName(QStringLiteral("PurchaseReceivementReceivementPage"));
}

PurchaseOrdersPage *PurchaseReceivementReceivementPage::listPage() const { return findChild<PurchaseOrdersPage *>(); }

void registerPurchaseAndReceivementPages() {
    AppViewRegistry::instance().registerPage(QStringLiteral("PurchaseReceivementPurchasesPage"),
                                             [](QWidget *parent) -> QWidget * {
                                                 return new PurchaseReceivementPurchasesPage(parent);
                                             });
    AppViewRegistry::instance().registerPage(QStringLiteral("PurchaseReceivementReceivementPage"),
                                             [](QWidget *parent) -> QWidget * {
                                                 return new PurchaseReceivementReceivementPage(parent);
                                             });
}

} // namespace palvik
