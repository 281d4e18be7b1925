// The stock log page: filter row, date form and the table of movements with their references.
#include "features/report/warehouse_history/warehouse_stock_log_list_widget.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/focus/focus_node.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_field_icon_button.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "features/internal_purchase_orders/internal_purchase_order_services.h"
#include "features/orders/order_services.h"
#include "features/products/product_services.h"
#include "features/purchase_orders/purchase_order_services.h"
#include "features/rma_orders/rma_order_services.h"
#include "features/sale/start_unawaited.h"
#include "features/service_list/service_list_services.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int typeDropDownWidth = 220;
constexpr int productSelectorWidth = 340;
constexpr int dateFieldWidth = 220;
constexpr char32_t closeIcon = 0xe5cd;

const QColor positiveColor(0x06, 0x6F, 0x2C);
const QColor negativeColor(0xC2, 0x0A, 0x0A);

DateTime earliestDate() { return *DateTime::fromFields({2000, 1, 1, 0, 0, 0, 0}, false); }

QList<TransactionTypeENUM> offeredTypes() {
    return {TransactionTypeENUM::receive,     TransactionTypeENUM::delivery,    TransactionTypeENUM::move,
            TransactionTypeENUM::return_,     TransactionTypeENUM::inventoryControl, TransactionTypeENUM::internal,
            TransactionTypeENUM::setStock,    TransactionTypeENUM::adjustStock, TransactionTypeENUM::adjustCost,
            TransactionTypeENUM::rmaOrder};
}

QString raw(qint64 hundredths) { return toPrice(hundredths).displayableRaw(); }
QString full(qint64 hundredths) { return toPrice(hundredths).displayable(); }

// The change shown in brackets after the quantity, or none.
std::optional<std::pair<QString, QColor>> inventoryChange(const WarehouseHistoryItem &item) {
    if (item.quantityChange != 0)
        return std::pair{(item.quantityChange > 0 ? QStringLiteral("+") : QString()) + raw(item.quantityChange),
                         item.quantityChange > 0 ? positiveColor : negativeColor};
    if (item.quantityNotAvailable != 0)
        return std::pair{QStringLiteral("-") + raw(item.quantityNotAvailable), negativeColor};
    return std::nullopt;
}

// The filter's dates carry the local day in UTC fields; a field shows and limits by that day.
DateTime shownDay(const DateTime &filterDate) { return localMidnight(calendarDate(filterDate)); }

bool inRange(const DateTime &date, const std::optional<DateTime> &last) {
    const QDate day = calendarDate(date);
    if (day < calendarDate(earliestDate())) return false;
    return !last || day <= calendarDate(*last);
}

} // namespace

ReportsDateRangeFormWidget::ReportsDateRangeFormWidget(ReportsDateRangeFormArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    QPointer<ReportsDateRangeFormWidget> self(this);
    GlobalDateFieldArgs from;
    from.label = l10n.fromDate();
    from.initialDate = shownDay(args_.fromDate);
    from.firstDate = earliestDate();
    from.lastDate = shownDay(args_.toDate);
    from.onChanged = [self](const std::optional<DateTime> &date) {
        // A day after the to date or before the earliest one is not taken.
        if (!self || !date || !inRange(*date, self->args_.toDate)) return;
        if (self->args_.onFromDateChanged) self->args_.onFromDateChanged(*date);
    };
    from.onFocusLeft = [self] {
        if (self && self->args_.onArrowLeft) self->args_.onArrowLeft();
    };
    from_ = new GlobalDateFieldWidget(std::move(from));
    from_->setFixedWidth(dateFieldWidth);
    GlobalDateFieldArgs to;
    to.label = l10n.toDate();
    to.initialDate = shownDay(args_.toDate);
    to.firstDate = earliestDate();
    to.onChanged = [self](const std::optional<DateTime> &date) {
        if (!self || !date || !inRange(*date, std::nullopt)) return;
        self->args_.toDate = *date;
        if (self->args_.onToDateChanged) self->args_.onToDateChanged(*date);
    };
    to_ = new GlobalDateFieldWidget(std::move(to));
    to_->setFixedWidth(dateFieldWidth);
    update_ = GlobalButtonPrimary::withShortcutHint(
        l10n.update(), [self] { if (self) self->submit(); }, ShortcutsHelper::defined().submit);
    row->addWidget(from_);
    row->addWidget(to_);
    row->addWidget(update_, 0, Qt::AlignBottom);
    new GlobalFormShortcuts(this, {.submit = [self] { if (self) self->submit(); }});
}

void ReportsDateRangeFormWidget::setToDate(const DateTime &toDate) {
    args_.toDate = toDate;
    from_->setLastDate(shownDay(toDate));
}

void ReportsDateRangeFormWidget::submit() {
    const bool fromValid = from_->validate();
    const bool toValid = to_->validate();
    if (fromValid && toValid && args_.onSubmitted) args_.onSubmitted();
}

WarehouseStockLogListWidget::WarehouseStockLogListWidget(WarehouseHistoryCubit *cubit,
                                                         WarehouseHistoryReferenceCubit *references, QWidget *dialog,
                                                         std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), cubit_(cubit), references_(references), dialog_(dialog), onBack_(std::move(onBack)) {
    cubit_->setParent(this);
    references_->setParent(this);
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    filterRow_ = new QWidget;
    filterLayout_ = new QHBoxLayout(filterRow_);
    filterLayout_->setContentsMargins(0, 0, 0, 0);
    filterLayout_->setSpacing(12);
    QPointer<WarehouseStockLogListWidget> self(this);
    ReportsDateRangeFormArgs form;
    form.fromDate = cubit_->state().filter.fromDate;
    form.toDate = cubit_->state().filter.toDate;
    form.onFromDateChanged = [self](const DateTime &d) { if (self) self->cubit_->onFromDateChanged(d); };
    form.onToDateChanged = [self](const DateTime &d) { if (self) self->cubit_->onToDateChanged(d); };
    form.onSubmitted = [self] { if (self) self->cubit_->onUpdate(); };
    form.onArrowLeft = [self] {
        if (self && self->productSelector_) self->productSelector_->setFocus(Qt::OtherFocusReason);
    };
    dateForm_ = new ReportsDateRangeFormWidget(std::move(form));
    GlobalKeyboardHandlerConfig formKeys;
    formKeys.onArrowDownPressedDown = [self] {
        if (self) self->focusTable();
        return KeyResult::handled;
    };
    auto *formHandler = new GlobalKeyboardHandlerWidget(dateForm_, formKeys);
    filterLayout_->addWidget(formHandler, 0, Qt::AlignBottom);
    filterLayout_->addStretch(1);
    column->addWidget(filterRow_);
    buildFilterRow();

    Layout::Args args;
    args.autofocusFirstRow = false;
    args.bannerOnError = true;
    args.header = new GlobalTableHeaderWidget(
        {.cells = {GlobalTableCell::ofFlex(230, new QLabel(l10n.product())),
                   GlobalTableCell::ofFlex(100, new QLabel(l10n.type())),
                   GlobalTableCell::ofFlex(170, new QLabel(l10n.reference())),
                   GlobalTableCell::ofFlex(100, new QLabel(l10n.inventory())),
                   GlobalTableCell::ofFlex(100, new QLabel(l10n.costPrice())),
                   GlobalTableCell::ofFlex(100, new QLabel(l10n.date())),
                   GlobalTableCell::ofFlex(100, new QLabel(l10n.username()))}});
    args.rowOptions.cellsBuilder = [self](const WarehouseHistoryItem &item, bool) {
        return self ? self->cellsOf(item) : QList<GlobalTableCell>{};
    };
    args.rowOptions.keypressArgsBuilder = [self](QWidget *, const LayerLinkPtr &, const WarehouseHistoryItem &item,
                                                 int index, bool) -> std::optional<KeypressArgs> {
        KeypressArgs keys;
        const StockLogReference reference = item.referenceDetails;
        keys.enterDown = [self, reference] {
            if (self) self->onReferencePressed(reference);
            return KeyResult::handled;
        };
        if (index == 0)
            keys.arrowUpDown = [self] {
                if (self) self->dateForm_->fromField()->dayFocusNode()->setFocus(Qt::OtherFocusReason);
                return KeyResult::handled;
            };
        return keys;
    };
    args.rowOptions.onTap = [self](const WarehouseHistoryItem &item) {
        if (self) self->onReferencePressed(item.referenceDetails);
    };
    auto *tableBox = new QWidget;
    auto *tableColumn = new QVBoxLayout(tableBox);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    GlobalKeyboardHandlerConfig tableKeys;
    tableKeys.onBackspacePressedDown = [self] {
        if (self && self->onBack_) self->onBack_();
        return KeyResult::handled;
    };
    auto *tableHandler = new GlobalKeyboardHandlerWidget(tableBox, tableKeys);
    column->addWidget(tableHandler, 1);
    table_ = new Layout(std::move(args), tableBox);
    tableColumn->addWidget(table_);

    cubit_->listen(this, [self](const WarehouseHistoryCubit::State &previous, const WarehouseHistoryCubit::State &current) {
        if (self) self->onStateChanged(previous, current);
    });
    references_->listen(this, [self](const WarehouseHistoryReferenceState &previous,
                                     const WarehouseHistoryReferenceState &current) {
        if (self) self->onReferenceState(previous, current);
    });
}

WarehouseStockLogListWidget::~WarehouseStockLogListWidget() {
    // Late answers of either holder change nothing once the page is left.
    cubit_->close();
    references_->close();
    if (overlayShown_ && dialog_)
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(dialog_)) overlay->hide();
}

void WarehouseStockLogListWidget::buildFilterRow() {
    const AppLocalizations &l10n = AppLocalizations::current();
    const WarehouseHistoryFilter &filter = cubit_->state().filter;
    const bool firstBuild = !productSelector_;
    const bool hadFocus = (typeDropDown_ && typeDropDown_->hasFocus()) ||
                          (productSelector_ && productSelector_->hasFocus());
    delete typeDropDown_;
    typeDropDown_ = nullptr;
    delete productSelector_;
    productSelector_ = nullptr;
    QPointer<WarehouseStockLogListWidget> self(this);
    int at = 0;
    if (!filter.hasProductFilter()) {
        GlobalDropDownArgs<TransactionTypeENUM> a;
        a.label = l10n.allTransactions();
        a.searchHintText = l10n.transactionTypeSearchHintText();
        a.showSearch = true;
        a.isRequired = false;
        a.width = typeDropDownWidth;
        a.autofocus = firstBuild;
        a.items = offeredTypes();
        a.itemLabel = [](const TransactionTypeENUM &t) { return label(t); };
        a.value = filter.selectedTransactionType();
        a.onChanged = [self](const std::optional<TransactionTypeENUM> &type) {
            if (!self) return;
            // From the event loop: the drop-down that calls this is rebuilt by it.
            QTimer::singleShot(0, self, [self, type] {
                if (!self) return;
                self->cubit_->onTransactionTypeChanged(type);
                if (self->productSelector_) self->productSelector_->setFocus(Qt::OtherFocusReason);
            });
        };
        auto *dropDown = new GlobalDropDownButtonWidget<TransactionTypeENUM>(std::move(a));
        dropDown->setFixedWidth(typeDropDownWidth);
        typeDropDown_ = dropDown;
        filterLayout_->insertWidget(at++, typeDropDown_, 0, Qt::AlignBottom);
    }
    GlobalDropdownWithoutItemsArgs<Product> p;
    p.value = filter.product;
    p.itemLabel = [](const Product &product) { return product.name; };
    p.label = l10n.selectProduct();
    p.itemTrailingBuilder = [self](const std::optional<Product> &) -> QWidget * {
        return new GlobalFieldIconButton({.icon = closeIcon, .onPressed = [self] {
            if (!self) return;
            QTimer::singleShot(0, self, [self] {
                if (self) self->cubit_->onProductChanged(std::nullopt);
            });
        }, .focusPolicy = Qt::NoFocus});
    };
    p.onTap = [self] {
        if (self) startUnawaited(self->pickProduct(), self);
    };
    productSelector_ = new GlobalDropdownButtonWithoutItems<Product>(std::move(p));
    productSelector_->setFixedWidth(productSelectorWidth);
    filterLayout_->insertWidget(at, productSelector_, 0, Qt::AlignBottom);
    if (hadFocus) productSelector_->setFocus(Qt::OtherFocusReason);
}

void WarehouseStockLogListWidget::onStateChanged(const WarehouseHistoryCubit::State &previous,
                                                 const WarehouseHistoryCubit::State &current) {
    if (previous.filter.product != current.filter.product ||
        previous.filter.transactionTypes != current.filter.transactionTypes)
        buildFilterRow();
    if (previous.filter.toDate != current.filter.toDate) dateForm_->setToDate(current.filter.toDate);
}

QCoro::Task<> WarehouseStockLogListWidget::pickProduct() {
    QPointer<WarehouseStockLogListWidget> self(this);
    QPointer<QWidget> from = dialog_ ? dialog_.data() : static_cast<QWidget *>(this);
    const std::optional<Product> product = co_await openProductSearchWithVariantChoice(
        from, AppLocalizations::current().search(), ProductSearchFilter::allProducts());
    if (!self || !product) co_return;
    co_await cubit_->onProductChanged(product);
}

void WarehouseStockLogListWidget::focusTable() {
    if (!table_->rows().isEmpty()) table_->rows().first()->focusNode()->requestFocus();
}

QString WarehouseStockLogListWidget::referenceText(const StockLogReference &reference) {
    QString text = label(reference.responseType);
    if (!reference.isUnknown()) text += QStringLiteral(": ") + reference.toDisplayable();
    return text;
}

QString WarehouseStockLogListWidget::inventoryText(const WarehouseHistoryItem &item) {
    QString text = raw(item.quantityAfter);
    if (const auto change = inventoryChange(item)) text += QStringLiteral(" ( ") + change->first + QStringLiteral(" )");
    return text;
}

std::optional<QColor> WarehouseStockLogListWidget::inventoryChangeColor(const WarehouseHistoryItem &item) {
    if (const auto change = inventoryChange(item)) return change->second;
    return std::nullopt;
}

QString WarehouseStockLogListWidget::costText(const WarehouseHistoryItem &item) {
    QString text = full(item.costAfter);
    if (item.costChange != 0)
        text += QStringLiteral(" ( ") + (item.costChange < 0 ? QString() : QStringLiteral("+")) + full(item.costChange) +
                QStringLiteral(" )");
    return text;
}

QList<GlobalTableCell> WarehouseStockLogListWidget::cellsOf(const WarehouseHistoryItem &item) {
    QPointer<WarehouseStockLogListWidget> self(this);
    // Reference: the kind in bold, then the number; a document that opens is a flat button.
    auto *reference = new QWidget;
    reference->setObjectName(QStringLiteral("reference"));
    auto *referenceRow = new QHBoxLayout(reference);
    referenceRow->setContentsMargins(0, 0, 0, 0);
    referenceRow->setSpacing(0);
    const StockLogReference details = item.referenceDetails;
    auto *kind = new QLabel(label(details.responseType) + (details.isUnknown() ? QString() : QStringLiteral(": ")));
    kind->setTextFormat(Qt::PlainText);
    QFont bold = kind->font();
    bold.setBold(true);
    kind->setFont(bold);
    referenceRow->addWidget(kind);
    if (details.responseType == StockLogReferenceResponseTypeENUM::stocktaking) {
        auto *number = new GlobalElidedLabel(details.toDisplayable(), 1);
        number->setObjectName(QStringLiteral("referenceNumber"));
        referenceRow->addWidget(number, 1);
    } else if (details.hasVisibleReference()) {
        auto *button = new GlobalButtonText({.label = details.toDisplayable(), .onPressed = [self, details] {
            if (self) self->onReferencePressed(details);
        }, .leftAligned = true, .compact = true});
        button->setObjectName(QStringLiteral("referenceButton"));
        button->setFocusPolicy(Qt::NoFocus);
        referenceRow->addWidget(button, 1);
    } else {
        referenceRow->addStretch(1);
    }

    // Inventory: the quantity after, the change in brackets, the serial badge below.
    auto *inventory = new QWidget;
    auto *inventoryColumn = new QVBoxLayout(inventory);
    inventoryColumn->setContentsMargins(0, 0, 0, 0);
    inventoryColumn->setSpacing(2);
    auto *quantity = new QLabel;
    quantity->setObjectName(QStringLiteral("inventory"));
    QString html = raw(item.quantityAfter).toHtmlEscaped();
    if (const auto change = inventoryChange(item))
        html += QStringLiteral(" ( <span style=\"color:%1\">%2</span> )")
                    .arg(change->second.name(), change->first.toHtmlEscaped());
    quantity->setTextFormat(Qt::RichText);
    quantity->setText(html);
    quantity->setProperty("plainText", inventoryText(item));
    inventoryColumn->addWidget(quantity);
    if (item.serialnumber && !item.serialnumber->isEmpty()) {
        auto *badge = new QWidget;
        badge->setObjectName(QStringLiteral("serialBadge"));
        auto *badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        badgeRow->setSpacing(4);
        auto *sn = new QLabel(QStringLiteral("sn"));
        sn->setStyleSheet(QStringLiteral("QLabel { background: #E5E9FC; color: #0F00E3; border-radius: 4px; padding: 0 4px; }"));
        badgeRow->addWidget(sn, 0, Qt::AlignTop);
        badgeRow->addWidget(new GlobalElidedLabel(*item.serialnumber, 2), 1);
        inventoryColumn->addWidget(badge);
    }

    auto *cost = new GlobalElidedLabel(costText(item), 1);
    cost->setObjectName(QStringLiteral("cost"));
    auto *product = new GlobalElidedLabel(item.productName, 2);
    product->setObjectName(QStringLiteral("productName"));
    return {GlobalTableCell::ofFlex(230, product),
            GlobalTableCell::ofFlex(100, new GlobalElidedLabel(label(item.transactionType), 2)),
            GlobalTableCell::ofFlex(170, reference),
            GlobalTableCell::ofFlex(100, inventory),
            GlobalTableCell::ofFlex(100, cost),
            GlobalTableCell::ofFlex(100, new GlobalElidedLabel(formatDateTime(item.createdAt), 1)),
            GlobalTableCell::ofFlex(100, new GlobalElidedLabel(item.userName, 2))};
}

void WarehouseStockLogListWidget::onReferencePressed(const StockLogReference &reference) {
    QWidget *from = dialog_ ? dialog_.data() : static_cast<QWidget *>(this);
    switch (reference.responseType) {
    case StockLogReferenceResponseTypeENUM::salesOrder:
        if (reference.salesOrder) references_->onFetchOrderReference(*reference.salesOrder);
        break;
    case StockLogReferenceResponseTypeENUM::internalPurchaseOrder:
        if (reference.internalPurchaseOrder)
            references_->onFetchInternalPurchaseOrderReference(*reference.internalPurchaseOrder);
        break;
    case StockLogReferenceResponseTypeENUM::rmaOrder:
        if (reference.rmaOrder)
            startUnawaited(RmaOrderServices::get().openRmaOrderDialog(from, reference.rmaOrder->rmaOrderUid), from);
        break;
    case StockLogReferenceResponseTypeENUM::serviceOrder:
        if (reference.serviceOrder) {
            const QString uid = reference.serviceOrder->serviceOrderUid;
            startUnawaited([](QWidget *from, QString uid) -> QCoro::Task<> {
                co_await ServiceListServices::get().openServiceOrder(from, uid);
            }(from, uid), from);
        }
        break;
    case StockLogReferenceResponseTypeENUM::receivement:
        if (reference.receivement) {
            const QString purchaseOrderUid = reference.receivement->purchaseOrderUid;
            const QString storeUid = reference.receivement->storeUid;
            startUnawaited([](QWidget *from, QString po, QString store) -> QCoro::Task<> {
                co_await PurchaseOrderServices::get().onOpenPurchaseOrderEditDialog(from, po, store);
            }(from, purchaseOrderUid, storeUid), from);
        }
        break;
    default:
        break;
    }
}

void WarehouseStockLogListWidget::onReferenceState(const WarehouseHistoryReferenceState &,
                                                   const WarehouseHistoryReferenceState &current) {
    GlobalLoadingOverlayWidget *overlay = dialog_ ? GlobalLoadingOverlayWidget::of(dialog_) : nullptr;
    if (current.data.isInProgress()) {
        if (overlay && !overlayShown_) overlay->show();
        overlayShown_ = true;
        return;
    }
    if (overlayShown_ && overlay) overlay->hide();
    overlayShown_ = false;
    if (current.data.isError()) {
        const QString text = current.data.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
        return;
    }
    if (!current.data.isComplete() || !current.data.data) return;
    QWidget *from = dialog_ ? dialog_.data() : static_cast<QWidget *>(this);
    const FetchedReferenceData fetched = *current.data.data;
    if (const auto *order = std::get_if<FetchedOrderReference>(&fetched)) {
        OrderDetailsOpenOptions options;
        options.hideActions = true;
        options.viewMode = true;
        const Order o = order->order;
        startUnawaited([](QWidget *from, Order order, OrderDetailsOpenOptions options) -> QCoro::Task<> {
            co_await onOpenOrderDetailsDialog(from, std::move(order), std::move(options));
        }(from, o, options), from);
    } else if (const auto *internal = std::get_if<FetchedInternalPurchaseOrderReference>(&fetched)) {
        startUnawaited(InternalPurchaseOrderServices::get().openInternalPurchaseOrderDialog(
                           from, internal->sendingStore, internal->order, internal->receivingStore),
                       from);
    }
    QPointer<WarehouseHistoryReferenceCubit> references(references_);
    QTimer::singleShot(0, this, [references] {
        if (references) references->onResetFetchReferenceState();
    });
}

} // namespace palvik
