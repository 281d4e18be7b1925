// The active purchase order's body: its lines, its primary action and "Add products".
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_dialog_body_status_active_widget.h"

#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_on_order_chip_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_product.h"
#include "core/ui/route_host.h"
#include "features/products/product_services.h"
#include "features/products/scan_product/scan_product_dialog.h"
#include "features/products/search/product_search_dialogs.h"
#include "features/products/search/store_product_search_filter_dialog.h"
#include "features/products/search/store_product_search_view.h"
#include "features/products/search/store_product_supplier_switch.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_active_continue_dialog.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_active_items_table_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_receivement_opener.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/send_to_supplier_dialog.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/widgets/product_notice_dialogs.h"
#include "l10n/app_localizations.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

namespace palvik {

namespace {
namespace po_active_body {

constexpr char32_t addIcon = 0xE145;
constexpr char32_t pasteIcon = 0xE14F;

PurchaseOrderActiveBodyOpeners &openers() {
    static PurchaseOrderActiveBodyOpeners installed;
    return installed;
}

QCoro::Task<std::optional<bool>> openAddProductForm(QWidget *from, PurchaseOrderOpenCubit *cubit, StoreProduct product,
                                                    std::optional<PurchaseOrderItem> item) {
    const auto opener = openers().addProductForm;
    if (!opener || !from || !cubit) co_return std::nullopt;
    QCoro::Task<std::optional<bool>> form = opener(from, cubit, std::move(product), std::move(item));
    co_return co_await std::move(form);
}

// The holder still shows the purchase order the work started from.
bool stillOn(const QPointer<PurchaseOrderOpenCubit> &cubit, const QString &purchaseOrderUid) {
    return cubit && cubit->state().purchaseOrder.data &&
           cubit->state().purchaseOrder.data->purchaseOrderUid == purchaseOrderUid;
}

// "<n>x on order": the purchase order's whole units of the product, following the order.
QWidget *onOrderChip(QPointer<PurchaseOrderOpenCubit> cubit, const QString &productUid) {
    const ColorTheme &colors = currentColorTheme();
    auto *chip = new GlobalOnOrderChipWidget(
        [cubit, productUid] {
            return cubit && cubit->state().purchaseOrder.data
                       ? cubit->state().purchaseOrder.data->getQuantityOrderedOfItem(productUid) / 100
                       : qint64(0);
        },
        colors.navy, colors.white);
    chip->setObjectName(QStringLiteral("purchaseOrderOnOrderChip"));
    QPointer<GlobalOnOrderChipWidget> guard(chip);
    if (cubit) cubit->listen(chip, [guard](const PurchaseOrderOpenState &, const PurchaseOrderOpenState &) {
        if (guard) guard->refresh();
    });
    return chip;
}

QWidget *purchaseNotAllowedChip() {
    const ColorTheme &colors = currentColorTheme();
    auto *label = new QLabel(AppLocalizations::current().purchaseOrderAddProductDialogPurchaseNotAllowedChip());
    label->setObjectName(QStringLiteral("purchaseOrderPurchaseNotAllowedText"));
    label->setTextFormat(Qt::PlainText);
    auto *chip = new GlobalChipWidget(
        {.backgroundColor = colors.warningBackground, .foregroundColor = colors.warningDark, .child = label, .dense = true});
    chip->setObjectName(QStringLiteral("purchaseOrderPurchaseNotAllowedChip"));
    return chip;
}

struct SearchSettings {
    QString title;
    StoreProductSearchFilter filter;
    QList<QString> variantPropertyUids;
    bool variants = false;
};

QCoro::Task<std::optional<StoreProduct>> openSearch(QWidget *from, QPointer<PurchaseOrderOpenCubit> cubit,
                                                    SearchSettings settings);

QWidget *productRow(QWidget *context, QPointer<PurchaseOrderOpenCubit> cubit, const StoreProduct &product,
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
    if (!product.allowPurchase) line->addWidget(purchaseNotAllowedChip(), 0, Qt::AlignVCenter);
    GlobalListItemArgs row;
    row.child = body;
    // A tap does nothing: the actions add or show.
    row.onTap = [] {};
    row.actions.push_back(GlobalListItemAction::add(
        [ctx, cubit, product] {
            if (!ctx || !cubit || !cubit->state().purchaseOrder.data) return;
            // The first line of the product that is not a package component.
            std::optional<PurchaseOrderItem> existing = cubit->state().purchaseOrder.data->getItem(product.productUid);
            startUnawaited(PurchaseOrderActiveAddProductButton::addFromSearchRow(ctx, cubit, product, std::move(existing)),
                           ctx);
        },
        !product.allowPurchase));
    row.actions.push_back(GlobalListItemAction::show([ctx, uid = product.productUid] {
        if (ctx) startUnawaited(ProductServices::get().openProductInfoDialog(ctx, uid), ctx);
    }));
    auto *item = new GlobalListItem(std::move(row));
    item->setObjectName(QStringLiteral("purchaseOrderProductRow"));
    item->setProperty("productUid", product.productUid);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(item);
    return box;
}

QCoro::Task<std::optional<StoreProduct>> openSearch(QWidget *from, QPointer<PurchaseOrderOpenCubit> cubit,
                                                    SearchSettings settings) {
    if (!from || !cubit || !cubit->state().purchaseOrder.data) co_return std::nullopt;
    const PurchaseOrder &po = *cubit->state().purchaseOrder.data;
    StoreProductSearchDialogOptions options;
    options.title = settings.title;
    options.filter = settings.filter;
    options.visibleProductVariantPropertyUids = settings.variantPropertyUids;
    options.onFilterPressed = [](QWidget *context) {
        if (context) startUnawaited(StoreProductSearchFilterDialog::open(context), context);
    };
    options.itemShortcutHints = [] {
        return QList<GlobalShortcutHintTextWidget *>{GlobalShortcutHintTextWidget::add(),
                                                     GlobalShortcutHintTextWidget::showMore()};
    };
    const QList<QString> properties = settings.variantPropertyUids;
    options.overrideItemBuilder = [cubit, properties](QWidget *context,
                                                      const InfinitePaginationItemBuilderData<StoreProduct> &row) {
        return productRow(context, cubit, row.item, properties);
    };
    if (settings.variants) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        options.dialogWidth = 1000;
        options.dialogHeight = screen ? int(screen->availableGeometry().height() * 0.6) : 600;
    } else {
        const QString supplierUid = po.supplierUid;
        const QString supplierName = po.supplierName;
        options.listHeaderBuilder = [supplierUid, supplierName](QWidget *, StoreProductInfinitePaginationSearchCubit *search) {
            auto *supplierSwitch = new StoreProductSupplierSwitch(search, supplierUid, supplierName);
            supplierSwitch->setObjectName(QStringLiteral("purchaseOrderOnlyFromSupplierSwitch"));
            return static_cast<QWidget *>(supplierSwitch);
        };
    }
    // The rows add; the dialog itself answers none unless something closes it with a product.
    QCoro::Task<std::optional<StoreProduct>> shown = palvik::openStoreProductSearchDialog(from, std::move(options));
    co_return co_await std::move(shown);
}

// The freight question: Yes recalculates and the dialog closes once that is done (it stays
// after a failure); No, the cross and a click outside close it at once.
QCoro::Task<> askToRecalculateFreight(QWidget *from, QPointer<PurchaseOrderOpenCubit> cubit) {
    if (!from || !cubit) co_return;
    auto dialogRef = std::make_shared<QPointer<GlobalConfirmDialog>>();
    GlobalConfirmDialogArgs args;
    args.title = QString();
    args.type = GlobalConfirmDialogType::yesNo;
    args.bodyText = AppLocalizations::current().purchaseOrderContinueFreightCostRecalculationPromptDialogText();
    args.autofocusPrimaryButton = true;
    args.includeCancelButton = true;
    args.canClose = true;
    args.onConfirm = [cubit] {
        if (cubit) startUnawaited(cubit->onRecalculateFreightCost());
    };
    args.onCancel = [dialogRef] {
        if (*dialogRef && (*dialogRef)->route()) (*dialogRef)->route()->pop(false);
    };
    auto *dialog = new GlobalConfirmDialog(std::move(args));
    *dialogRef = dialog;
    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(PurchaseOrderDialogBodyStatusActiveWidget::recalculateFreightRouteName));
    if (!route) co_return;
    cubit->listen(dialog, [dialogRef](const PurchaseOrderOpenState &previous, const PurchaseOrderOpenState &current) {
        if (!*dialogRef || previous.recalculateFreightCostState.isComplete() ||
            !current.recalculateFreightCostState.isComplete())
            return;
        if (Route *r = (*dialogRef)->route()) r->pop(true);
    });
    co_await RouteHost::awaitResult<bool>(route);
}

} // namespace po_active_body
} // namespace

void setPurchaseOrderActiveBodyOpeners(PurchaseOrderActiveBodyOpeners installed) {
    po_active_body::openers() = std::move(installed);
}

const PurchaseOrderActiveBodyOpeners &purchaseOrderActiveBodyOpeners() { return po_active_body::openers(); }

// --- "Add products"

PurchaseOrderActiveAddProductButton::PurchaseOrderActiveAddProductButton(PurchaseOrderOpenCubit *cubit,
                                                                         FocusNode *mainActionFocusNode, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("purchaseOrderAddProductButton"));
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<PurchaseOrderActiveAddProductButton> self(this);
    GlobalButtonOptionsArgs args;
    args.label = t.addProducts();
    args.icon = po_active_body::addIcon;
    GlobalButtonOptionsItem paste;
    paste.label = t.purchaseOrderAddProductOptionPasteFromSpreadheet();
    paste.icon = po_active_body::pasteIcon;
    paste.onPressed = [self] {
        if (self) startUnawaited(self->onPasteFromSpreadsheet(), self);
    };
    args.items = {GlobalButtonOptionsItem::search([self] {
                      if (self) startUnawaited(self->onSearch(), self);
                  }),
                  GlobalButtonOptionsItem::scan([self] {
                      if (self) startUnawaited(self->onScan(), self);
                  }),
                  paste};
    button_ = new GlobalButtonOptions(std::move(args));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button_);
    if (mainActionFocusNode) mainActionFocusNode->attach(button_);
}

QCoro::Task<> PurchaseOrderActiveAddProductButton::onSearch() {
    if (!cubit_ || !cubit_->state().purchaseOrder.data) co_return;
    const PurchaseOrder &po = *cubit_->state().purchaseOrder.data;
    po_active_body::SearchSettings settings;
    settings.title = AppLocalizations::current().addProduct();
    settings.filter = StoreProductSearchFilter::purchase(po.storeUid, po.supplierUid);
    QCoro::Task<std::optional<StoreProduct>> search = po_active_body::openSearch(this, cubit_, std::move(settings));
    co_await std::move(search);
}

QCoro::Task<> PurchaseOrderActiveAddProductButton::onScan() {
    QPointer<PurchaseOrderOpenCubit> cubit = cubit_;
    // Named before the co_await: made inside it, g++ 12 destroys the callback twice.
    OnProductScanned onScanned = [cubit](QWidget *context, const StoreProduct &found) {
        if (!cubit || !context) return;
        startUnawaited(
            [](QPointer<QWidget> at, QPointer<PurchaseOrderOpenCubit> holder, StoreProduct product) -> QCoro::Task<> {
                QCoro::Task<bool> checked = checkProduct(at, product);
                const bool passed = co_await std::move(checked);
                if (!passed || !at || !holder) co_return;
                QCoro::Task<std::optional<bool>> form =
                    po_active_body::openAddProductForm(at, holder, std::move(product), std::nullopt);
                co_await std::move(form);
            }(QPointer<QWidget>(context), cubit, found),
            context);
    };
    QCoro::Task<> scan = ScanProductDialog::open(this, std::move(onScanned));
    co_await std::move(scan);
}

QCoro::Task<> PurchaseOrderActiveAddProductButton::onPasteFromSpreadsheet() {
    QPointer<PurchaseOrderActiveAddProductButton> self(this);
    QPointer<PurchaseOrderOpenCubit> cubit = cubit_;
    const auto opener = purchaseOrderActiveBodyOpeners().magicPaste;
    if (!opener || !cubit || !cubit->state().purchaseOrder.data) co_return;
    const PurchaseOrder &po = *cubit->state().purchaseOrder.data;
    const QString uid = po.purchaseOrderUid;
    QCoro::Task<std::optional<QList<ParsedPurchaseOrderItemTableData>>> pasted = opener(this, po.storeUid, po.supplierUid);
    std::optional<QList<ParsedPurchaseOrderItemTableData>> rows = co_await std::move(pasted);
    // Rows read for another purchase order than the one shown now are dropped.
    if (!rows || !self || !po_active_body::stillOn(cubit, uid)) co_return;
    co_await cubit->onNewAddPastedTableItems(std::move(*rows));
}

QCoro::Task<bool> PurchaseOrderActiveAddProductButton::checkProduct(QWidget *context, StoreProduct product) {
    QPointer<QWidget> ctx(context);
    if (!ctx) co_return false;
    if (!product.internalInfo.isEmpty()) {
        QCoro::Task<std::optional<bool>> notice = ProductInternalInfoNoticeDialog::open(ctx, product);
        const std::optional<bool> goOn = co_await std::move(notice);
        if (goOn != true || !ctx) co_return false;
    }
    if (product.isConfigurable() && !product.hasVariants()) {
        QCoro::Task<> notice = ProductNoVariantsNoticeDialog::open(ctx, product);
        co_await std::move(notice);
        co_return false;
    }
    co_return true;
}

QCoro::Task<> PurchaseOrderActiveAddProductButton::addFromSearchRow(QWidget *context,
                                                                    QPointer<PurchaseOrderOpenCubit> cubit,
                                                                    StoreProduct product,
                                                                    std::optional<PurchaseOrderItem> existing) {
    QPointer<QWidget> ctx(context);
    if (!ctx || !cubit || !cubit->state().purchaseOrder.data) co_return;
    const QString uid = cubit->state().purchaseOrder.data->purchaseOrderUid;
    QCoro::Task<bool> checked = checkProduct(ctx, product);
    const bool passed = co_await std::move(checked);
    if (!passed || !ctx || !po_active_body::stillOn(cubit, uid)) co_return;

    if (product.isConfigurable()) {
        // The variants' own rows add; a product comes back only when something closes the
        // search with one, and it then goes on with the outer row's line.
        po_active_body::SearchSettings settings;
        settings.title = AppLocalizations::current().selectVariant();
        StoreProductSearchView *outer = StoreProductSearchView::of(ctx);
        const StoreProductSearchFilter *current = outer && outer->cubit() ? &outer->cubit()->state().filter : nullptr;
        settings.filter = StoreProductSearchFilter::variants(current, product.variantProductUids,
                                                             cubit->state().purchaseOrder.data->storeUid);
        settings.variantPropertyUids = product.requiredVariantPropertyUids;
        settings.variants = true;
        QCoro::Task<std::optional<StoreProduct>> variants = po_active_body::openSearch(ctx, cubit, std::move(settings));
        std::optional<StoreProduct> variant = co_await std::move(variants);
        if (!variant || !ctx || !po_active_body::stillOn(cubit, uid)) co_return;
        product = std::move(*variant);
    }

    std::optional<PurchaseOrderItem> edited;
    // A line with a note is never offered for editing.
    if (existing && existing->note.isEmpty()) {
        GlobalConfirmDialogOpenArgs ask;
        ask.title = AppLocalizations::current().purchaseOrderItemAddAlreadyExistsConfirmDialogText(existing->productName);
        ask.extraOption = GlobalConfirmDialogExtraOption::add;
        ask.popOnExtraOptionPressed = true;
        QCoro::Task<std::optional<bool>> asked = GlobalConfirmDialog::open(ctx, GlobalConfirmDialogType::edit, ask);
        const std::optional<bool> answer = co_await std::move(asked);
        if (!ctx || !po_active_body::stillOn(cubit, uid)) co_return;
        // Only edit keeps the line; add, cancel and closing open the form for a new one.
        if (answer == true) edited = existing;
    }
    QCoro::Task<std::optional<bool>> form =
        po_active_body::openAddProductForm(ctx, cubit, std::move(product), std::move(edited));
    co_await std::move(form);
}

// --- body

PurchaseOrderDialogBodyStatusActiveWidget::PurchaseOrderDialogBodyStatusActiveWidget(PurchaseOrderOpenCubit *cubit,
                                                                                     PurchaseOrderFocusManager *focus,
                                                                                     std::function<void()> onClose,
                                                                                     QWidget *parent)
    : PurchaseOrderDialogBodyWidget(
          cubit, focus,
          [&] {
              PurchaseOrderDialogBodyArgs args;
              args.onClose = std::move(onClose);
              // The table follows the lines itself; a new list key builds it afresh.
              struct Built {
                  QPointer<QWidget> table;
                  quint64 key = 0;
              };
              auto built = std::make_shared<Built>();
              args.itemsBuilder = [cubit, built](QWidget *, quint64 listKey, const QList<PurchaseOrderItem> &,
                                                 PurchaseOrderItemsScrollController *scroll, FocusNode *main,
                                                 FocusNode *) -> QWidget * {
                  if (built->table && built->key == listKey) return built->table;
                  QPointer<FocusNode> node(main);
                  auto *table = new PurchaseOrderActiveItemsTableWidget(*cubit, {[node] {
                                                                            if (node) node->requestFocus();
                                                                        }});
                  if (scroll) scroll->attach(table->scrollArea());
                  built->table = table;
                  built->key = listKey;
                  return table;
              };
              args.onPrimaryActionPressed = [this] { startUnawaited(onPrimaryAction(), this); };
              args.actionsBuilder = [cubit](QWidget *, FocusNode *main) {
                  return QList<QWidget *>{new PurchaseOrderActiveAddProductButton(cubit, main)};
              };
              return args;
          }(),
          parent),
      holder_(cubit) {
    setObjectName(QStringLiteral("purchaseOrderActiveBody"));
    addProduct_ = findChild<PurchaseOrderActiveAddProductButton *>();
}

PurchaseOrderActiveItemsTableWidget *PurchaseOrderDialogBodyStatusActiveWidget::table() const {
    return qobject_cast<PurchaseOrderActiveItemsTableWidget *>(itemsView());
}

QCoro::Task<> PurchaseOrderDialogBodyStatusActiveWidget::onPrimaryAction() {
    QPointer<PurchaseOrderDialogBodyStatusActiveWidget> self(this);
    QPointer<PurchaseOrderOpenCubit> cubit = holder_;
    if (!cubit || !cubit->state().purchaseOrder.data) co_return;
    const QString uid = cubit->state().purchaseOrder.data->purchaseOrderUid;
    const PurchaseOrderPrimaryActionENUM action = cubit->state().primaryAction();
    if (action == PurchaseOrderPrimaryActionENUM::none) co_return;
    if (cubit->state().canRecalculateFreightFromSupplierFreightPercentage()) {
        QCoro::Task<> asked = po_active_body::askToRecalculateFreight(this, cubit);
        co_await std::move(asked);
        // The step goes on whatever the answer, on the same purchase order.
        if (!self || !po_active_body::stillOn(cubit, uid)) co_return;
    }
    if (action == PurchaseOrderPrimaryActionENUM::continue_) co_await self->continueStep();
    else co_await self->receiveStep();
}

QCoro::Task<> PurchaseOrderDialogBodyStatusActiveWidget::continueStep() {
    QPointer<PurchaseOrderDialogBodyStatusActiveWidget> self(this);
    QPointer<PurchaseOrderOpenCubit> cubit = holder_;
    if (!cubit || !cubit->state().purchaseOrder.data) co_return;
    const QString uid = cubit->state().purchaseOrder.data->purchaseOrderUid;
    QCoro::Task<std::optional<PurchaseOrderActiveActionENUM>> chosen = PurchaseOrderActiveContinueDialog::open(
        this, cubit->state().continueActions(), cubit->state().confirmedReceivementsCount());
    const std::optional<PurchaseOrderActiveActionENUM> action = co_await std::move(chosen);
    if (!action || !self || !po_active_body::stillOn(cubit, uid)) co_return;
    switch (*action) {
    case PurchaseOrderActiveActionENUM::directReceive:
    case PurchaseOrderActiveActionENUM::receive:
        co_await self->receiveStep();
        co_return;
    case PurchaseOrderActiveActionENUM::setAsReceived:
        co_await self->setAsReceivedStep();
        co_return;
    case PurchaseOrderActiveActionENUM::sendToSupplier: {
        if (!cubit->state().supplier.data) co_return;
        QCoro::Task<std::optional<SendToSupplierDialogResult>> sending =
            SendToSupplierDialog::open(this, *cubit->state().purchaseOrder.data, *cubit->state().supplier.data);
        const std::optional<SendToSupplierDialogResult> sent = co_await std::move(sending);
        if (!sent || !sent->confirmed || !self || !po_active_body::stillOn(cubit, uid)) co_return;
        co_await cubit->onNewSetAsSentToSupplier(sent->emailAddress, sent->sendEmail);
        co_return;
    }
    default:
        co_return;
    }
}

QCoro::Task<> PurchaseOrderDialogBodyStatusActiveWidget::receiveStep() {
    QPointer<PurchaseOrderDialogBodyStatusActiveWidget> self(this);
    QPointer<PurchaseOrderOpenCubit> cubit = holder_;
    if (!cubit || !cubit->state().purchaseOrder.data) co_return;
    const QString uid = cubit->state().purchaseOrder.data->purchaseOrderUid;
    QCoro::Task<bool> receiving = onOpenCreateReceivementDialog(this, cubit, *cubit->state().purchaseOrder.data);
    const bool received = co_await std::move(receiving);
    if (!received || !self || !po_active_body::stillOn(cubit, uid)) co_return;
    co_await cubit->onRefreshPurchaseOrder();
}

QCoro::Task<> PurchaseOrderDialogBodyStatusActiveWidget::setAsReceivedStep() {
    QPointer<PurchaseOrderDialogBodyStatusActiveWidget> self(this);
    QPointer<PurchaseOrderOpenCubit> cubit = holder_;
    if (!cubit || !cubit->state().purchaseOrder.data) co_return;
    const QString uid = cubit->state().purchaseOrder.data->purchaseOrderUid;
    GlobalConfirmDialogOpenArgs ask;
    ask.title = AppLocalizations::current().setAsReceived() + QLatin1Char('?');
    QCoro::Task<std::optional<bool>> asked = GlobalConfirmDialog::open(this, GlobalConfirmDialogType::confirm, ask);
    const std::optional<bool> answer = co_await std::move(asked);
    if (answer != true || !self || !po_active_body::stillOn(cubit, uid)) co_return;
    co_await cubit->onSetAsReceived(false);
}

} // namespace palvik
