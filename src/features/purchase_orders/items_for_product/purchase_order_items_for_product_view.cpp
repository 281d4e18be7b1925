// The items-for-product view: header with the source toggle and display options, the action
// buttons, the line and coverage tables, and the dialog around it.
#include "features/purchase_orders/items_for_product/purchase_order_items_for_product_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/api_number_helpers.h"
#include "core/app_exception.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/price.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/shortcuts/global_hold_shortcut.h"
#include "core/shortcuts/global_hold_shortcut_hint.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_outline.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_data_empty_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_intrinsic_key_values_widget.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_segmented_radio_buttons_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/infinite_pagination_list_data.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"
#include "pages/purchase_and_receivement/purchase_order_status_chip.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace PurchaseOrderItemsForProductTableColumnConfig {
const ListColumnConfig purchaseOrderNumber = columnWidth(80);
const ListColumnConfig status = columnFlex(12);
const ListColumnConfig quantity = columnFlex(15);
const ListColumnConfig information = columnFlex(20);
const ListColumnConfig currentSelection = columnFlex(2);
} // namespace PurchaseOrderItemsForProductTableColumnConfig

namespace {

namespace Columns = PurchaseOrderItemsForProductTableColumnConfig;
using Source = PurchaseOrderSelectionSource;
using State = PurchaseOrderItemsForProductState;

constexpr int sourceToggleWidth = 420;
constexpr int requestButtonWidth = 280;
constexpr int actionGap = 16;

QLabel *textLabel(const QString &text, int maxLines = 1) { return new GlobalElidedLabel(text, maxLines); }

QLabel *styled(QLabel *label, std::optional<QColor> color, std::optional<int> weight = {}) {
    if (color) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, *color);
        label->setPalette(p);
    }
    if (weight) {
        QFont f = label->font();
        f.setWeight(QFont::Weight(*weight));
        label->setFont(f);
    }
    return label;
}

QWidget *column(QList<QWidget *> parts, int spacing = 0) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *part : parts) layout->addWidget(part);
    return box;
}

QString quantityText(qint64 hundredths) { return intFromApiDecimalValueToString(hundredths); }
QString dateText(const std::optional<DateTime> &date) { return DateTimeX::toUserFacedTime(date, true); }

QColor availableColor(bool good) { return good ? currentColorTheme().green : currentColorTheme().error; }

// The purchase order number, its external id and creation date under it.
QWidget *numberCell(const PurchaseOrderItemWithOrderInfo &line) {
    QList<QWidget *> parts{textLabel(line.purchaseNumber)};
    const QColor muted = currentColorTheme().secondaryText;
    if (!line.externalId.isEmpty()) parts << styled(textLabel(line.externalId), muted);
    if (line.orderCreatedAt) parts << styled(textLabel(dateText(line.orderCreatedAt)), muted);
    QWidget *cell = column(parts);
    cell->setObjectName(QStringLiteral("purchaseOrderNumberCell"));
    return cell;
}

QWidget *statusCell(PurchaseOrderStatusENUM status) {
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PurchaseOrderStatusChip::create(status));
    layout->addStretch(1);
    return box;
}

// One line: the date whole, the note after it cut with an ellipsis where the column ends.
QWidget *informationLine(const PurchaseOrderCoverageLine &line) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("InformationLine"));
    // The whole column, whatever the cell's alignment: the note takes what the date leaves.
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const auto add = [row](QLabel *label, bool semiBold, const char *name = nullptr) {
        if (semiBold) styled(label, std::nullopt, QFont::DemiBold);
        if (name) label->setObjectName(QString::fromLatin1(name));
        row->addWidget(label);
        return label;
    };
    if (line.estimatedDelivery) {
        add(plainLabel(t.estimatedDelivery()), false);
        add(plainLabel(dateText(line.estimatedDelivery)), true, "estimatedDeliveryDate");
        if (!line.note.isEmpty()) add(plainLabel(QStringLiteral("|")), false);
    }
    if (!line.note.isEmpty()) {
        add(plainLabel(t.note()), false);
        QLabel *note = add(new GlobalElidedLabel(line.note, 1), true, "informationNote");
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHorizontalStretch(1);
        note->setSizePolicy(policy);
        note->setMinimumWidth(0);
    } else {
        row->addStretch(1);
    }
    return box;
}

QWidget *headerRow(bool coverage) {
    const AppLocalizations &t = AppLocalizations::current();
    // In the header's own muted style: the list kit's label style is the surface colour, which
    // vanishes on the dialog's white.
    const auto heading = [](const QString &text) -> QWidget * {
        return plainLabel(text, currentTextTheme().bodySmall.withColor(currentColorTheme().secondaryText));
    };
    QList<QWidget *> cells{
        listColumnCell(heading(t.purchase()), Columns::purchaseOrderNumber),
        listColumnCell(heading(t.itemsForProductStatusLabel()), Columns::status),
        listColumnCell(heading(coverage ? t.available() : t.quantity()), Columns::quantity),
        listColumnCell(heading(t.information()), Columns::information),
        listColumnCell(heading(QString()), Columns::currentSelection)};
    GlobalListHeaderArgs header;
    header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
    auto *widget = new GlobalListHeaderWidget(std::move(header));
    widget->setObjectName(coverage ? QStringLiteral("coverageTableHeader") : QStringLiteral("lineTableHeader"));
    return widget;
}

QWidget *scrolling(QWidget *header, QList<QWidget *> rows) {
    auto *rowList = new GlobalKeyboardTraversalListWidget(
        std::move(rows), {.gap = 2, .mainAxisSize = GlobalKeyboardTraversalListConfig::MainAxisSize::min,
                          .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    auto *inner = new QWidget;
    auto *innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->addWidget(rowList);
    innerLayout->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(inner);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(header);
    layout->addWidget(scroll, 1);
    return box;
}

} // namespace

PurchaseOrderItemsForProductView::PurchaseOrderItemsForProductView(PurchaseOrderItemsForProductViewArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("purchaseOrderItemsForProductView"));
    PurchaseRepository *repository = args_.repository;
    if (!repository) {
        AppScope *scope = AppScope::of(parent);
        if (!scope)
            throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the items for a product"));
        repository = &scope->repositories().purchaseRepository();
    }
    PurchaseOrderItemsForProductCubitArgs cubitArgs;
    cubitArgs.products = args_.products;
    cubitArgs.storeUid = args_.storeUid;
    cubitArgs.defaultOnlyShowAvailable = args_.defaultOnlyShowAvailable.value_or(false);
    cubitArgs.forceInterStoreAvailabilities = args_.forceInterStoreAvailabilities;
    if (args_.reservationDetails && args_.reservationDetails->purchaseOrder)
        cubitArgs.preselectedPurchaseOrderItemUid = args_.reservationDetails->purchaseOrder->purchaseOrderItemUid;
    cubit_ = new PurchaseOrderItemsForProductCubit(std::move(cubitArgs), *repository, this);
    cubit_->listen(this, [this](const State &previous, const State &state) { onStateChanged(previous, state); });

    QPointer<PurchaseOrderItemsForProductCubit> holder(cubit_);
    new GlobalHoldShortcut(ShortcutsHelper::defined().showCostPrice,
                           [holder](bool held) {
                               if (holder) holder->onShowCostPriceChanged(held);
                           },
                           this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const AppLocalizations &t = AppLocalizations::current();
    if (args_.onRequest) {
        actions_ = new QWidget;
        actions_->setObjectName(QStringLiteral("purchaseActions"));
        auto *row = new QHBoxLayout(actions_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(actionGap);
        row->addStretch(1);
        const bool myStore = cubit_->state().selectedSource == Source::myStore;
        auto *request = new GlobalButtonSecondary({.label = t.createPurchaseRequest(), .onPressed = args_.onRequest,
                                                   .fixedWidth = requestButtonWidth, .disabled = !myStore});
        request->setObjectName(QStringLiteral("CreatePurchaseRequest"));
        row->addWidget(request);
        actionButtons_ << request;
        if (args_.onCreatePurchaseOrder) {
            auto *create = new GlobalButtonOutline({.label = t.customerReservationsPurchaseOrderCreateButtonLabel(),
                                                    .onPressed = args_.onCreatePurchaseOrder, .disabled = !myStore});
            create->setObjectName(QStringLiteral("createPurchaseOrderButton"));
            row->addWidget(create);
            actionButtons_ << create;
        }
        if (args_.onAddToExistingPurchaseOrder) {
            auto *add = new GlobalButtonOutline({.label = t.customerReservationsAddToExistingPurchaseOrderButtonLabel(),
                                                 .onPressed = args_.onAddToExistingPurchaseOrder, .disabled = !myStore});
            add->setObjectName(QStringLiteral("addToExistingPurchaseOrderButton"));
            row->addWidget(add);
            actionButtons_ << add;
        }
        row->addStretch(1);
        layout->addWidget(actions_);
    }
    header_ = new QWidget;
    layout->addWidget(header_);
    body_ = new QWidget;
    layout->addWidget(body_, 1);
    rebuildHeader();
    rebuildBody();
}

PurchaseOrderItemsForProductView::~PurchaseOrderItemsForProductView() {
    if (overlayShown_ && overlay_) overlay_->hide();
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
    if (cubit_) cubit_->close();
}

bool PurchaseOrderItemsForProductView::showsSourceToggle() const {
    return PurchaseOrderItemsForProductCubit::tenantHasInterStoreTradeExtension() && !cubit_->hasForcedAvailabilities();
}

bool PurchaseOrderItemsForProductView::isSelectable(const PurchaseOrderItemWithOrderInfo &line) const {
    const std::optional<qint64> quantity = cubit_->quantity();
    if (!quantity) return cubit_->state().selectedSource == Source::myStore;
    return line.isAvailableForReservation() && line.quantityAvailable >= *quantity;
}

void PurchaseOrderItemsForProductView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // The holder started reading before the view had a place under the overlay.
    applyLoading(cubit_->state());
}

void PurchaseOrderItemsForProductView::applyLoading(const State &state) {
    if (!overlay_) overlay_ = GlobalLoadingOverlayWidget::of(this);
    const auto &own = state.thisStoreItems;
    if (own.isInProgress()) {
        if (overlay_ && !overlayShown_) {
            overlay_->show();
            overlayShown_ = true;
        }
        return;
    }
    if (overlayShown_ && overlay_) overlay_->hide();
    overlayShown_ = false;
    if (own.isError()) GlobalBanner::showErrorBanner(AppLocalizations::current().somethingWentWrong());
}

void PurchaseOrderItemsForProductView::onStateChanged(const State &previous, const State &state) {
    if (shownOnce_) applyLoading(state);
    if (previous.selectedSource != state.selectedSource) {
        for (QWidget *button : actionButtons_)
            if (auto *b = qobject_cast<GlobalButtonBody *>(button)) b->setButtonDisabled(state.selectedSource != Source::myStore);
        rebuildHeader();
    } else if (previous.myStoreShowOnlyAvailable != state.myStoreShowOnlyAvailable) {
        rebuildHeader();
    }
    const bool bodyChanged = previous.currentItems() != state.currentItems() ||
                             previous.currentOrders() != state.currentOrders() ||
                             previous.selectedSource != state.selectedSource ||
                             previous.selectedDetails != state.selectedDetails || previous.showCostPrice != state.showCostPrice;
    if (bodyChanged) rebuildBody();
}

void PurchaseOrderItemsForProductView::rebuildHeader() {
    const AppLocalizations &t = AppLocalizations::current();
    const State &state = cubit_->state();
    qDeleteAll(header_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    delete header_->layout();
    auto *row = new QHBoxLayout(header_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    if (showsSourceToggle()) {
        QPointer<PurchaseOrderItemsForProductCubit> holder(cubit_);
        auto *toggle = new GlobalSegmentedRadioButtonsWidget<Source>(
            {{Source::myStore, t.purchaseOrderSelectionSourceMyStore()},
             {Source::otherLocations, t.purchaseOrderSelectionSourceOtherLocations(), std::nullopt, std::nullopt,
              state.isMultiProduct}},
            state.selectedSource,
            [holder](Source source) {
                if (holder) holder->onSourceChanged(source);
            },
            {.autofocus = true});
        toggle->setObjectName(QStringLiteral("sourceToggle"));
        toggle->setFixedWidth(sourceToggleWidth);
        QList<QWidget *> parts{toggle};
        if (state.isMultiProduct) {
            QLabel *hint = plainLabel(t.purchaseOrderOtherLocationsOneProductOnly());
            hint->setObjectName(QStringLiteral("oneProductOnlyHint"));
            hint->setAlignment(Qt::AlignCenter);
            parts << hint;
        }
        row->addWidget(column(parts, 4));
        row->addStretch(1);
    }
    QPointer<PurchaseOrderItemsForProductCubit> holder(cubit_);
    auto *costHint = new GlobalHoldShortcutHint(ShortcutsHelper::defined().showCostPrice, t.showCost(), [holder](bool held) {
        if (holder) holder->onShowCostPriceChanged(held);
    });
    costHint->setObjectName(QStringLiteral("showCostHint"));
    costHint->setHeld(state.showCostPrice);
    auto *onlyAvailable = new GlobalTouchSwitchWidget(
        {.onChanged =
             [holder](bool on) {
                 if (holder) holder->onMyStoreShowOnlyAvailableChanged(on);
             },
         .value = state.showOnlyAvailable(),
         .disabled = state.selectedSource == Source::otherLocations,
         .label = plainLabel(t.showOnlyAvailable())});
    onlyAvailable->setObjectName(QStringLiteral("showOnlyAvailableSwitch"));
    onlyAvailable->setFocusPolicy(Qt::NoFocus);
    for (QWidget *child : onlyAvailable->findChildren<QWidget *>()) child->setFocusPolicy(Qt::NoFocus);
    QWidget *options = column({costHint, onlyAvailable}, 4);
    options->setObjectName(QStringLiteral("displayOptions"));
    row->addWidget(options, 0, Qt::AlignRight);
}

void PurchaseOrderItemsForProductView::rebuildBody() {
    // The focused row is found again by its uid after the rebuild.
    QString focusedUid;
    if (QWidget *focused = QApplication::focusWidget(); focused && body_->isAncestorOf(focused)) {
        for (QWidget *w = focused; w && w != body_; w = w->parentWidget())
            if (const QVariant uid = w->property("rowUid"); uid.isValid()) focusedUid = uid.toString();
        focused->clearFocus();
    }
    qDeleteAll(body_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    delete body_->layout();
    auto *layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildBody());
    if (focusedUid.isEmpty()) return;
    for (GlobalListItem *row : body_->findChildren<GlobalListItem *>())
        if (row->property("rowUid").toString() == focusedUid) row->setFocus(Qt::OtherFocusReason);
}

QWidget *PurchaseOrderItemsForProductView::buildBody() {
    const AppLocalizations &t = AppLocalizations::current();
    const State &state = cubit_->state();
    QPointer<PurchaseOrderItemsForProductCubit> holder(cubit_);
    const auto error = [holder, &t](const QString &text) -> std::optional<QWidget *> {
        QWidget *view = GlobalErrorWidget::retry(
            [holder] {
                if (holder) holder->retry();
            },
            t.somethingWentWrong(), text);
        view->setObjectName(QStringLiteral("itemsForProductError"));
        return view;
    };
    const auto working = [] { return static_cast<QWidget *>(new GlobalWorkingIndicatorWidget); };
    if (state.isMultiProduct) {
        return state.currentOrders().map<QWidget *>({.onInProgress = working,
                                                     .onComplete =
                                                         [this](const QList<PurchaseOrderCoverage> &coverages) {
                                                             return coverages.isEmpty() ? buildEmpty()
                                                                                        : buildCoverageTable(coverages);
                                                         },
                                                     .onError = error});
    }
    return state.currentItems().map<QWidget *>(
        {.onInProgress = working,
         .onComplete =
             [this](const QList<PurchaseOrderItemWithOrderInfo> &lines) {
                 return lines.isEmpty() ? buildEmpty() : buildLineTable(lines);
             },
         .onError = error});
}

QWidget *PurchaseOrderItemsForProductView::buildEmpty() {
    const AppLocalizations &t = AppLocalizations::current();
    GlobalDataEmptyArgs empty;
    empty.title = t.noneFound();
    if (args_.onClose)
        empty.actions << DataEmptyAction{t.close(), args_.onClose, ShortcutsHelper::defined().close.label(), !showsSourceToggle()};
    auto *view = new GlobalDataEmptyWidget(std::move(empty));
    view->setObjectName(QStringLiteral("itemsForProductEmpty"));
    return view;
}

QWidget *PurchaseOrderItemsForProductView::buildLineTable(const QList<PurchaseOrderItemWithOrderInfo> &lines) {
    const State &state = cubit_->state();
    const bool firstFocus = !showsSourceToggle();
    // A preselected uid that matches no line keeps every line from taking the first focus.
    bool focusTaken = !firstFocus;
    QList<QWidget *> rows;
    const bool otherLocations = state.selectedSource == Source::otherLocations;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PurchaseOrderItemWithOrderInfo &line = lines.at(i);
        if (otherLocations && (i == 0 || lines.at(i - 1).storeUid != line.storeUid)) {
            QLabel *store = styled(textLabel(line.storeName), std::nullopt, QFont::Medium);
            store->setObjectName(QStringLiteral("storeHeaderRow"));
            store->setContentsMargins(0, i == 0 ? 0 : 16, 0, 4);
            rows << store;
        }
        bool takes = false;
        if (!focusTaken && isSelectable(line)) {
            takes = state.isAnyPurchaseOrderItemSelected() ? state.isPurchaseOrderItemSelected(line) : true;
            focusTaken = takes;
        }
        rows << buildLineRow(line, takes);
    }
    return scrolling(headerRow(false), rows);
}

QWidget *PurchaseOrderItemsForProductView::buildLineRow(const PurchaseOrderItemWithOrderInfo &line, bool takesFocus) {
    const AppLocalizations &t = AppLocalizations::current();
    const State &state = cubit_->state();
    const QColor muted = currentColorTheme().secondaryText;

    const auto pair = [&](const QString &key, const QString &value, int maxLines = 1) -> std::pair<QWidget *, QWidget *> {
        if (value.isEmpty()) return {styled(textLabel(key), muted), nullptr};
        return {styled(textLabel(key), muted), textLabel(value, maxLines)};
    };
    QLabel *available = styled(textLabel(quantityText(line.quantityAvailable)), availableColor(line.quantityAvailable > 0),
                               QFont::Bold);
    available->setObjectName(QStringLiteral("availableQuantity"));
    auto *quantities = new GlobalIntrinsicKeyValuesWidget(
        {.values = {pair(t.available(), QString()), pair(t.ordered(), quantityText(line.quantityOrdered)),
                    pair(t.reservations(), quantityText(line.quantityReserved))},
         .columnSpacing = 12,
         .rowSpacing = 0});
    // The available row carries the coloured label.
    auto *quantityBox = new QWidget;
    auto *quantityLayout = new QVBoxLayout(quantityBox);
    quantityLayout->setContentsMargins(0, 0, 0, 0);
    quantityLayout->setSpacing(0);
    auto *availableRow = new QWidget;
    auto *availableLayout = new QHBoxLayout(availableRow);
    availableLayout->setContentsMargins(0, 0, 0, 0);
    availableLayout->addWidget(styled(textLabel(t.available()), muted));
    availableLayout->addWidget(available);
    availableLayout->addStretch(1);
    quantityLayout->addWidget(availableRow);
    quantityLayout->addWidget(quantities);

    QList<std::pair<QWidget *, QWidget *>> info{
        pair(t.estimatedDelivery(), dateText(line.expectedDeliveryDate)),
        pair(t.confirmed(), line.quantityConfirmed ? quantityText(line.quantityConfirmed) : QString()),
        pair(t.itemsForProductReceivedLabel(), line.quantityReceived ? quantityText(line.quantityReceived) : QString()),
        pair(t.note(), line.note, 2)};
    if (state.showCostPrice) {
        auto cost = pair(t.costPrice(), Price::fromInt(line.unitPrice).displayableRaw());
        cost.second->setObjectName(QStringLiteral("costPriceValue"));
        info << cost;
    }
    auto *information = new GlobalIntrinsicKeyValuesWidget({.values = info, .columnSpacing = 12, .rowSpacing = 0});

    const bool selected = state.isPurchaseOrderItemSelected(line);
    QLabel *check = iconLabel(Icons::checkCircle, 20, currentColorTheme().green);
    check->setObjectName(QStringLiteral("preselectedMark"));
    QSizePolicy keep = check->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    check->setSizePolicy(keep);
    check->setVisible(selected);

    QList<QWidget *> cells{listColumnCell(numberCell(line), Columns::purchaseOrderNumber),
                           listColumnCell(statusCell(line.status), Columns::status),
                           listColumnCell(quantityBox, Columns::quantity),
                           listColumnCell(information, Columns::information),
                           listColumnCell(check, Columns::currentSelection)};
    GlobalListItemArgs item;
    item.child = new GlobalTouchListItemBodyColumnsWidget(cells);
    item.autofocus = takesFocus;
    item.highlighted = selected;
    const bool canChoose = isSelectable(line);
    if (canChoose) {
        QPointer<PurchaseOrderItemsForProductView> self(this);
        item.onTap = [self, line] {
            if (self) self->select(line);
        };
    }
    auto *row = new GlobalListItem(std::move(item));
    row->setObjectName(QStringLiteral("itemsForProductLineRow"));
    row->setProperty("rowUid", line.purchaseOrderItemUid);
    row->setProperty("selectable", canChoose);
    return row;
}

void PurchaseOrderItemsForProductView::select(const PurchaseOrderItemWithOrderInfo &line) {
    if (!args_.onSelected) return;
    if (cubit_->state().selectedSource == Source::otherLocations) {
        onSelectInterStorePurchaseOrderItem(this, args_.onSelected, line, cubit_->quantity(),
                                            !cubit_->hasForcedAvailabilities());
        return;
    }
    args_.onSelected(this, PurchaseOrderItemsForProductResult::purchaseOrder(line, Source::myStore));
}

QWidget *PurchaseOrderItemsForProductView::buildCoverageTable(const QList<PurchaseOrderCoverage> &coverages) {
    bool focusTaken = showsSourceToggle();
    QList<QWidget *> rows;
    for (const PurchaseOrderCoverage &coverage : coverages) {
        const bool takes = !focusTaken && coverage.coversAll();
        focusTaken = focusTaken || takes;
        rows << buildCoverageRow(coverage, takes);
    }
    return scrolling(headerRow(true), rows);
}

QWidget *PurchaseOrderItemsForProductView::buildCoverageRow(const PurchaseOrderCoverage &coverage, bool takesFocus) {
    const AppLocalizations &t = AppLocalizations::current();
    QList<QWidget *> availableLines;
    QList<QWidget *> informationLines;
    for (const PurchaseOrderCoverageLine &line : coverage.lines) {
        auto *availableLine = new QWidget;
        availableLine->setObjectName(QStringLiteral("AvailableLine"));
        auto *row = new QHBoxLayout(availableLine);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(textLabel(line.productName), 1);
        QLabel *amount = styled(textLabel(quantityText(line.quantityAvailable.value_or(0))), availableColor(line.isCovered),
                                QFont::Bold);
        amount->setObjectName(QStringLiteral("coverageAvailable"));
        row->addWidget(amount);
        availableLines << availableLine;

        informationLines << informationLine(line);
    }
    QList<QWidget *> cells{listColumnCell(numberCell(coverage.orderInfo), Columns::purchaseOrderNumber),
                           listColumnCell(statusCell(coverage.orderInfo.status), Columns::status),
                           listColumnCell(column(availableLines, 2), Columns::quantity),
                           listColumnCell(column(informationLines, 2), Columns::information),
                           listColumnCell(new QWidget, Columns::currentSelection)};
    GlobalListItemArgs item;
    item.child = new GlobalTouchListItemBodyColumnsWidget(cells);
    item.autofocus = takesFocus;
    if (coverage.coversAll()) {
        QPointer<PurchaseOrderItemsForProductView> self(this);
        item.onTap = [self, coverage] {
            if (!self || !self->args_.onSelected) return;
            PurchaseOrderItemsForProductResult result =
                PurchaseOrderItemsForProductResult::ofAction(PurchaseOrderItemsForProductAction::purchaseOrder, Source::myStore);
            for (const auto &selected : coverage.selectedItems)
                if (selected) result.purchaseOrderItems << *selected;
            if (!result.purchaseOrderItems.isEmpty()) result.purchaseOrderItem = result.purchaseOrderItems.first();
            self->args_.onSelected(self, std::move(result));
        };
    }
    auto *row = new GlobalListItem(std::move(item));
    row->setObjectName(QStringLiteral("itemsForProductCoverageRow"));
    row->setProperty("rowUid", coverage.orderInfo.purchaseOrderUid);
    row->setProperty("selectable", coverage.coversAll());
    return row;
}

QCoro::Task<> onSelectInterStorePurchaseOrderItem(QWidget *context,
                                                  std::function<void(QWidget *, PurchaseOrderItemsForProductResult)> onSelected,
                                                  PurchaseOrderItemWithOrderInfo line, std::optional<qint64> quantity,
                                                  bool confirm) {
    QPointer<QWidget> ctx(context);
    if (confirm) {
        const QString text = AppLocalizations::current().purchaseOrderInterStoreReservationConfirmDialogText(
            quantityText(quantity.value_or(0)), line.storeName);
        GlobalConfirmDialogOpenArgs question;
        question.title = text;
        const std::optional<bool> answer = co_await GlobalConfirmDialog::open(context, GlobalConfirmDialogType::reserve, question);
        if (!ctx || answer != true) co_return;
    }
    if (onSelected) onSelected(ctx, PurchaseOrderItemsForProductResult::purchaseOrder(line, Source::otherLocations));
}

namespace PurchaseOrderItemsForProductDialog {

QCoro::Task<std::optional<PurchaseOrderItemsForProductResult>> open(QWidget *from, QList<PurchaseOrderItemsForProductEntry> products,
                                                                   QString storeUid, PurchaseOrderItemsForProductDialogOptions options) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto view = std::make_shared<QPointer<QWidget>>();
    const auto close = [view](std::optional<PurchaseOrderItemsForProductResult> result) {
        Route *r = *view ? Route::of(*view) : nullptr;
        if (!r) return;
        if (result)
            r->pop(*result);
        else
            r->dismiss();
    };
    PurchaseOrderItemsForProductViewArgs args;
    args.storeUid = std::move(storeUid);
    args.products = std::move(products);
    args.reservationDetails = std::move(options.reservationDetails);
    args.defaultOnlyShowAvailable = options.defaultOnlyShowAvailable;
    args.forceInterStoreAvailabilities = std::move(options.forceInterStoreAvailabilities);
    args.repository = &scope->repositories().purchaseRepository();
    args.onSelected = [close](QWidget *, PurchaseOrderItemsForProductResult result) { close(std::move(result)); };
    args.onRequest = [close] {
        close(PurchaseOrderItemsForProductResult::ofAction(PurchaseOrderItemsForProductAction::request, Source::myStore));
    };
    if (options.showPurchaseOrderActions) {
        args.onCreatePurchaseOrder = [close] {
            close(PurchaseOrderItemsForProductResult::ofAction(PurchaseOrderItemsForProductAction::createPurchaseOrder,
                                                               Source::myStore));
        };
        args.onAddToExistingPurchaseOrder = [close] {
            close(PurchaseOrderItemsForProductResult::ofAction(PurchaseOrderItemsForProductAction::addToExistingPurchaseOrder,
                                                               Source::myStore));
        };
    }
    args.onClose = [close] { close(std::nullopt); };
    const QSize window = from && from->window() ? from->window()->size() : QSize(1280, 960);
    GlobalDialogArgs dialog;
    dialog.title = AppLocalizations::current().purchaseOrderExisting();
    dialog.width = window.width() * 7 / 10;
    dialog.height = window.height() * 7 / 10;
    auto *widget = new PurchaseOrderItemsForProductView(std::move(args));
    *view = widget;
    dialog.child = widget;
    co_return co_await GlobalDialog::open<PurchaseOrderItemsForProductResult>(from, new GlobalDialog(std::move(dialog)),
                                                                              QStringLiteral("PurchaseOrderItemsForProductDialog"));
}

} // namespace PurchaseOrderItemsForProductDialog

} // namespace palvik
