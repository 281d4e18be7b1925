// The product information dialog: loading, the warning of a failed load, and the tab view.
#include "features/products/product_info_dialog/product_info_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/ui/dialog/global_try_again_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_pressable.h"
#include "core/ui/global_tooltip.h"
#include "core/ui/tab/global_tab_bar_widget.h"
#include "core/ui/tab/global_tab_view_widget.h"
#include "core/user_manager.h"
#include "data/repository/repositories.h"
#include "features/products/product_info_dialog/product_info_cubit.h"
#include "features/products/product_info_dialog/tabs/product_info_accessory_tab_view.h"
#include "features/products/product_info_dialog/tabs/product_info_basic_tabs.h"
#include "features/products/product_info_dialog/tabs/product_info_overview_tab_view.h"
#include "features/products/product_info_dialog/tabs/product_info_purchase_orders_tab_view.h"
#include "features/products/product_info_dialog/tabs/product_info_reservations_tab_view.h"
#include "features/products/product_info_dialog/tabs/product_info_serial_numbers_tab_view.h"
#include "features/products/product_info_dialog/tabs/product_info_stock_tab_view.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

QString localTime(const DateTime &time) {
    return DateTimeX::toUserFacedTime(std::optional<DateTime>(time));
}

// The SKU of the header: a click copies it; it draws nothing of its own.
class SkuPressable final : public GlobalPressable {
public:
    using GlobalPressable::GlobalPressable;

protected:
    void paintEvent(QPaintEvent *) override {}
};

QLabel *plainLabel(const QString &text, QWidget *parent = nullptr) {
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// "<name> <SKU>", the SKU in semi-bold and copied by a click.
QWidget *headerOf(const StoreProduct &product) {
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QLabel *name = plainLabel(product.name + QLatin1Char(' '));
    name->setObjectName(QStringLiteral("productInfoName"));
    row->addWidget(name);
    auto *sku = new SkuPressable;
    sku->setObjectName(QStringLiteral("productInfoSku"));
    sku->setFocusPolicy(Qt::NoFocus);
    auto *skuRow = new QHBoxLayout(sku);
    skuRow->setContentsMargins(0, 0, 0, 0);
    QLabel *skuText = plainLabel(product.sku);
    QFont font = skuText->font();
    font.setWeight(QFont::DemiBold);
    skuText->setFont(font);
    skuText->setAttribute(Qt::WA_TransparentForMouseEvents);
    skuRow->addWidget(skuText);
    QObject::connect(sku, &QAbstractButton::clicked, sku, [value = product.sku] {
        GlobalClipboardCopyWithFeedbackWidget::copyWithFeedback(value, AppLocalizations::current().productSkuCopied());
    });
    row->addWidget(GlobalTooltip::pressToCopy(sku));
    row->addStretch(1);
    return header;
}

} // namespace

ProductInfoDialog::ProductInfoDialog(ProductInfoCubit *cubit, bool inSaleContext,
                                     std::optional<OrderItem> parentOrderItem, QWidget *parent)
    : GlobalDialog(
          [this, cubit] {
              GlobalDialogArgs args;
              args.header = headerOf(cubit->state().product.value());
              args.width = dialogWidth;
              args.contentPadding = QMargins();
              // Called when the dialog is first placed, long after construction.
              args.builder = [this](QSize constraints) { return buildBody(constraints); };
              return args;
          }(),
          parent),
      cubit_(cubit), inSaleContext_(inSaleContext), parentOrderItem_(std::move(parentOrderItem)) {
    setObjectName(QStringLiteral("ProductInfoDialog"));
    sku_ = findChild<QWidget *>(QStringLiteral("productInfoSku"));
    QPointer<ProductInfoDialog> self(this);
    cubit_->listen(this, [self](const ProductInfoState &previous, const ProductInfoState &now) {
        if (!self) return;
        if (previous.reservations != now.reservations || previous.stockList != now.stockList ||
            previous.media != now.media || previous.packageSlots != now.packageSlots)
            self->refreshBadges();
    });
}

QWidget *ProductInfoDialog::buildBody(QSize constraints) {
    const ProductInfoState &state = cubit_->state();
    // The body takes what the window leaves it.
    const int height = constraints.height() >= QWIDGETSIZE_MAX ? 640 : std::max(200, constraints.height());
    GlobalTabViewArgs args;
    args.size = height;
    for (ProductInfoTabENUM tab : state.visibleTabs) {
        const std::optional<qint64> count = state.getTabContentQuantity(tab);
        args.tabs << GlobalTab{count ? std::optional<int>(int(*count)) : std::nullopt, std::nullopt, label(tab)};
        args.pages << [this, tab, height] { return buildPage(tab, height); };
    }
    args.onTabChanged = [this](int index) { onTabChanged(index); };
    args.onLeaveTabBar = [this](int index) { onLeaveTabBar(index); };
    args.footer = buildFooter();
    tabView_ = new GlobalTabViewVerticalWidget(std::move(args));
    return tabView_;
}

QWidget *ProductInfoDialog::buildFooter() {
    const StoreProduct &product = cubit_->state().product.value();
    const AppLocalizations &t = AppLocalizations::current();
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("productInfoFooter"));
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(20, 12, 12, 16);
    column->setSpacing(4);
    const std::pair<QString, QString> lines[] = {
        {t.created() + QLatin1Char(':'), localTime(product.createdAt)},
        {t.lastModified() + QLatin1Char(':'), localTime(product.lastModifiedAt)},
    };
    for (const auto &[key, value] : lines) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(plainLabel(key));
        QLabel *time = plainLabel(value);
        QFont font = time->font();
        font.setWeight(QFont::Medium);
        time->setFont(font);
        time->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The bar is narrow: the time wraps before it is cut.
        time->setWordWrap(true);
        row->addWidget(time, 1);
        column->addLayout(row);
    }
    return footer;
}

QWidget *ProductInfoDialog::buildPage(ProductInfoTabENUM tab, int height) {
    QPointer<ProductInfoDialog> self(this);
    auto refocus = [self] {
        if (self) self->onRefocusTabBar();
    };
    using T = ProductInfoTabENUM;
    switch (tab) {
    case T::overview: return new ProductInfoOverviewTabView(cubit_);
    case T::media: return new ProductInfoMediaTabWidget(cubit_, height, refocus);
    case T::properties: return new ProductInfoPropertiesTabWidget(cubit_, height);
    case T::description: return new ProductInfoDetailsTabView(cubit_);
    case T::packageComponents: return new ProductInfoPackageComponentsTabView(cubit_, refocus);
    case T::warehouse: return new ProductInfoStockTabView(cubit_);
    case T::insurance:
    case T::accessories:
    case T::spareParts:
    case T::service:
    case T::alternatives: {
        const ProductLinkTypeENUM type = *linkTypeOf(tab);
        return new ProductInfoAccessoryTabView(
            cubit_, {type, height, cubit_->state().productLinkCount(type), inSaleContext_, parentOrderItem_});
    }
    case T::reservations: return new ProductInfoReservationsTabView(cubit_, refocus);
    case T::purchases: {
        AppScope *scope = AppScope::of(this);
        if (!scope) return nullptr;
        return new ProductInfoPurchaseOrdersTabView(cubit_, &scope->repositories().purchaseRepository(), refocus);
    }
    case T::serialNumbers: return new ProductInfoSerialNumbersTabView(cubit_, refocus);
    case T::soa: return new ProductInfoSOATabView(cubit_);
    }
    return nullptr;
}

GlobalTabViewVerticalWidget *ProductInfoDialog::tabView() const { return tabView_; }

std::optional<ProductInfoTabENUM> ProductInfoDialog::currentTab() const {
    if (!tabView_) return std::nullopt;
    return cubit_->state().getTabByIndex(tabView_->currentTabIndex());
}

ProductInfoTabPage *ProductInfoDialog::currentPage() const {
    return tabView_ ? qobject_cast<ProductInfoTabPage *>(tabView_->currentPage()) : nullptr;
}

void ProductInfoDialog::onTabChanged(int index) {
    onRefocusTabBar();
    const std::optional<ProductInfoTabENUM> tab = cubit_->state().getTabByIndex(index);
    if (tab == ProductInfoTabENUM::warehouse) cubit_->onWarehouseTabSelected();
    if (tab == ProductInfoTabENUM::serialNumbers) cubit_->onSerialNumbersTabSelected();
}

void ProductInfoDialog::onLeaveTabBar(int index) {
    using T = ProductInfoTabENUM;
    const std::optional<T> tab = cubit_->state().getTabByIndex(index);
    if (!tab) return;
    const bool entersPage = (*tab == T::media && cubit_->state().productMediaCount() > 0) || *tab == T::reservations ||
                            *tab == T::purchases || *tab == T::packageComponents || *tab == T::serialNumbers;
    if (!entersPage) return;
    if (ProductInfoTabPage *page = currentPage()) page->enterFocus();
}

void ProductInfoDialog::onRefocusTabBar() {
    if (!tabView_ || !tabView_->tabBar()) return;
    tabView_->tabBar()->focusStop()->setFocus(Qt::OtherFocusReason);
}

void ProductInfoDialog::refreshBadges() {
    if (!tabView_ || !tabView_->tabBar()) return;
    const ProductInfoState &state = cubit_->state();
    const QList<GlobalTabWidget *> &tabs = tabView_->tabBar()->tabWidgets();
    for (int i = 0; i < tabs.size() && i < state.visibleTabs.size(); ++i) {
        const std::optional<qint64> count = state.getTabContentQuantity(state.visibleTabs.at(i));
        tabs.at(i)->setCount(count ? std::optional<int>(int(*count)) : std::nullopt);
    }
}

QCoro::Task<bool> openProductInfoErrorDialog(QWidget *from, QString message) {
    return openTryAgainDialog(from, std::move(message), QStringLiteral("ProductInfoErrorDialog"),
                              QStringLiteral("productInfoTryAgain"));
}

QCoro::Task<> ProductInfoDialog::open(QWidget *from, QString productUid, bool inSaleContext,
                                      std::optional<OrderItem> parentOrderItem) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    Repositories &r = scope->repositories();
    ProductInfoRepositories repositories{r.productRepository(),  r.warehouseRepository(),
                                         r.stockRepository(),    r.orderRepository(),
                                         r.productPackageRepository(), r.supplierRepository()};
    QPointer<QWidget> context(from);
    QPointer<ProductInfoCubit> cubit(
        new ProductInfoCubit(UserManager::instance().user(), std::move(productUid), repositories, scope));
    for (;;) {
        QPointer<GlobalLoadingOverlayWidget> overlay(GlobalLoadingOverlayWidget::of(context));
        if (overlay) overlay->show();
        auto load = cubit->onFetchProductInfo();
        co_await std::move(load);
        if (overlay) overlay->hide();
        if (!context || !cubit) break;
        const AsyncData<StoreProduct> &product = cubit->state().product;
        if (product.isComplete()) {
            auto *dialog = new ProductInfoDialog(cubit, inSaleContext, parentOrderItem);
            const QString name = QStringLiteral("ProductInfoDialog");
            auto shown = GlobalDialog::open<bool>(context, dialog, name);
            co_await std::move(shown);
            break;
        }
        const QString error = product.error.value_or(QString());
        auto warning = openProductInfoErrorDialog(context, error);
        const bool retry = co_await std::move(warning);
        if (!retry || !context || !cubit) break;
    }
    if (cubit) {
        cubit->close();
        cubit->deleteLater();
    }
}

} // namespace palvik
