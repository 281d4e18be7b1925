// The touch order panel's open order: header, customer, notes, lines and footer.
#include "pages/sale/touch/features/sale/order_open_widget.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/sort_order_calculator.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/empty_layout.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/global_inter_store_connection_info_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/global_touch_order_state_chip_widget.h"
#include "core/ui/global_vat_free_chip_widget.h"
#include "core/ui/list/global_list_item_body_customer_type_icon.h"
#include "core/ui/orders/global_order_customer_section_widget.h"
#include "core/ui/orders/hold_press_watcher.h"
#include "core/ui/rich_text_builder.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/customer_actions.h"
#include "features/sale/ui_functions/order_note_dialogs.h"
#include "features/sale/widgets/selected_order_items_actions.h"
#include "features/service/service_case_services.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"
#include "pages/sale/touch/features/sale/order_open_footer_widget.h"
#include "pages/sale/touch/features/sale/sale_order_line_widget.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t personAddIcon = 0xE7FE;
constexpr char32_t personIcon = 0xE7FD;
constexpr char32_t businessIcon = 0xE0AF;
constexpr char32_t closeIcon = 0xE5CD;

QLabel *plain(const QString &text = {}) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *iconLabel(char32_t icon, int size) {
    auto *label = new QLabel(iconText(icon));
    label->setFont(iconFont(size));
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Runs the action with the screen, once, if it is still there.
std::function<void()> runWith(QPointer<QWidget> screen, std::function<QCoro::Task<>(QWidget *)> action) {
    return [screen, action] {
        if (screen) startUnawaited(action(screen), screen);
    };
}

} // namespace

// ---- Header

OrderOpenHeaderWidget::OrderOpenHeaderWidget(SaleCubit &sale, QWidget *parent) : QWidget(parent), sale_(&sale) {
    setObjectName(QStringLiteral("OrderOpenHeaderWidget"));
    const AppLocalizations &t = AppLocalizations::current();
    const ColorTheme &c = currentColorTheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    row_ = new QWidget;
    row_->setFixedHeight(rowHeight);
    auto *row = new QHBoxLayout(row_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    offerChip_ = new GlobalChipWidget({.backgroundColor = c.green, .foregroundColor = c.white,
                                       .child = GlobalChipWidget::textChild(t.offer())});
    offerChip_->setObjectName(QStringLiteral("offerChip"));
    row->addWidget(offerChip_);
    offerGap_ = new QWidget;
    offerGap_->setFixedWidth(12);
    row->addWidget(offerGap_);
    titleHost_ = new QWidget;
    new QHBoxLayout(titleHost_);
    titleHost_->layout()->setContentsMargins(0, 0, 0, 0);
    row->addWidget(titleHost_);
    row->addSpacing(12);
    stateHost_ = new QWidget;
    new QHBoxLayout(stateHost_);
    stateHost_->layout()->setContentsMargins(0, 0, 0, 0);
    row->addWidget(stateHost_);
    vatFreeChip_ = new GlobalVatFreeChipWidget();
    row->addWidget(vatFreeChip_);
    row->addStretch(1);
    returnChip_ = new GlobalChipWidget({.backgroundColor = c.amber, .foregroundColor = c.nearBlack,
                                        .child = GlobalChipWidget::textChild(t.returnn())});
    returnChip_->setObjectName(QStringLiteral("returnChip"));
    row->addWidget(returnChip_);
    column->addWidget(row_);
    createdBy_ = new QLabel;
    createdBy_->setObjectName(QStringLiteral("createdBy"));
    column->addWidget(createdBy_);

    sale.listen(this, [this](const SaleState &, const SaleState &current) { sync(current); });
    sync(sale.state());
}

void OrderOpenHeaderWidget::sync(const SaleState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    const std::optional<Order> &order = state.order.data;
    const bool offer = order && order->type == OrderTypeENUM::offer;
    offerChip_->setVisible(offer);
    offerGap_->setVisible(offer);
    const QString number = order ? order->orderNumber : QString();
    const QString title = (offer ? QString() : t.order()) + u'\n' + number;
    if (title != titleShown_) {
        titleShown_ = title;
        RichTextBuilder spans;
        if (!offer) spans.spans << SimpleRichTextX::normal(t.order());
        if (!number.isEmpty()) spans.spans << SimpleRichTextX::boldCopyable(number, t.copiedFeedbackText(t.orderNumber()));
        if (title_) title_->deleteLater();
        title_ = spans.build();
        title_->setObjectName(QStringLiteral("orderTitle"));
        titleHost_->layout()->addWidget(title_);
    }
    // The state only while the order has no number yet.
    const std::optional<int> chip =
        order && number.isEmpty() ? std::optional<int>(int(order->orderState)) : std::nullopt;
    if (chip != stateShown_) {
        stateShown_ = chip;
        if (stateChip_) stateChip_->deleteLater();
        stateChip_ = nullptr;
        if (chip) {
            stateChip_ = new GlobalTouchOrderStateChipWidget(order->orderState, number, order->isSoldNotDelivered(), true);
            stateHost_->layout()->addWidget(stateChip_);
        }
    }
    stateHost_->setVisible(chip.has_value());
    vatFreeChip_->setVisible(order && order->vatFree);
    returnChip_->setVisible(state.returnMode);
    if (order) {
        RichTextBuilder created;
        created.spans << SimpleRichTextX::normal(t.createdBy()) << SimpleRichTextX::bold(order->tenantUserDisplayName)
                      << SimpleRichTextX::normal(formatDateTime(order->createdAt()));
        createdBy_->setText(created.html());
        createdBy_->setTextFormat(Qt::RichText);
    }
}

// ---- Customer

OrderOpenCustomerWidget::OrderOpenCustomerWidget(OrderOpenCustomerArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("OrderOpenCustomerWidget"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    if (!args_.hasCustomer && !args_.hasGuestCustomer) {
        auto *guest = new GlobalButtonText({.label = t.orderAddGuestCustomerButtonLabel(),
                                            .onPressed = args_.onAddGuestCustomer,
                                            .leftAligned = true});
        guest->setObjectName(QStringLiteral("addGuestCustomerButton"));
        column->addWidget(guest, 0, Qt::AlignLeft);
        auto *add = new GlobalButtonPrimary(
            {.label = t.addCustomer(), .onPressed = args_.onAddCustomer, .icon = personAddIcon, .expandWidth = true});
        add->setObjectName(QStringLiteral("addCustomerButton"));
        add->setFixedHeight(52);
        column->addWidget(add);
        return;
    }
    column->addSpacing(12);
    column->addWidget(addedCustomer());
}

QWidget *OrderOpenCustomerWidget::addedCustomer() {
    const AppLocalizations &t = AppLocalizations::current();
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("addedCustomer"));
    row->setFixedHeight(52);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto *customer = new QWidget;
    customer->setObjectName(QStringLiteral("orderCustomer"));
    auto *left = new QHBoxLayout(customer);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(8);
    left->addWidget(iconLabel(args_.customerType == CustomerTypeENUM::person ? personIcon : businessIcon, 32));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    QString name = args_.orderAddress.displayName;
    if (args_.selectedCustomerContact) name += QStringLiteral(" - ") + args_.selectedCustomerContact->displayName;
    QLabel *nameLabel = plain(name);
    QFont semi = nameLabel->font();
    semi.setWeight(QFont::DemiBold);
    nameLabel->setFont(semi);
    nameLabel->setObjectName(QStringLiteral("customerName"));
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    nameRow->addWidget(nameLabel);
    if (args_.hasGuestCustomer && !args_.hasCustomer) nameRow->addWidget(new OrderGuestCustomerChip(true));
    nameRow->addStretch(1);
    texts->addLayout(nameRow);
    const OrderAddress &a = args_.orderAddress;
    const QString address = QStringList{a.address, a.postalCode, a.city}.join(u' ').simplified();
    if (!address.isEmpty()) {
        QLabel *addressLabel = plain(address);
        addressLabel->setObjectName(QStringLiteral("customerAddress"));
        texts->addWidget(addressLabel);
    }
    left->addLayout(texts, 1);
    new TapWatcher(customer, args_.onEditOrderCustomer);
    layout->addWidget(customer, 1);
    auto *remove = new GlobalButtonText({.label = t.remove(), .icon = closeIcon, .onPressed = args_.onRemoveCustomer});
    remove->setObjectName(QStringLiteral("removeCustomerButton"));
    layout->addWidget(remove);
    return row;
}

// ---- Open order

OrderOpenWidget::OrderOpenWidget(SaleCubit &sale, QScrollArea *linesArea, QWidget *parent)
    : QWidget(parent), sale_(&sale), linesArea_(linesArea) {
    setObjectName(QStringLiteral("OrderOpenWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    header_ = new OrderOpenHeaderWidget(sale);
    column->addWidget(header_);
    serviceCasesHost_ = new QWidget;
    new QHBoxLayout(serviceCasesHost_);
    serviceCasesHost_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(serviceCasesHost_);

    layers_ = new QStackedWidget;
    lower_ = new QWidget;
    lower_->setObjectName(QStringLiteral("customerAndNotes"));
    lowerLayout_ = new QVBoxLayout(lower_);
    lowerLayout_->setContentsMargins(0, 0, 0, 0);
    lowerLayout_->setSpacing(8);
    notesLayout_ = new QVBoxLayout;
    notesLayout_->setSpacing(8);
    lowerLayout_->addLayout(notesLayout_);
    lowerLayout_->addStretch(1);
    layers_->addWidget(lower_);
    column->addWidget(layers_);

    interStoreHost_ = new QWidget;
    new QVBoxLayout(interStoreHost_);
    interStoreHost_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(interStoreHost_);

    linesContent_ = new QWidget;
    linesContent_->setObjectName(QStringLiteral("orderLines"));
    linesLayout_ = new QVBoxLayout(linesContent_);
    linesLayout_->setContentsMargins(0, 0, 0, SaleOrderLineWidget::topGap);
    linesLayout_->setSpacing(0);
    linesLayout_->addStretch(1);
    dropIndicator_ = new QWidget(linesContent_);
    dropIndicator_->setObjectName(QStringLiteral("dropIndicator"));
    dropIndicator_->setAutoFillBackground(true);
    QPalette pal = dropIndicator_->palette();
    pal.setColor(QPalette::Window, currentColorTheme().primary);
    dropIndicator_->setPalette(pal);
    dropIndicator_->hide();
    linesArea_->setWidgetResizable(true);
    linesArea_->setFrameShape(QFrame::NoFrame);
    linesArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    linesArea_->setWidget(linesContent_);
    shadows_ = new GlobalScrollShadowWidget(linesArea_, {.fadeMs = shadowFadeMs});
    column->addWidget(shadows_, 1);

    footer_ = new OrderOpenFooterWidget(sale);
    column->addWidget(footer_);

    sale.listen(this, [this](const SaleState &previous, const SaleState &current) { onState(previous, current); });
    SaleState none;
    onState(none, sale.state());
}

SelectedOrderItemsActions *OrderOpenWidget::selectedActions() const { return selectedActions_; }

QList<SaleOrderLineWidget *> OrderOpenWidget::lines() const {
    QList<SaleOrderLineWidget *> out;
    for (const auto &w : order_)
        if (w) out << w;
    return out;
}

void OrderOpenWidget::onState(const SaleState &previous, const SaleState &current) {
    syncLayers(current);
    syncNotes(current);
    if (previous.order.data != current.order.data || previous.deliveries.data != current.deliveries.data ||
        previous.displayGrossProfit != current.displayGrossProfit ||
        previous.selectedOrderItemUids != current.selectedOrderItemUids || order_.isEmpty())
        syncLines(current);
}

void OrderOpenWidget::syncLayers(const SaleState &state) {
    // The service cases of the lines, a fresh strip per order.
    const std::optional<Order> &order = state.order.data;
    const bool withCases = order && state.deviceInfo.data && state.deviceInfo.data->tenantHasServiceExtension() &&
                           std::any_of(order->items.cbegin(), order->items.cend(),
                                       [](const OrderItem &i) { return i.hasServiceItems(); });
    const QString casesOf = withCases ? order->orderUid : QString();
    if (casesOf != serviceCasesShown_) {
        serviceCasesShown_ = casesOf;
        if (serviceCases_) serviceCases_->deleteLater();
        serviceCases_ = nullptr;
        if (withCases && ServiceCaseServices::current()) {
            serviceCases_ = ServiceCaseServices::current()->createServiceOrderSaleCasesWidget(
                serviceCasesHost_, casesOf, Qt::Horizontal, nullptr);
            if (serviceCases_) serviceCasesHost_->layout()->addWidget(serviceCases_);
        }
    }
    serviceCasesHost_->setVisible(serviceCases_ != nullptr);

    // While lines are selected their actions cover the customer and the notes.
    if (state.isAnyOrderItemSelected() && !selectedActions_ && sale_) {
        QPointer<QWidget> screen(this);
        selectedActions_ = new SelectedOrderItemsActions(*sale_, nullptr, [screen]() -> QCoro::Task<> {
            if (screen) co_await onAddCustomer(screen);
        });
        selectedActions_->setAutoFillBackground(true);
        QPalette pal = selectedActions_->palette();
        pal.setColor(QPalette::Window, currentColorTheme().white);
        selectedActions_->setPalette(pal);
        layers_->addWidget(selectedActions_);
        layers_->setCurrentWidget(selectedActions_);
    } else if (!state.isAnyOrderItemSelected() && selectedActions_) {
        layers_->setCurrentWidget(lower_);
        layers_->removeWidget(selectedActions_);
        selectedActions_->hide();
        selectedActions_->deleteLater();
        selectedActions_ = nullptr;
    }

    const QString interStore = order && order->interStorePurchaseOrder
                                   ? order->interStorePurchaseOrder->purchaseNumber + u'\n' +
                                         order->interStorePurchaseOrder->storeName
                                   : QString();
    if (interStore != interStoreShown_) {
        interStoreShown_ = interStore;
        if (interStore_) interStore_->deleteLater();
        interStore_ = nullptr;
        if (!interStore.isEmpty()) {
            interStore_ = new GlobalInterStoreConnectionInfoWidget(GlobalInterStoreConnectionInfoShownOnENUM::purchaseOrder,
                                                                   order->interStorePurchaseOrder->purchaseNumber,
                                                                   order->interStorePurchaseOrder->storeName);
            interStoreHost_->layout()->addWidget(interStore_);
        }
    }
    interStoreHost_->setVisible(interStore_ != nullptr);
}

void OrderOpenWidget::syncNotes(const SaleState &state) {
    const std::optional<Order> &order = state.order.data;
    QPointer<QWidget> screen(this);
    OrderOpenCustomerArgs customer{
        .hasCustomer = state.selectedCustomer.has_value(),
        .hasGuestCustomer = state.hasGuestCustomer(),
        .orderAddress = order ? order->customerAddress : OrderAddress{},
        .selectedCustomerContact = state.selectedCustomerContact,
        .customerType = state.customerType(),
        .onAddGuestCustomer = runWith(screen, [](QWidget *from) { return onAddGuestCustomer(from); }),
        .onAddCustomer = runWith(screen, [](QWidget *from) { return onAddCustomer(from); }),
        .onEditOrderCustomer = runWith(screen, [](QWidget *from) { return onOpenOrderCustomerDialog(from); }),
        .onRemoveCustomer = runWith(screen, [](QWidget *from) { return onRemoveCustomer(from); }),
    };
    if (!customerShown_ || !(*customerShown_ == customer)) {
        customerShown_ = customer;
        if (customer_) {
            customer_->hide();
            customer_->deleteLater();
        }
        customer_ = new OrderOpenCustomerWidget(std::move(customer));
        lowerLayout_->insertWidget(0, customer_);
    }

    // The notes: the customer's own, the sale's additional ones, the order's visible and internal.
    const AppLocalizations &t = AppLocalizations::current();
    const QString customerNote = state.selectedCustomer ? state.selectedCustomer->internalNote : QString();
    QStringList additional;
    if (state.additionalNotes.data)
        for (const OrderAdditionalNote &n : *state.additionalNotes.data) additional << n.note;
    const QString visible = order ? order->note : QString();
    const QString internal = order ? order->internalNote : QString();
    const QStringList shown = QStringList{customerNote, additional.join(QChar(0x1F)), visible, internal};
    if (shown == notesShown_) return;
    notesShown_ = shown;
    emptyLayout(notesLayout_);
    if (!customerNote.isEmpty())
        notesLayout_->addWidget(
            new GlobalEditableNoteWidget({.note = customerNote, .isInternal = true, .title = t.customerNote()}));
    for (const QString &note : std::as_const(additional))
        if (!note.isEmpty()) notesLayout_->addWidget(new GlobalEditableNoteWidget({.note = note}));
    if (!visible.isEmpty())
        notesLayout_->addWidget(new GlobalEditableNoteWidget(
            {.note = visible,
             .onEdit = runWith(screen, [](QWidget *from) { return onOpenOrderNoteDialog(from, int(OrderNoteIndex::open)); }),
             .title = t.visible()}));
    if (!internal.isEmpty())
        notesLayout_->addWidget(new GlobalEditableNoteWidget(
            {.note = internal,
             .isInternal = true,
             .onEdit = runWith(screen, [](QWidget *from) { return onOpenOrderNoteDialog(from, int(OrderNoteIndex::internal)); }),
             .title = t.internalNeuter()}));
}

void OrderOpenWidget::syncLines(const SaleState &state) {
    // Components ride inside their package's line; note lines are not listed.
    QList<OrderLine> lines;
    for (OrderLine &line : state.getOrderLines(true))
        if (line.type != OrderLineType::note) lines << std::move(line);

    QHash<QString, Row> kept;
    QList<QPointer<SaleOrderLineWidget>> order;
    for (int i = 0; i < lines.size(); ++i) {
        const OrderLine &line = lines[i];
        RowKey key{.line = line,
                   .children = line.children,
                   .draggable = line.isReordable(),
                   .index = i,
                   .selected = state.isOrderLineSelected(line),
                   .grossProfit = state.displayGrossProfit,
                   .insurance = state.getInsuredOrderItem(line.orderItem).has_value(),
                   .settlement = state.getNewestOrderLineReceiptSettlement(line)};
        const QString id = line.uniqueId();
        auto found = rows_.find(id);
        if (found != rows_.end() && found->widget && found->key == key) {
            kept.insert(id, *found);
            rows_.erase(found);
        } else {
            auto *widget = new SaleOrderLineWidget(state, line, key.draggable, i);
            QPointer<OrderOpenWidget> self(this);
            widget->setDragHandler([self](SaleOrderLineWidget *row, QEvent *event) {
                if (self) self->onDrag(row, event);
            });
            kept.insert(id, Row{widget, std::move(key)});
        }
        order << kept.value(id).widget;
    }
    // Rows no longer wanted go once the current event is done (one may be the pressed one).
    for (const Row &gone : std::as_const(rows_))
        if (gone.widget) {
            gone.widget->hide();
            gone.widget->deleteLater();
        }
    rows_ = std::move(kept);
    order_ = std::move(order);
    while (linesLayout_->count() > 1) delete linesLayout_->takeAt(0);
    for (int i = 0; i < order_.size(); ++i) linesLayout_->insertWidget(i, order_[i]);
    for (const auto &w : std::as_const(order_)) w->show();
}

int OrderOpenWidget::gapAt(int y) const {
    int gap = 0;
    for (const auto &w : order_)
        if (w && w->geometry().center().y() < y) ++gap;
    return gap;
}

void OrderOpenWidget::onDrag(SaleOrderLineWidget *line, QEvent *event) {
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = linesContent_->mapFromGlobal(mouse->globalPosition().toPoint());
    const auto placeIndicator = [this](int gap) {
        int y = SaleOrderLineWidget::topGap / 2;
        if (gap > 0 && gap <= order_.size() && order_[gap - 1]) y = order_[gap - 1]->geometry().bottom() + 1;
        if (gap < order_.size() && order_[gap]) y = order_[gap]->y() + SaleOrderLineWidget::topGap / 2;
        dropIndicator_->setGeometry(0, y - 1, linesContent_->width(), 2);
        dropIndicator_->raise();
        dropIndicator_->show();
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton) return;
        dragIndex_ = line->index();
        line->setGraphicsEffect(new QGraphicsOpacityEffect(line));
        static_cast<QGraphicsOpacityEffect *>(line->graphicsEffect())->setOpacity(0.6);
        placeIndicator(gapAt(at.y()));
        return;
    case QEvent::MouseMove:
        if (dragIndex_) placeIndicator(gapAt(at.y()));
        return;
    case QEvent::MouseButtonRelease: {
        if (!dragIndex_ || mouse->button() != Qt::LeftButton) return;
        const int from = *dragIndex_;
        dragIndex_.reset();
        dropIndicator_->hide();
        line->setGraphicsEffect(nullptr);
        const int gap = gapAt(at.y());
        // Dropped where it was: nothing to write.
        if (gap == from || gap == from + 1 || from < 0 || from >= order_.size() || !sale_) return;
        QList<OrderItem> items;
        for (const auto &w : std::as_const(order_))
            if (w) items << w->line().orderItem;
        const qint64 sortOrder =
            SortOrderCalculator::calculate(gap, items, [](const OrderItem &item) { return item.sortOrder; });
        startUnawaited(sale_->onOrderItemSortOrderChanged(items[from], sortOrder), this);
        return;
    }
    default:
        return;
    }
}

} // namespace palvik
