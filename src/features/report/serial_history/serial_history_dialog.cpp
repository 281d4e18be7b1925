// The serial search dialog: its search row, result area and the opening of entries.
#include "features/report/serial_history/serial_history_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_data_empty_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_field_icon_button.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/user_manager.h"
#include "data/repository/repositories.h"
#include "features/orders/order_services.h"
#include "features/products/product_services.h"
#include "features/purchase_orders/purchase_order_services.h"
#include "features/rma_orders/rma_order_services.h"
#include "features/service/service_case_services.h"
#include "features/service_list/service_list_services.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t qrScannerIcon = 0xf206;
constexpr char32_t searchIcon = 0xe8b6;
constexpr char32_t closeIcon = 0xe5cd;
const QString dash = QStringLiteral("—");

char32_t kindIcon(SerialTimelineEntryKindENUM kind) {
    switch (kind) {
    case SerialTimelineEntryKindENUM::stockReceived: return 0xe168;        // arrow into a tray
    case SerialTimelineEntryKindENUM::sold: return 0xf1cc;                 // shopping bag
    case SerialTimelineEntryKindENUM::serviceRegistered: return 0xf7ea;    // clipboard with a plus
    case SerialTimelineEntryKindENUM::servicePartInstalled: return 0xe148; // circled plus
    case SerialTimelineEntryKindENUM::servicePartRemoved: return 0xe15d;   // circled minus
    case SerialTimelineEntryKindENUM::serviceCompleted: return 0xe92d;     // circled tick
    case SerialTimelineEntryKindENUM::rmaSent: return 0xe558;              // delivery lorry
    case SerialTimelineEntryKindENUM::stockCounted: return 0xe6b1;         // list with ticks
    default: return 0xe061;                                                // neutral dot
    }
}

// A cell's text, or the muted dash for an empty one.
QWidget *cellText(const QString &text, int maxLines = 1, std::optional<QColor> color = std::nullopt) {
    auto *label = new GlobalElidedLabel(text.isEmpty() ? dash : text, maxLines);
    const QColor shown = text.isEmpty() ? currentColorTheme().hint : color.value_or(QColor());
    if (shown.isValid()) label->setStyleSheet(QStringLiteral("color: %1;").arg(shown.name()));
    return label;
}

GlobalDialogArgs frameArgs(std::shared_ptr<std::function<void()>> onClose) {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().serialHistoryTitle();
    frame.fullWidth = true;
    frame.expanded = true;
    frame.child = new QWidget;
    frame.onClose = [onClose] {
        if (*onClose) (*onClose)();
    };
    return frame;
}

} // namespace

SerialHistoryDialog::SerialHistoryDialog(AppScope &scope, QString serial, std::optional<SerialTimelineProduct> product,
                                         QWidget *parent)
    : SerialHistoryDialog(scope, std::move(serial), std::move(product), std::make_shared<std::function<void()>>(),
                          parent) {}

SerialHistoryDialog::SerialHistoryDialog(AppScope &scope, QString serial, std::optional<SerialTimelineProduct> product,
                                         std::shared_ptr<std::function<void()>> onClose, QWidget *parent)
    : GlobalDialog(frameArgs(onClose), parent), scope_(scope), product_(product) {
    setObjectName(QStringLiteral("SerialHistoryDialog"));
    QPointer<SerialHistoryDialog> self(this);
    *onClose = [self] {
        if (self) self->closeWithResult();
    };
    timeZone_ = scope.deviceManager().tenantTimeZone().value_or(QTimeZone::systemTimeZone());
    Repositories &repositories = scope.repositories();
    SerialHistoryFilter filter{serial.trimmed(), product};
    cubit_ = new SerialHistoryCubit(filter, repositories.serviceRepository(), repositories.orderRepository(),
                                    repositories.receivementRepository(), repositories.purchaseRepository(),
                                    UserManager::instance().user(),
                                    [] { return ServiceCaseServices::current()->openServiceOrderUids(); }, this);

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    buildSearchRow(body());
    column->addWidget(searchRow_);
    auto *hint = new QLabel(AppLocalizations::current().serialHistoryMatchInfo());
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(currentColorTheme().hint.name()));
    column->addWidget(hint);
    resultArea_ = new QWidget;
    auto *resultColumn = new QVBoxLayout(resultArea_);
    resultColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(resultArea_, 1);
    new GlobalFormShortcuts(body(), {.submit = [self] { if (self) self->submit(); }});

    cubit_->listen(this, [self](const SerialHistoryCubit::State &previous, const SerialHistoryCubit::State &current) {
        if (self) self->onState(previous, current);
    });
    rebuildResult();
}

SerialHistoryDialog::~SerialHistoryDialog() { cubit_->close(); }

void SerialHistoryDialog::buildSearchRow(QWidget *parent) {
    const AppLocalizations &l10n = AppLocalizations::current();
    QPointer<SerialHistoryDialog> self(this);
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    GlobalTextFieldArgs field;
    field.label = l10n.serialnumber();
    field.initialValue = cubit_->state().filter.serial;
    field.autofocus = true;
    field.selectAllOnFocus = true;
    field.onSubmitted = [self](const QString &) {
        if (self) self->submit();
    };
    field.onArrowRightAtEnd = [self] {
        if (self && self->productDropDown_) self->productDropDown_->setFocus(Qt::OtherFocusReason);
    };
    serial_ = new GlobalTextFieldWidget(std::move(field));
    serial_->lineEdit()->setObjectName(QStringLiteral("SerialHistorySerial"));
    row->addWidget(serial_, 1);
    search_ = GlobalButtonPrimary::withShortcutHint(
        l10n.search(), [self] { if (self) self->submit(); }, ShortcutsHelper::defined().submit, {.icon = searchIcon});
    search_->setObjectName(QStringLiteral("SerialHistorySearch"));
    row->addWidget(search_, 0, Qt::AlignBottom);
    GlobalKeyboardHandlerConfig keys;
    keys.onArrowDownPressedDown = [self] {
        if (self) self->onBelowSearchRow();
        return KeyResult::handled;
    };
    keys.onArrowLeftPressedDown = [self] {
        if (!self) return KeyResult::ignored;
        QWidget *f = QApplication::focusWidget();
        if (self->productDropDown_ && f == self->productDropDown_) {
            self->serial_->lineEdit()->setFocus(Qt::OtherFocusReason);
            return KeyResult::handled;
        }
        if (f == self->search_ && self->productDropDown_) {
            self->productDropDown_->setFocus(Qt::OtherFocusReason);
            return KeyResult::handled;
        }
        return KeyResult::ignored;
    };
    keys.onArrowRightPressedDown = [self] {
        if (!self) return KeyResult::ignored;
        if (self->productDropDown_ && QApplication::focusWidget() == self->productDropDown_) {
            self->search_->setFocus(Qt::OtherFocusReason);
            return KeyResult::handled;
        }
        return KeyResult::ignored;
    };
    searchRow_ = new GlobalKeyboardHandlerWidget(inner, keys, parent);
    rebuildProductDropDown();
}

void SerialHistoryDialog::rebuildProductDropDown() {
    const AppLocalizations &l10n = AppLocalizations::current();
    QPointer<SerialHistoryDialog> self(this);
    auto *row = static_cast<QHBoxLayout *>(static_cast<GlobalKeyboardHandlerWidget *>(searchRow_)->child()->layout());
    const bool hadFocus = productDropDown_ && productDropDown_->hasFocus();
    delete productDropDown_;
    GlobalDropdownWithoutItemsArgs<SerialTimelineProduct> a;
    a.value = product_;
    a.itemLabel = [](const SerialTimelineProduct &p) { return p.name.isEmpty() ? dash : p.name; };
    a.label = l10n.product();
    a.emptyText = l10n.all();
    a.itemTrailingBuilder = [self](const std::optional<SerialTimelineProduct> &) -> QWidget * {
        return new GlobalFieldIconButton({.icon = closeIcon, .onPressed = [self] {
            if (!self) return;
            QTimer::singleShot(0, self, [self] {
                if (!self) return;
                self->setChosenProduct(std::nullopt);
                if (self->productDropDown_) self->productDropDown_->setFocus(Qt::OtherFocusReason);
            });
        }, .focusPolicy = Qt::NoFocus});
    };
    a.onTap = [self] {
        if (self) self->pickProduct();
    };
    productDropDown_ = new GlobalDropdownButtonWithoutItems<SerialTimelineProduct>(std::move(a));
    productDropDown_->setObjectName(QStringLiteral("SerialHistoryProduct"));
    productDropDown_->setFixedWidth(300);
    row->insertWidget(1, productDropDown_, 0, Qt::AlignBottom);
    if (hadFocus) productDropDown_->setFocus(Qt::OtherFocusReason);
}

void SerialHistoryDialog::setChosenProduct(std::optional<SerialTimelineProduct> product) {
    if (product_ == product) return;
    product_ = std::move(product);
    rebuildProductDropDown();
}

void SerialHistoryDialog::submit() { cubit_->onSearchSubmitted(product_, serial_->text()); }

void SerialHistoryDialog::rebuildResult() {
    const AppLocalizations &l10n = AppLocalizations::current();
    QLayout *column = resultArea_->layout();
    delete prompt_;
    prompt_ = nullptr;
    delete table_;
    table_ = nullptr;
    const SerialHistoryFilter filter = cubit_->state().filter;
    if (!filter.hasSerial()) {
        prompt_ = new GlobalDataEmptyWidget({.title = l10n.serialHistoryPrompt(), .icon = qrScannerIcon});
        column->addWidget(prompt_);
        return;
    }
    QPointer<SerialHistoryDialog> self(this);
    Layout::Args args;
    args.autofocusFirstRow = false;
    args.bannerOnError = true;
    const auto headerCell = [](double width, const QString &text) {
        return GlobalTableCell::ofWidth(width, new QLabel(text));
    };
    args.header = new GlobalTableHeaderWidget({.cells = {headerCell(200, l10n.serialHistoryColumnWhen()),
                                                         headerCell(340, l10n.serialHistoryColumnWhat()),
                                                         headerCell(220, l10n.product()),
                                                         headerCell(160, l10n.store()),
                                                         headerCell(136, l10n.reference())}});
    args.rowOptions.cellsBuilder = [self](const SerialTimelineEntry &entry, bool) {
        return self ? self->cellsOf(entry) : QList<GlobalTableCell>{};
    };
    args.rowOptions.onTap = [self](const SerialTimelineEntry &entry) {
        if (self) self->openEntry(entry);
    };
    args.rowOptions.keypressArgsBuilder = [self](QWidget *, const LayerLinkPtr &, const SerialTimelineEntry &, int index,
                                                 bool) -> std::optional<KeypressArgs> {
        if (index != 0) return std::nullopt;
        KeypressArgs keys;
        keys.arrowUpDown = [self] {
            if (self) self->serial_->lineEdit()->setFocus(Qt::OtherFocusReason);
            return KeyResult::handled;
        };
        return keys;
    };
    const QString serial = filter.serial;
    args.emptyStateBuilder = [serial](const Layout::State &) -> std::optional<ListSearchPageLayoutEmptyState> {
        ListSearchPageLayoutEmptyState empty;
        empty.title = AppLocalizations::current().serialHistoryEmpty(serial);
        empty.icon = qrScannerIcon;
        return empty;
    };
    table_ = new Layout(std::move(args), resultArea_);
    column->addWidget(table_);
}

QList<GlobalTableCell> SerialHistoryDialog::cellsOf(const SerialTimelineEntry &entry) {
    const ColorTheme &theme = currentColorTheme();
    auto *what = new QWidget;
    auto *whatRow = new QHBoxLayout(what);
    whatRow->setContentsMargins(0, 0, 0, 0);
    whatRow->setSpacing(8);
    whatRow->addWidget(iconLabel(kindIcon(entry.kind), 16, theme.hint), 0, Qt::AlignTop);
    whatRow->addWidget(cellText(entry.title, 2), 1);

    auto *product = new QWidget;
    auto *productColumn = new QVBoxLayout(product);
    productColumn->setContentsMargins(0, 0, 0, 0);
    productColumn->setSpacing(0);
    productColumn->addWidget(cellText(entry.product ? entry.product->name : QString()));
    if (entry.product && !entry.product->sku.isEmpty()) {
        auto *sku = new GlobalElidedLabel(entry.product->sku, 1);
        QFont small = sku->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        sku->setFont(small);
        sku->setStyleSheet(QStringLiteral("color: %1;").arg(theme.hint.name()));
        productColumn->addWidget(sku);
    }

    const bool opens = serialHistoryRecordOf(entry, cubit_->openServiceOrderUids()).has_value();
    QWidget *reference = cellText(serialHistoryReferenceOf(entry), 1,
                                  opens ? std::optional<QColor>(theme.primary) : std::nullopt);
    reference->setObjectName(QStringLiteral("reference"));
    reference->setProperty("opens", opens);
    return {GlobalTableCell::ofWidth(200, cellText(formatSerialHistoryOccurredAt(entry.occurredAt, timeZone_))),
            GlobalTableCell::ofWidth(340, what), GlobalTableCell::ofWidth(220, product),
            GlobalTableCell::ofWidth(160, cellText(entry.store.name)), GlobalTableCell::ofWidth(136, reference)};
}

void SerialHistoryDialog::onState(const SerialHistoryCubit::State &previous, const SerialHistoryCubit::State &current) {
    if (previous.filter != current.filter) rebuildResult();
    const bool readEnded = previous.itemList.isInProgress() && !current.itemList.isInProgress();
    if (!readEnded) return;
    // A product that came with its uid only takes its name from the entries.
    if (product_ && product_->name.isEmpty() && current.itemList.data)
        if (auto named = serialHistoryNamedProduct(current.itemList.data->items, product_->productUid))
            setChosenProduct(named);
    const bool nothing = current.itemList.isError() || !current.itemList.data || current.itemList.data->items.isEmpty();
    Route *mine = route();
    if (nothing && mine && mine->host() && mine->host()->topRoute() == mine)
        serial_->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void SerialHistoryDialog::onBelowSearchRow() {
    const auto &list = cubit_->state().itemList;
    if (table_ && list.data && !list.data->items.isEmpty() && !table_->rows().isEmpty() &&
        table_->rows().first()->isVisible()) {
        table_->rows().first()->focusNode()->requestFocus();
        return;
    }
    focusNextChild();
}

QCoro::Task<> SerialHistoryDialog::pickProduct() {
    QPointer<SerialHistoryDialog> self(this);
    StoreProductSearchDialogArgs args;
    args.title = AppLocalizations::current().products();
    args.preset = StoreProductSearchPreset::service;
    args.storeUid = UserManager::instance().user().storeUid;
    const std::optional<StoreProductSearchPick> picked =
        co_await ProductServices::get().openStoreProductSearchDialog(this, std::move(args));
    if (!self) co_return;
    if (picked) {
        if (product_ && product_->productUid == picked->product.productUid) setChosenProduct(std::nullopt);
        else setChosenProduct(SerialTimelineProduct{picked->product.productUid, picked->product.name, picked->product.sku});
    }
    if (productDropDown_) productDropDown_->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<> SerialHistoryDialog::openEntry(SerialTimelineEntry entry) {
    if (opening_) co_return;
    opening_ = true;
    const int openNumber = ++openCounter_;
    QPointer<SerialHistoryDialog> self(this);
    const std::optional<SerialHistoryRecord> record = serialHistoryRecordOf(entry, cubit_->openServiceOrderUids());
    if (!record) {
        opening_ = false;
        co_return;
    }
    QPointer<QWidget> focused = QApplication::focusWidget();
    const QString somethingWentWrong = AppLocalizations::current().somethingWentWrong();
    const auto showError = [&](const std::optional<QString> &error) {
        GlobalBanner::showErrorBanner(error && !error->isEmpty() ? *error : somethingWentWrong);
    };
    bool changed = false;
    bool gone = false;
    if (const auto *service = std::get_if<SerialHistoryServiceOrderRecord>(&*record)) {
        const QString uid = service->serviceOrderUid;
        changed = co_await ServiceListServices::get().openServiceOrder(this, uid);
        gone = !self;
    } else if (const auto *sale = std::get_if<SerialHistorySalesOrderRecord>(&*record)) {
        const QString uid = sale->orderUid;
        std::optional<AsyncData<Order>> read;
        {
            LoadingOverlayScope overlay(this);
            read = co_await cubit_->onSaleRead(uid);
        }
        gone = !self;
        if (!gone && read->isComplete() && read->data) {
            auto serviceChanged = std::make_shared<bool>(false);
            OrderDetailsOpenOptions options;
            options.viewMode = true;
            options.hideActions = true;
            options.onServiceOrderChanged = [serviceChanged] { *serviceChanged = true; };
            Order order = *read->data;
            const std::optional<bool> result = co_await onOpenOrderDetailsDialog(this, std::move(order), options);
            gone = !self;
            changed = result.value_or(false) || *serviceChanged;
        } else if (!gone) {
            showError(read->error);
        }
    } else if (const auto *rma = std::get_if<SerialHistoryRmaOrderRecord>(&*record)) {
        const QString uid = rma->rmaOrderUid;
        co_await RmaOrderServices::get().openRmaOrderDialog(this, uid);
        gone = !self;
    } else if (const auto *receivement = std::get_if<SerialHistoryReceivementRecord>(&*record)) {
        const QString uid = receivement->receivementUid;
        const QString storeUid = receivement->storeUid;
        std::optional<AsyncData<Receivement>> read;
        {
            LoadingOverlayScope overlay(this);
            read = co_await cubit_->onReceivementRead(uid, storeUid);
        }
        gone = !self;
        if (!gone && !read->isComplete()) showError(read->error);
        const QString purchaseOrderUid = !gone && read->data ? read->data->purchaseOrder.purchaseOrderUid : QString();
        const QString receivementStoreUid = !gone && read->data ? read->data->store.storeUid : QString();
        if (!purchaseOrderUid.isEmpty()) {
            std::optional<AsyncData<PurchaseOrder>> order;
            {
                LoadingOverlayScope overlay(this);
                order = co_await cubit_->onPurchaseOrderRead(purchaseOrderUid, receivementStoreUid);
            }
            gone = !self;
            if (!gone && order->isComplete()) {
                co_await PurchaseOrderServices::get().onOpenPurchaseOrderEditDialog(this, purchaseOrderUid,
                                                                                    receivementStoreUid);
                gone = !self;
            } else if (!gone) {
                showError(order->error);
            }
        }
    }
    if (gone) co_return;
    opening_ = false;
    if (changed) {
        changed_ = true;
        const std::optional<QString> error = co_await cubit_->onCurrentPageReread();
        if (!self) co_return;
        if (error) GlobalBanner::showErrorBanner(*error);
    }
    // After the frame: the rows may have been rebuilt by the re-read.
    QTimer::singleShot(0, this, [self, focused, openNumber] {
        if (!self || openNumber != self->openCounter_) return;
        if (focused && focused->isVisible()) {
            focused->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The opened row is gone: the last row that takes the focus, else the serial field.
        if (self->table_)
            for (qsizetype i = self->table_->rows().size() - 1; i >= 0; --i) {
                GlobalTableRowWidget *row = self->table_->rows().at(i);
                if (row->isVisible()) {
                    row->focusNode()->requestFocus();
                    return;
                }
            }
        self->serial_->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
}

void SerialHistoryDialog::closeWithResult() {
    if (Route *r = route()) r->pop(std::any(changed_));
}

QCoro::Task<bool> SerialHistoryDialog::open(QWidget *from, QString serial, std::optional<SerialTimelineProduct> product) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return false;
    auto *dialog = new SerialHistoryDialog(*scope, std::move(serial), std::move(product));
    Route *route = GlobalDialog::push(from, dialog, QStringLiteral("SerialHistoryDialog"));
    if (!route) co_return false;
    const std::optional<bool> changed = co_await RouteHost::awaitResult<bool>(route);
    co_return changed.value_or(false);
}

void SerialHistoryDialog::registerView() {
    AppViewRegistry::instance().registerDialog(QStringLiteral("SerialHistoryDialog"),
                                               [](QWidget *from, QVariantMap) -> QCoro::Task<> {
                                                   co_await SerialHistoryDialog::open(from);
                                               });
}

} // namespace palvik
