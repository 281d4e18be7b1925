// The deliveries list.
#include "features/deliveries/search/deliveries_search_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/deliveries/delivery_open/delivery_open_dialog.h"
#include "features/deliveries/delivery_open/delivery_open_dialog_header_widget.h"
#include "features/deliveries/search/deliveries_filter_dialog.h"
#include "features/deliveries/update_deliveries/change_delivery_date_dialog.h"
#include "features/deliveries/update_deliveries/change_delivery_provider_method_dialog.h"
#include "features/deliveries/update_deliveries/update_deliveries_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

using Row = OrderDeliverySearchResponse;
using State = DeliveriesInfinitePaginationSearchCubit::State;

constexpr char32_t lorrySymbol = 0xE558;
constexpr char32_t clockSymbol = 0xE8B5;
const QColor paidGreen(0xFF089F3F);

const ListColumnConfig orderColumn = columnFlex(2);
const ListColumnConfig statusColumn = columnWidth(120).centered();
const ListColumnConfig paidColumn = columnWidth(50);
const ListColumnConfig fromColumn = columnFlex(2);
const ListColumnConfig toColumn = columnFlex(2);
const ListColumnConfig methodColumn = columnFlex(2).centered();
const ListColumnConfig dateColumn = columnWidth(120);

const ShortcutConfig &changeTimesKey() {
    static const ShortcutConfig key = ShortcutsHelper::custom(Qt::Key_D, true);
    return key;
}
const ShortcutConfig &changeMethodKey() {
    static const ShortcutConfig key = ShortcutsHelper::custom(Qt::Key_O, true);
    return key;
}

QLabel *twoLines(QLabel *label) {
    label->setWordWrap(true);
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2);
    return label;
}

QWidget *stacked(QList<QWidget *> lines) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QWidget *line : lines) layout->addWidget(line);
    return box;
}

} // namespace

QString DeliveryListItemBodyWidget::orderText(const AssociatedOrder &order) {
    if (order.voucherNumber.isEmpty()) return order.orderNumber;
    return order.orderNumber + QStringLiteral(" (") + order.voucherNumber + u')';
}

QString DeliveryListItemBodyWidget::fromText(const Row &row) {
    QStringList names;
    for (const OrderItem &line : row.order.orderItems)
        if (line.deliveryUid == row.deliveryUid && !names.contains(line.warehouseName)) names << line.warehouseName;
    return names.join(QStringLiteral(", "));
}

DeliveryListItemBodyWidget::DeliveryListItemBodyWidget(const Row &row,
                                                       const std::optional<DeliveryProviderWithMethod> &providerWithMethod,
                                                       QWidget *parent)
    : QWidget(parent) {
    const TextStyle body = currentTextTheme().bodyMedium;
    QList<QWidget *> cells;
    const auto add = [&cells](const ListColumnConfig &config, QWidget *child, const char *name) {
        child->setObjectName(QString::fromLatin1(name));
        cells << listColumnCell(child, config);
    };
    add(orderColumn, twoLines(plainLabel(orderText(row.order), body)), "deliveryRowOrder");
    add(statusColumn, deliveryStateChip(row.deliveryState), "deliveryRowStatus");
    add(paidColumn,
        row.order.settleState == OrderSettleStateENUM::complete ? static_cast<QWidget *>(iconLabel(Icons::check, 20, paidGreen))
                                                                : new QWidget,
        "deliveryRowPaid");
    add(fromColumn, twoLines(plainLabel(fromText(row), body)), "deliveryRowFrom");
    const OrderDeliveryAddress &a = row.deliveryAddress;
    add(toColumn,
        stacked({plainLabel(a.displayName, body.withWeight(600)),
                 plainLabel(formatAddress(a.address, a.city, a.postalCode, AddressFormatSeparator::comma), body)}),
        "deliveryRowTo");
    QWidget *method = new QWidget;
    if (providerWithMethod) {
        const QString text = providerWithMethod->label();
        method = GlobalChipWidget::colorByNameHash(GlobalChipWidget::textChild(text), text);
        method->setProperty("chipText", text);
    }
    add(methodColumn, method, "deliveryRowMethod");
    QList<QWidget *> date{plainLabel(row.deliveryDate ? formatDate(*row.deliveryDate) : QString(), body)};
    if (!row.timeslot.name.isEmpty()) {
        auto *slot = new QWidget;
        slot->setObjectName(QStringLiteral("deliveryRowTimeslot"));
        auto *line = new QHBoxLayout(slot);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(4);
        line->addWidget(iconLabel(clockSymbol, 16, currentColorTheme().mainText));
        line->addWidget(twoLines(plainLabel(row.timeslot.name, body)), 1);
        date << slot;
    }
    add(dateColumn, stacked(date), "deliveryRowDate");
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlobalTouchListItemBodyColumnsWidget(cells));
}

DeliveriesSearchView::DeliveriesSearchView(QWidget *parent) : QWidget(parent), overlay_(this) {
    setObjectName(QStringLiteral("DeliveriesSearchView"));
    updates_ = findAbove<UpdateDeliveriesCubit>(parent);
    AppScope *scope = AppScope::of(parent);
    if (!updates_ || !scope)
        throw AppException(QStringLiteral("StateError"), QStringLiteral("No delivery update holder above the list"));
    DeliveryRepository *repository = &scope->repositories().deliveryRepository();
    const AppLocalizations &t = AppLocalizations::current();

    ListView::Args list;
    list.createCubit = [this, repository](QWidget *) {
        return SearchStateHolder<DeliveriesInfinitePaginationSearchCubit>::made(
            std::make_unique<DeliveriesInfinitePaginationSearchCubit>(
                updates_->state().deliveryProvidersWithMethod.data.value_or(QList<DeliveryProviderWithMethod>{}),
                *repository));
    };
    list.searchData.hintText = t.deliverySearchLabelText();
    list.searchData.onFilter = [](QWidget *context) { DeliveriesFilterDialog::open(context); };
    InfinitePaginationItemSelectionData<DeliveriesInfinitePaginationSearchCubit> selection;
    selection.actionsBuilder = [this](QWidget *, const auto &) { return bulkActions(); };
    selection.shortcutsBuilder = [this](QWidget *, DeliveriesInfinitePaginationSearchCubit *, const State &) {
        return bulkKeys();
    };
    list.selectionData = selection;
    list.itemData.itemBuilder = [this](QWidget *context, const InfinitePaginationItemBuilderData<Row> &data) {
        return buildRow(context, data);
    };
    // The header row above the list, made anew when the select-all box changes.
    list.listHeaderBuilder = [this](QWidget *, DeliveriesInfinitePaginationSearchCubit *c) -> QWidget * {
        auto *holder = new QWidget;
        auto *box = new QVBoxLayout(holder);
        box->setContentsMargins(0, 0, 0, 0);
        auto shown = std::make_shared<std::pair<QPointer<QWidget>, bool>>(nullptr, false);
        QPointer<DeliveriesInfinitePaginationSearchCubit> cubit(c);
        auto rebuild = [this, box, shown, cubit](const State &state) {
            const bool all = state.isAllItemsSelected();
            if (shown->first && shown->second == all) return;
            if (shown->first) shown->first->deleteLater();
            shown->second = all;
            shown->first = buildHeader(all, [cubit] {
                if (cubit) cubit->onAllItemsSelectionToggled();
            });
            box->addWidget(shown->first);
        };
        rebuild(c->state());
        c->listen(holder, [rebuild](const State &, const State &state) { rebuild(state); });
        return holder;
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    list_ = new ListView(this, std::move(list));
    layout->addWidget(list_);

    updates_->listen(this, [this](const UpdateDeliveriesState &before, const UpdateDeliveriesState &now) {
        const AsyncData<Base64EncodedFile> &file = now.createDeliveryPackingListState;
        if (file == before.createDeliveryPackingListState) return;
        overlay_.set(file.isInProgress());
        if (file.isError()) {
            const QString text = file.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
        }
        if (file.isComplete() && file.data) startUnawaited(printPackingList(*file.data), this);
    });
}

QWidget *DeliveriesSearchView::buildHeader(bool allSelected, std::function<void()> toggleAll) {
    const AppLocalizations &t = AppLocalizations::current();
    QList<QWidget *> cells;
    const auto cell = [&cells](const ListColumnConfig &config, const QString &text) {
        cells << listColumnCell(listColumnHeaderLabel(text), config);
    };
    cell(orderColumn, t.order());
    cell(statusColumn, t.serviceOrdersTableStatus());
    cell(paidColumn, t.paid());
    cell(fromColumn, t.from());
    cell(toColumn, t.toAddress());
    cell(methodColumn, t.deliveryMethod());
    cell(dateColumn, t.deliveryDate());
    GlobalListHeaderArgs header;
    header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
    header.showSelectAll = true;
    header.allSelected = allSelected;
    header.onSelectAllToggle = std::move(toggleAll);
    auto *widget = new GlobalListHeaderWidget(std::move(header));
    widget->setObjectName(QStringLiteral("deliveriesListHeader"));
    return widget;
}

QWidget *DeliveriesSearchView::buildRow(QWidget *, const InfinitePaginationItemBuilderData<Row> &data) {
    // A marked row shows its marked copy: a bulk change puts its result there before the reload.
    Row row = data.item;
    if (data.isSelected)
        for (const Row &marked : cubit()->state().selectedItems)
            if (marked.deliveryUid == row.deliveryUid) row = marked;
    std::optional<DeliveryProviderWithMethod> method;
    for (const DeliveryProviderWithMethod &entry : cubit()->providersWithMethod())
        if (entry.method.deliveryProviderMethodUid == row.deliveryProviderMethodUid) {
            method = entry;
            break;
        }
    GlobalListItemArgs args;
    args.child = new DeliveryListItemBodyWidget(row, method);
    QPointer<DeliveriesSearchView> self(this);
    args.onTap = [self, row] {
        if (self) startUnawaited(self->onOpenDelivery(row), self);
    };
    args.copyValue = row.order.orderNumber;
    args.copyLabel = AppLocalizations::current().orderNumber();
    args.selectable = true;
    args.selected = data.isSelected;
    QPointer<DeliveriesInfinitePaginationSearchCubit> c = cubit();
    args.onSelectionToggle = [c, row] {
        if (c) c->onItemSelectionToggled(row);
    };
    args.autofocus = data.index == 0;
    auto *item = new GlobalListItem(std::move(args));
    item->setObjectName(QStringLiteral("deliveryRow"));
    item->setProperty("deliveryUid", row.deliveryUid);
    return item;
}

QList<QWidget *> DeliveriesSearchView::bulkActions() {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<DeliveriesSearchView> self(this);
    auto *times = new GlobalButtonSecondary({.label = t.deliveryChangeTimesButtonLabel(),
                                             .onPressed = [self] {
                                                 if (self) startUnawaited(self->onUpdateDeliveryDate(), self);
                                             },
                                             .icon = Icons::calendarToday,
                                             .shortcutHint = changeTimesKey().label()});
    times->setObjectName(QStringLiteral("bulkChangeTimes"));
    auto *method = new GlobalButtonSecondary({.label = t.deliveryChangeDeliveryMethodButtonLabel(),
                                              .onPressed = [self] {
                                                  if (self) startUnawaited(self->onUpdateDeliveryProviderMethod(), self);
                                              },
                                              .icon = lorrySymbol,
                                              .shortcutHint = changeMethodKey().label()});
    method->setObjectName(QStringLiteral("bulkChangeMethod"));
    auto *print = new GlobalButtonSecondary({.label = t.deliveryPrintPackingListButtonLabel(),
                                             .onPressed = [self] {
                                                 if (self) self->onPrintPackingList();
                                             },
                                             .icon = Icons::print,
                                             .shortcutHint = ShortcutsHelper::defined().print.label()});
    print->setObjectName(QStringLiteral("bulkPrintPackingList"));
    return {times, method, print};
}

ShortcutBindings DeliveriesSearchView::bulkKeys() {
    QPointer<DeliveriesSearchView> self(this);
    std::vector<ShortcutBinding> keys;
    keys.push_back(changeTimesKey().bind([self] {
        if (self) startUnawaited(self->onUpdateDeliveryDate(), self);
    }));
    keys.push_back(changeMethodKey().bind([self] {
        if (self) startUnawaited(self->onUpdateDeliveryProviderMethod(), self);
    }));
    keys.push_back(ShortcutsHelper::defined().print.bind([self] {
        if (self) self->onPrintPackingList();
    }));
    return ShortcutsHelper::createBindings(std::move(keys));
}

QCoro::Task<> DeliveriesSearchView::onUpdateDeliveryDate() {
    if (!cubit()->state().hasSelectedItems()) co_return;
    QPointer<DeliveriesSearchView> self(this);
    const QList<DeliveryDataUpdate> deliveries = DeliverySearchStateX::mapSelectedItemsToDeliveryDataUpdate(cubit()->state());
    const std::optional<ChangeDeliveryDateResult> result = co_await ChangeDeliveryDateDialog::open(this, deliveries);
    if (!self || !result) co_return;
    QList<Row> changed;
    for (const Row &row : cubit()->state().selectedItems) changed << row.copyWith(result->timeslot, result->date);
    cubit()->onSelectedItemsUpdated(changed);
    list_->refreshResults();
}

QCoro::Task<> DeliveriesSearchView::onUpdateDeliveryProviderMethod() {
    if (!cubit()->state().hasSelectedItems()) co_return;
    QPointer<DeliveriesSearchView> self(this);
    const QList<DeliveryDataUpdate> deliveries = DeliverySearchStateX::mapSelectedItemsToDeliveryDataUpdate(cubit()->state());
    const std::optional<DeliveryProviderWithMethod> chosen =
        co_await ChangeDeliveryProviderMethodDialog::open(this, deliveries, std::nullopt);
    if (!self || !chosen) co_return;
    QList<Row> changed;
    for (const Row &row : cubit()->state().selectedItems)
        changed << row.copyWith(AssociatedTimeslot{}, std::nullopt, chosen->provider.deliveryProviderUid,
                                chosen->method.deliveryProviderMethodUid);
    cubit()->onSelectedItemsUpdated(changed);
    list_->refreshResults();
}

void DeliveriesSearchView::onPrintPackingList() {
    if (!updates_ || !cubit()->state().hasSelectedItems()) return;
    startUnawaited(updates_->onDownloadDeliveriesPackingList(DeliverySearchStateX::mapSelectedItemsToDeliveryUids(cubit()->state())),
                   this);
}

QCoro::Task<> DeliveriesSearchView::printPackingList(Base64EncodedFile file) {
    QPointer<DeliveriesSearchView> self(this);
    const QByteArray pdf = QByteArray::fromBase64(file.content.toLatin1());
    const QString jobName = AppLocalizations::current().packingList();
    const bool printed = co_await PdfPrintService::current().printPdf(this, pdf, jobName);
    if (self && printed)
        GlobalBanner::showSuccessBanner(AppLocalizations::current().deliveryPackingListsSentToPrinterSuccessText());
}

QCoro::Task<> DeliveriesSearchView::onOpenDelivery(Row row) {
    QPointer<DeliveriesSearchView> self(this);
    co_await DeliveryOpenDialog::open(this, row.deliveryUid, row.order.orderUid, row.order.storeUid);
    if (self) list_->refreshResults();
}

} // namespace palvik
