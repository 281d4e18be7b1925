// The price lists page.
#include "pages/products/pricelists/pricelists_page.h"

#include "app/app_view_registry.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "features/pricelists/pricelist_create_dialog.h"
#include "features/pricelists/pricelist_open_dialog.h"
#include "features/pricelists/pricelist_search_view.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

namespace {

// The page around a widget of its list.
PricelistsPage *pageOf(QWidget *context) {
    for (QWidget *w = context; w; w = w->parentWidget())
        if (auto *page = qobject_cast<PricelistsPage *>(w)) return page;
    return nullptr;
}

PricelistSearchView *pageView(QWidget *parent) {
    PricelistSearchViewArgs args;
    args.actions = [](QWidget *context) {
        QPointer<QWidget> ctx(context);
        auto *create = GlobalButtonPrimary::createNew(AppLocalizations::current().createNew(), [ctx] {
            if (PricelistsPage *p = ctx ? pageOf(ctx) : nullptr) startUnawaited(p->onOpenCreatePricelistDialog(ctx), ctx);
        });
        create->setObjectName(QStringLiteral("pricelistCreateNew"));
        return QList<QWidget *>{create};
    };
    args.extraShortcuts = [](QWidget *context) {
        QPointer<QWidget> ctx(context);
        return ShortcutBindings{ShortcutsHelper::defined().create.bind([ctx] {
            if (PricelistsPage *p = ctx ? pageOf(ctx) : nullptr) startUnawaited(p->onOpenCreatePricelistDialog(ctx), ctx);
        })};
    };
    args.onOpen = [](QWidget *context, const Pricelist &pricelist) {
        if (PricelistsPage *p = pageOf(context)) startUnawaited(p->onOpenPricelist(context, pricelist), context);
    };
    return new PricelistSearchView(parent, std::move(args));
}

} // namespace

PricelistsPage::PricelistsPage(QWidget *parent) : AppPageWidget(pageView(parent), parent) {
    view_ = findChild<PricelistSearchView *>();
}

QCoro::Task<> PricelistsPage::onOpenPricelist(QWidget *context, Pricelist pricelist) {
    QPointer<PricelistsPage> self(this);
    co_await PricelistOpenDialog::open(context, pricelist.pricelistUid);
    // Names changed and lists deleted show at once.
    if (self && view_ && view_->listView()) view_->listView()->refreshResults();
}

QCoro::Task<> PricelistsPage::onOpenCreatePricelistDialog(QWidget *context) {
    QPointer<PricelistsPage> self(this);
    const std::optional<Pricelist> created = co_await PricelistCreateDialog::open(context);
    if (!self || !created) co_return;
    co_await onOpenPricelist(this, *created);
}

void PricelistsPage::registerView() {
    AppViewRegistry::instance().registerPage(QStringLiteral("PricelistsPage"),
                                             [](QWidget *parent) -> QWidget * { return new PricelistsPage(parent); });
}

} // namespace palvik
