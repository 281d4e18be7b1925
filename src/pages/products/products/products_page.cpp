// The products page.
#include "pages/products/products/products_page.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/global_button_secondary.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "features/products/product_actions.h"
#include "features/products/search/store_product_search_filter_dialog.h"
#include "features/products/search/store_product_search_view.h"
#include "l10n/app_localizations.h"

#include <QLayout>

namespace palvik {

namespace {

StoreProductSearchView *pageView(QWidget *parent) {
    StoreProductSearchViewArgs args;
    args.filter = StoreProductSearchFilter::productsPage();
    args.sortBy = QStringLiteral("name");
    args.itemActionsBuilder = buildProductActions;
    args.onFilterPressed = [](QWidget *context) { StoreProductSearchFilterDialog::open(context); };
    AppScope *scope = AppScope::of(parent);
    const bool labelPrinter = scope && scope->deviceManager().deviceInfo().hasProductLabelPrinter();
    args.itemShortcutHints = [labelPrinter] {
        const AppLocalizations &t = AppLocalizations::current();
        QList<GlobalShortcutHintTextWidget *> hints{
            GlobalShortcutHintTextWidget::showMore(),
            GlobalShortcutHintTextWidget::custom(ShortcutsHelper::defined().changeStatus, t.stockAdjustment())};
        if (labelPrinter)
            hints << GlobalShortcutHintTextWidget::custom(ShortcutsHelper::defined().print, t.printLabel());
        return hints;
    };
    auto *view = new StoreProductSearchView(parent, std::move(args));
    view->layout()->setContentsMargins(20, 20, 20, 20);
    return view;
}

} // namespace

ProductsPage::ProductsPage(QWidget *parent) : AppPageWidget(pageView(parent), parent) {
    view_ = findChild<StoreProductSearchView *>();
}

void ProductsPage::registerView() {
    AppViewRegistry::instance().registerPage(QStringLiteral("ProductsPage"),
                                             [](QWidget *parent) -> QWidget * { return new ProductsPage(parent); });
}

} // namespace palvik
