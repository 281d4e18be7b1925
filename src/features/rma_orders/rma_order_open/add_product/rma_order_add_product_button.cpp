// The add-products button of an RMA order: the product search with its rows, the supplier switch,
// the variant choice, the already-added question and the scan entry.
#include "features/rma_orders/rma_order_open/add_product/rma_order_add_product_button.h"

#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_on_order_chip_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_product.h"
#include "features/products/product_services.h"
#include "features/products/scan_product/scan_product_dialog.h"
#include "features/products/search/product_search_dialogs.h"
#include "features/products/search/store_product_search_filter_dialog.h"
#include "features/products/search/store_product_search_view.h"
#include "features/products/search/store_product_supplier_switch.h"
#include "features/rma_orders/rma_order_open/add_product/rma_order_add_product_form_dialog.h"
#include "features/rma_orders/rma_order_open/cubit/rma_order_open_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace palvik {

namespace {
namespace rma_add_product {

constexpr char32_t addIcon = 0xE145;

// "<n>x on order": the order's requested units of the product, following the order.
QWidget *onOrderChip(QPointer<RMAOrderOpenCubit> cubit, const QString &productUid) {
    const ColorTheme &colors = currentColorTheme();
    auto *chip = new GlobalOnOrderChipWidget(
        [cubit, productUid] {
            return cubit && cubit->state().data.data ? cubit->state().rmaOrder().getQuantityRequestedOfItem(productUid) / 100
                                                     : qint64(0);
        },
        colors.backgroundHighlight, colors.mainText);
    chip->setObjectName(QStringLiteral("rmaOrderOnOrderChip"));
    QPointer<GlobalOnOrderChipWidget> guard(chip);
    if (cubit) cubit->listen(chip, [guard](const RMAOrderOpenState &, const RMAOrderOpenState &) {
        if (guard) guard->refresh();
    });
    return chip;
}

QWidget *productRow(QWidget *context, QPointer<RMAOrderOpenCubit> cubit, const StoreProduct &product,
                    const QList<QString> &variantPropertyUids) {
    QPointer<QWidget> ctx(context);
    auto *body = new QWidget;
    auto *line = new QHBoxLayout(body);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(new GlobalListItemBodyProduct(
                        product, {StoreProductSearchView::visibleProperties(product, variantPropertyUids), false}),
                    1);
    line->addWidget(onOrderChip(cubit, product.productUid), 0, Qt::AlignVCenter);
    GlobalListItemArgs row;
    row.child = body;
    // A tap does nothing: the actions add or show.
    row.onTap = [] {};
    row.actions.push_back(GlobalListItemAction::add([ctx, cubit, product] {
        if (ctx) startUnawaited(RMAOrderAddProductButton::addProduct(ctx, cubit, product, true), ctx);
    }));
    row.actions.push_back(GlobalListItemAction::show([ctx, uid = product.productUid] {
        if (ctx) startUnawaited(ProductServices::get().openProductInfoDialog(ctx, uid), ctx);
    }));
    auto *item = new GlobalListItem(std::move(row));
    item->setObjectName(QStringLiteral("rmaOrderProductRow"));
    item->setProperty("productUid", product.productUid);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(item);
    return box;
}

} // namespace rma_add_product
} // namespace

RMAOrderAddProductButton::RMAOrderAddProductButton(RMAOrderOpenCubit &cubit, FocusNode *mainActionFocusNode,
                                                   QWidget *parent)
    : QWidget(parent), cubit_(&cubit) {
    setObjectName(QStringLiteral("rmaOrderAddProductButton"));
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<RMAOrderAddProductButton> self(this);
    GlobalButtonOptionsArgs args;
    args.label = t.addProducts();
    args.icon = rma_add_product::addIcon;
    args.items = {GlobalButtonOptionsItem::search([self] {
                      if (self) startUnawaited(self->onSearch(), self);
                  }),
                  GlobalButtonOptionsItem::scan([self] {
                      if (self) startUnawaited(self->onScan(), self);
                  })};
    button_ = new GlobalButtonOptions(std::move(args));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button_);
    if (mainActionFocusNode) mainActionFocusNode->attach(button_);
}

QCoro::Task<> RMAOrderAddProductButton::onSearch() {
    QCoro::Task<> search = openSearch(this, cubit_, AppLocalizations::current().addProduct(), std::nullopt, {});
    co_await std::move(search);
}

QCoro::Task<> RMAOrderAddProductButton::onScan() {
    QPointer<RMAOrderOpenCubit> cubit = cubit_;
    // Named before the co_await: made inside it, g++ 12 destroys the callback twice.
    OnProductScanned onScanned = [cubit](QWidget *context, const StoreProduct &found) {
        if (cubit && context) startUnawaited(addProduct(context, cubit, found, false), context);
    };
    QCoro::Task<> scan = ScanProductDialog::open(this, std::move(onScanned));
    co_await std::move(scan);
}

QCoro::Task<> RMAOrderAddProductButton::openSearch(QWidget *from, QPointer<RMAOrderOpenCubit> cubit, QString title,
                                                   std::optional<QList<QString>> variantUids,
                                                   QList<QString> variantPropertyUids) {
    if (!cubit || !cubit->state().data.data) co_return;
    const RMAOrderOpenData &data = *cubit->state().data.data;
    StoreProductSearchDialogOptions options;
    options.title = std::move(title);
    options.filter = StoreProductSearchFilter::rma(data.rmaOrder.storeUid, variantUids);
    options.visibleProductVariantPropertyUids = variantPropertyUids;
    options.onFilterPressed = [](QWidget *context) {
        if (context) startUnawaited(StoreProductSearchFilterDialog::open(context), context);
    };
    options.itemShortcutHints = [] {
        return QList<GlobalShortcutHintTextWidget *>{GlobalShortcutHintTextWidget::add(),
                                                     GlobalShortcutHintTextWidget::showMore()};
    };
    options.overrideItemBuilder = [cubit, variantPropertyUids](
                                      QWidget *context, const InfinitePaginationItemBuilderData<StoreProduct> &row) {
        return rma_add_product::productRow(context, cubit, row.item, variantPropertyUids);
    };
    if (variantUids) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        options.dialogWidth = 1000;
        options.dialogHeight = screen ? int(screen->availableGeometry().height() * 0.6) : 600;
    } else {
        const QString supplierUid = data.rmaOrder.supplierUid;
        const QString supplierName = data.supplier.name.isEmpty() ? data.rmaOrder.supplierName : data.supplier.name;
        options.listHeaderBuilder = [supplierUid, supplierName](QWidget *, StoreProductInfinitePaginationSearchCubit *search) {
            auto *supplierSwitch = new StoreProductSupplierSwitch(search, supplierUid, supplierName);
            supplierSwitch->setObjectName(QStringLiteral("rmaOrderOnlyFromSupplierSwitch"));
            return static_cast<QWidget *>(supplierSwitch);
        };
    }
    // The rows add; the dialog itself ends with none.
    QCoro::Task<std::optional<StoreProduct>> shown = palvik::openStoreProductSearchDialog(from, std::move(options));
    co_await std::move(shown);
}

QCoro::Task<> RMAOrderAddProductButton::addProduct(QWidget *context, QPointer<RMAOrderOpenCubit> cubit,
                                                   StoreProduct product, bool chooseVariant) {
    QPointer<QWidget> ctx(context);
    if (!ctx || !cubit || !cubit->state().data.data) co_return;
    if (chooseVariant && product.isConfigurable() && product.hasVariants()) {
        // Adding happens on a variant's row there.
        QCoro::Task<> variants = openSearch(ctx, cubit, AppLocalizations::current().selectVariant(),
                                            product.variantProductUids, product.requiredVariantPropertyUids);
        co_await std::move(variants);
        co_return;
    }
    std::optional<RMAOrderItem> line = cubit->state().rmaOrder().getItem(product.productUid);
    if (line) {
        GlobalConfirmDialogOpenArgs ask;
        ask.title = AppLocalizations::current().rmaOrderProductAlreadyAddedPromptLabel();
        ask.extraOption = GlobalConfirmDialogExtraOption::add;
        ask.popOnExtraOptionPressed = true;
        QCoro::Task<std::optional<bool>> asked = GlobalConfirmDialog::open(ctx, GlobalConfirmDialogType::edit, ask);
        const std::optional<bool> answer = co_await std::move(asked);
        if (!ctx || !cubit || !cubit->state().data.data) co_return;
        // Only edit keeps the line; add, cancel and closing add a new one.
        if (answer != true) line.reset();
    }
    QCoro::Task<std::optional<bool>> form =
        RMAOrderAddProductFormDialog::open(ctx, std::move(line), std::move(product), cubit.data());
    co_await std::move(form);
}

} // namespace palvik
