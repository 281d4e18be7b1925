// ProductsView and the registration of the touch products column.
#include "pages/sale/touch/features/products/products_view.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/keys/key_router.h"
#include "core/ui/global_text_field_search_widget.h"
#include "data/repository/category_repository.h"
#include "data/repository/product_repository.h"
#include "data/repository/repositories.h"
#include "features/products/search/store_product_search_filter_dialog.h"
#include "features/products/store_product_infinite_pagination_search_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/add_product_to_order.h"
#include "features/sale/ui_functions/customer_actions.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"
#include "pages/sale/touch/features/product_group_browser/product_group_browser_dialog.h"
#include "pages/sale/touch/features/products/product_search_header_widget.h"
#include "pages/sale/touch/features/products/product_search_results_view.h"
#include "pages/sale/touch/features/quick_sale/quick_sale_category_cubit.h"
#include "pages/sale/touch/features/quick_sale/quick_sale_category_view.h"
#include "pages/sale/touch/touch_mode_view.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace palvik {

namespace {

// The scope of the touch page that owns the providers.
AppScope *scopeOf(QObject *providers) {
    auto *page = providers ? qobject_cast<QWidget *>(providers->parent()) : nullptr;
    return page ? AppScope::of(page) : nullptr;
}

} // namespace

ProductsView::ProductsView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProductsView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void ProductsView::registerViews() {
    AppViewRegistry::instance().registerPage(QStringLiteral("ProductsView"),
                                             [](QWidget *parent) -> QWidget * { return new ProductsView(parent); });
    TouchSaleProviders::setFactory(TouchSaleProviders::Slot::quickSaleCategory, [](QObject *parent) -> QObject * {
        AppScope *scope = scopeOf(parent);
        if (!scope) return nullptr;
        QString root;
        try {
            root = scope->deviceManager().deviceInfo().storeInfo.quicksaleCategoryUid;
        } catch (const std::exception &) {
            // Without device information the store names no category.
        }
        return new QuickSaleCategoryCubit(scope->repositories().categoryRepository(), root, parent);
    });
    TouchSaleProviders::setFactory(TouchSaleProviders::Slot::storeProductSearch, [](QObject *parent) -> QObject * {
        AppScope *scope = scopeOf(parent);
        if (!scope) return nullptr;
        return new StoreProductInfinitePaginationSearchCubit(StoreProductSearchFilter::sale(),
                                                             scope->repositories().productRepository(), {}, parent);
    });
    ProductGroupBrowserDialog::registerView();
}

void ProductsView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!header_) build();
}

// Built once the column sits in the touch page, whose providers hold the two state holders.
void ProductsView::build() {
    TouchSaleProviders *providers = TouchSaleProviders::of(this);
    if (!providers) return;
    search_ = dynamic_cast<StoreProductInfinitePaginationSearchCubit *>(
        providers->holder(TouchSaleProviders::Slot::storeProductSearch));
    quickSaleCubit_ =
        dynamic_cast<QuickSaleCategoryCubit *>(providers->holder(TouchSaleProviders::Slot::quickSaleCategory));
    if (!search_) return;

    QPointer<ProductsView> self(this);
    StoreProductInfinitePaginationSearchCubit *search = search_;
    ProductSearchHeaderArgs args;
    args.onClear = [self] {
        if (self && self->search_) self->search_->onSearchCleared();
    };
    args.onChanged = [self](const QString &text) {
        if (self && self->search_) self->search_->onSearchInputChanged(text, true);
    };
    args.onFilter = [self] {
        if (!self || !self->search_) return;
        const bool empty = self->header_->searchField()->text().isEmpty();
        std::optional<QString> label;
        if (empty) label = AppLocalizations::current().use();
        startUnawaited(StoreProductSearchFilterDialog::open(self, self->search_, label), self);
    };
    args.onSubmit = [self](const ProductSearchInput &input) {
        if (self) startUnawaited(self->submit(input), self);
    };
    args.onAddExactMatchChanged = [self](std::optional<bool> value) {
        if (self && value) self->addExactMatch_ = *value;
    };
    args.addExactMatch = addExactMatch_;
    args.onBrowse = [self] {
        if (self) startUnawaited(ProductGroupBrowserDialog::open(self), self);
    };
    header_ = new ProductSearchHeaderWidget(search, std::move(args));

    stack_ = new QStackedWidget;
    quickSale_ = new QuickSaleCategoryView(quickSaleCubit_);
    stack_->addWidget(quickSale_);
    results_ = new ProductSearchResultsView(search, [self](const StoreProduct &product) {
        if (self) self->addChosen(product);
    });
    stack_->addWidget(results_);

    auto *column = static_cast<QVBoxLayout *>(layout());
    column->setContentsMargins(12, 12, 12, 0);
    column->setSpacing(12);
    column->addWidget(header_);
    column->addWidget(stack_, 1);

    // The show-details switch's key.
    KeyRouter::instance().bind(this, {Qt::Key_D, Qt::ControlModifier}, [self] {
        if (!self || !self->search_ || self->search_->state().searchText.isEmpty()) return KeyResult::ignored;
        self->search_->onToggleDisplayCostPrice();
        return KeyResult::handled;
    });

    using State = StoreProductInfinitePaginationSearchCubit::State;
    search->listen(this, [self](const State &previous, const State &current) {
        if (!self) return;
        self->stack_->setCurrentWidget(current.searchText.isEmpty() ? static_cast<QWidget *>(self->quickSale_)
                                                                    : self->results_);
        // Reset from outside (the order panel): the field follows when it still holds that text.
        if (!previous.searchText.isEmpty() && current.searchText.isEmpty() &&
            self->header_->searchField()->text() == previous.searchText)
            self->clearField();
    });
    stack_->setCurrentWidget(search->state().searchText.isEmpty() ? static_cast<QWidget *>(quickSale_) : results_);
}

QWidget *ProductsView::shownBody() const { return stack_ ? stack_->currentWidget() : nullptr; }

void ProductsView::clearField() {
    if (header_) header_->searchField()->setText(QString());
}

void ProductsView::addChosen(const StoreProduct &product) {
    if (!search_) return;
    auto filter = std::make_shared<const StoreProductSearchFilter>(search_->state().filter);
    startUnawaited(onAddProductToOrder(this, filter, product, 1), this);
}

QCoro::Task<> ProductsView::submit(ProductSearchInput input) {
    QPointer<ProductsView> self(this);
    QPointer<StoreProductInfinitePaginationSearchCubit> search = search_;
    if (!search) co_return;
    search->onSearchCleared();
    clearField();

    bool handled = false;
    try {
        handled = co_await onHandleCustomerScan(this, input.text);
    } catch (...) {
        // The card check says its own failures.
        co_return;
    }
    if (!self || !search || handled) co_return;

    AppScope *scope = AppScope::of(this);
    if (!scope) co_return;
    ProductRepository *products = &scope->repositories().productRepository();
    StoreProductListResponse answer;
    try {
        const DeviceContext &device = requireDeviceContext();
        StoreProductSearch exact;
        exact.query = input.text;
        exact.exactMatch = true;
        exact.hideVariants = false;
        const QString storeUid = device.storeUid();
        const QString tenantUid = device.tenantUid();
        RequestOptions options;
        answer = co_await products->searchProductsForStore(exact, 1, storeUid, tenantUid, 1, options);
    } catch (...) {
        // A scanned item that silently failed to ring up would go unnoticed.
        if (self) GlobalBanner::showErrorBanner(exceptionMessage(std::current_exception()));
        co_return;
    }
    if (!self || !search) co_return;
    if (!answer.items.isEmpty() && answer.paging.totalCount == 1 && addExactMatch_) {
        const StoreProduct product = answer.items.first();
        co_await onAddProductToOrder(this, nullptr, product, input.quantity.value_or(1));
        if (self) clearField();
        co_return;
    }
    search->onQueryChanged(input.text);
}

} // namespace palvik
