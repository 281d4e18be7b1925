// The receivement table: header, rows and the editing cells.
#include "features/purchase_orders/receivement/purchase_order_receivement_table.h"

#include "core/api_number_helpers.h"
#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"
#include "core/service_type_icons.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/items_action/global_items_action_dialog_action_item_widget.h"
#include "core/ui/items_action/global_items_action_dialog_focus_manager.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/global_list_item_number_field_widget.h"
#include "core/ui/list/global_list_item_text_dialog_field_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/orders/order_deliver/order_deliver_cubit.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_cubit.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_reservation_dialog.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace palvik {

using Line = PurchaseOrderReceivementActionItem;
using Update = PurchaseOrderItemReceivementUpdate;
using State = PurchaseOrderReceivementState;
using SortColumn = PurchaseOrderReceivementSortColumnENUM;

namespace PurchaseOrderReceivementReservations {

QList<OrderItemReservation> usable(const Line &line, std::optional<QSet<QString>> selectedOrderItemUids) {
    QSet<QString> selected;
    if (selectedOrderItemUids) {
        selected = *selectedOrderItemUids;
    } else {
        for (const OrderItemReservation &r : line.inputDetails.selectedReservations) selected.insert(r.orderItemUid);
    }
    QList<OrderItemReservation> out;
    for (const OrderItemReservation &r : line.item.reservations) {
        const bool waiting = r.reservationType == SalesReservationTypeENUM::purchaseorder;
        const bool held = r.reservationType == SalesReservationTypeENUM::purchaseOrderConfirmed &&
                          selected.contains(r.orderItemUid);
        if (waiting || held) out << r;
    }
    return out;
}

qint64 quantity(const QList<OrderItemReservation> &reservations) {
    qint64 total = 0;
    for (const OrderItemReservation &r : reservations) total += r.quantity;
    return total;
}

QString orderNumbersText(const QList<OrderItemReservation> &reservations) {
    QStringList numbers;
    for (const OrderItemReservation &r : reservations)
        if (!numbers.contains(r.orderNumber)) numbers << r.orderNumber;
    std::sort(numbers.begin(), numbers.end());
    if (numbers.size() <= 2) return numbers.join(QStringLiteral(", "));
    return numbers.mid(0, 2).join(QStringLiteral(", ")) + QStringLiteral(" +") + QString::number(numbers.size() - 2);
}

} // namespace PurchaseOrderReceivementReservations

namespace PurchaseOrderReceivementTableColumnConfig {
ListColumnConfig quantity() { return columnWidth(70).centered(); }
ListColumnConfig received() { return columnWidth(70).centered(); }
ListColumnConfig sku() { return columnFlex(2).centeredLeft(); }
ListColumnConfig name() { return columnFlex(4).centeredLeft(); }
ListColumnConfig note() { return columnFlex(3).centeredLeft(); }
ListColumnConfig reservations() { return columnFlex(3).centered(); }
ListColumnConfig serialnumber() { return columnFlex(3).centeredLeft(); }

bool showsSerialnumbers(const State &state) {
    if (state.mode != ReceivementModeENUM::receive) return false;
    return std::any_of(state.allItems.cbegin(), state.allItems.cend(),
                       [](const Line &l) { return l.requiresAdditionalInformation(); });
}
} // namespace PurchaseOrderReceivementTableColumnConfig

namespace {

namespace C = PurchaseOrderReceivementTableColumnConfig;
namespace R = PurchaseOrderReceivementReservations;

constexpr QRgb receivedGreen = 0xFF089F3F;
constexpr QRgb requiredOrange = 0xFFF08C00;
constexpr char32_t arrowUpward = 0xE5D8;
constexpr char32_t arrowDownward = 0xE5DB;
constexpr char32_t subItemArrow = 0xE5DA;

bool isWithin(const QWidget *area, const QWidget *w) { return area && w && (w == area || area->isAncestorOf(w)); }

QString pieces(qint64 hundredths) { return formatDisplayNumber(parseNumberFromApi(hundredths)); }

QWidget *cell(const ListColumnConfig &config, QWidget *child) { return GlobalListItemBodyColumnWidget::of(config, child); }

QWidget *receivedMark() {
    QLabel *mark = iconLabel(Icons::checkCircle, 24, QColor::fromRgba(receivedGreen));
    mark->setObjectName(QStringLiteral("receivedMark"));
    return mark;
}

QWidget *headerText(const QString &text) { return plainLabel(text, currentTextTheme().bodySmall.withWeight(600)); }

// A column title that sorts by its column when clicked.
class SortableHeader final : public QWidget {
public:
    SortableHeader(const QString &title, std::optional<SortDirectionENUM> direction, std::function<void()> onTap)
        : onTap_(std::move(onTap)) {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        row->addWidget(headerText(title));
        if (direction) {
            QLabel *arrow = iconLabel(*direction == SortDirectionENUM::asc ? arrowDownward : arrowUpward, 20,
                                      currentColorTheme().mainText);
            arrow->setObjectName(QStringLiteral("sortArrow"));
            row->addWidget(arrow);
        }
        row->addStretch(1);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

GlobalTouchListItemBodyColumnsWidget *headerColumns(PurchaseOrderReceivementCubit *cubit, const State &state) {
    const AppLocalizations &t = AppLocalizations::current();
    const auto sortable = [&](const QString &title, SortColumn column) -> QWidget * {
        std::optional<SortDirectionENUM> direction;
        if (state.sortBy == column) direction = state.sortDirection;
        auto *h = new SortableHeader(title, direction, [cubit, column] { cubit->onSortToggled(column); });
        h->setObjectName(column == SortColumn::productSku ? QStringLiteral("sortBySku") : QStringLiteral("sortByName"));
        return h;
    };
    QList<QWidget *> columns{cell(C::quantity(), headerText(t.quantity())),
                             cell(C::received(), headerText(t.purchaseOrderStatusReceivedLabel())),
                             cell(C::sku(), sortable(t.sku(), SortColumn::productSku)),
                             cell(C::name(), sortable(t.name(), SortColumn::productName)),
                             cell(C::note(), headerText(t.note())),
                             cell(C::reservations(), headerText(t.reservations()))};
    if (C::showsSerialnumbers(state)) columns << cell(C::serialnumber(), headerText(t.serialnumber()));
    return new GlobalTouchListItemBodyColumnsWidget(columns);
}

QWidget *descriptionCell(const Line &line) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (line.isPackageComponent()) {
        QLabel *arrow = iconLabel(subItemArrow, 20, currentColorTheme().secondaryText);
        arrow->setObjectName(QStringLiteral("packageComponentArrow"));
        row->addWidget(arrow);
    }
    auto *name = new GlobalElidedLabel(line.item.productName, 2);
    applyTextStyle(name, currentTextTheme().bodyMedium);
    row->addWidget(name, 1);
    if (line.isPackageParent()) {
        auto *chip = new GlobalChipWidget({.backgroundColor = currentColorTheme().accentTeal,
                                           .foregroundColor = QColor(Qt::white),
                                           .child = GlobalChipWidget::textChild(t.packageProduct()),
                                           .dense = true});
        chip->setObjectName(QStringLiteral("packageProduct"));
        row->addWidget(chip);
    }
    return w;
}

QWidget *serialnumberCell(const Line &line) {
    if (line.isPackageParent()) return new QWidget;
    if (line.requiresAdditionalInformation() && line.inputDetails.serialNumbers.isEmpty()) {
        auto *chip = new GlobalChipWidget({.backgroundColor = QColor::fromRgba(requiredOrange),
                                           .foregroundColor = QColor(Qt::white),
                                           .child = GlobalChipWidget::textChild(AppLocalizations::current().required()),
                                           .dense = true});
        chip->setObjectName(QStringLiteral("serialRequired"));
        auto *w = new QWidget;
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(chip);
        row->addStretch(1);
        return w;
    }
    auto *label = new GlobalElidedLabel(line.inputDetails.serialNumbers.join(QStringLiteral(", ")), 2);
    applyTextStyle(label, currentTextTheme().bodyMedium);
    label->setObjectName(QStringLiteral("serialnumbers"));
    return label;
}

QWidget *noteCell(PurchaseOrderReceivementCubit *cubit, const Line &line) {
    auto *note = new GlobalListItemTextDialogFieldWidget(
        {.text = line.inputDetails.note, .onChanged = [cubit, uid = line.itemUid()](const QString &text) {
             const std::optional<Line> now = cubit->state().getItem(uid);
             if (!now) return;
             cubit->onItemChanged(uid, Update{now->inputDetails.quantity, std::nullopt, text, std::nullopt});
         }});
    note->setObjectName(QStringLiteral("note"));
    return note;
}

} // namespace

PurchaseOrderReceivementTableHeaderWidget::PurchaseOrderReceivementTableHeaderWidget(
    PurchaseOrderReceivementCubit *cubit, GlobalItemsActionDialogFocusManager *focus, QWidget *rows, QWidget *parent)
    : QWidget(parent) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    const auto makeHeader = [cubit](const State &state) {
        return new GlobalListHeaderWidget({.showSelectAll = true,
                                           .columns = headerColumns(cubit, state),
                                           .onSelectAllToggle = [cubit] { cubit->onItemSelectionToggledAll(); },
                                           .allSelected = state.isAllSelected()});
    };
    header_ = makeHeader(cubit->state());
    col->addWidget(header_);
    QPointer<GlobalItemsActionDialogFocusManager> f(focus);
    QPointer<QWidget> rowsRef(rows);
    cubit->listen(this, [this, f, rowsRef, makeHeader, col](const State &previous, const State &state) {
        if (previous.sortBy != state.sortBy || previous.sortDirection != state.sortDirection) {
            col->removeWidget(header_);
            header_->hide();
            header_->deleteLater();
            header_ = makeHeader(state);
            col->addWidget(header_);
        } else {
            header_->setAllSelected(state.isAllSelected());
        }
        if (previous.isAllSelected() == state.isAllSelected() || !f) return;
        if (state.isAllFullySelected()) {
            f->selectedActionInitialFocusNode()->requestFocusDelayed(20);
        } else if (!state.isAllSelected() && !isWithin(rowsRef, QApplication::focusWidget())) {
            f->focusFirstItem();
        }
    });
}

PurchaseOrderReceivementQuantityInputCell::PurchaseOrderReceivementQuantityInputCell(
    PurchaseOrderReceivementCubit *cubit, const Line &line, GlobalItemsActionDialogFocusManager *focus, QWidget *parent)
    : QWidget(parent), cubit_(cubit), uid_(line.itemUid()) {
    QPointer<GlobalItemsActionDialogFocusManager> f(focus);
    GlobalListItemNumberFieldArgs args;
    args.value = line.inputDetails.quantity;
    args.allowDecimal = true;
    args.focusNode = focus ? focus->getItemFocusNode(uid_) : nullptr;
    args.onEnter = [f, this] {
        if (f) f->onFocusNext(this);
    };
    args.onChanged = [this](qint64 q) { onChangeQuantity(q); };
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    field_ = new GlobalListItemNumberFieldWidget(std::move(args));
    field_->setObjectName(QStringLiteral("quantity"));
    col->addWidget(field_);
    setFixedHeight(48);
}

void PurchaseOrderReceivementQuantityInputCell::onChangeQuantity(qint64 value) {
    const std::optional<Line> line = cubit_->state().getItem(uid_);
    if (!line) return;
    const qint64 reserved = R::quantity(line->inputDetails.selectedReservations);
    const bool dialogMayFollow = line->requiresAdditionalInformation() || value < reserved;
    const bool stillTyping = value != 0 && OrderDeliverActionItem::wholeUnitDigitCount(value) <
                                               OrderDeliverActionItem::wholeUnitDigitCount(line->quantityUnfinished());
    QPointer<PurchaseOrderReceivementQuantityInputCell> self(this);
    const auto apply = [self, value] {
        if (self) self->onQuantityChanged(value);
    };
    if (dialogMayFollow && stillTyping) {
        debouncer_.run(apply);
        return;
    }
    debouncer_.cancel();
    apply();
}

QCoro::Task<> PurchaseOrderReceivementQuantityInputCell::onQuantityChanged(qint64 value) {
    QPointer<PurchaseOrderReceivementQuantityInputCell> self(this);
    PurchaseOrderReceivementCubit *cubit = cubit_;
    const QString uid = uid_;
    const std::optional<Line> line = cubit->state().getItem(uid);
    if (!line) co_return;
    const qint64 reserved = R::quantity(line->inputDetails.selectedReservations);
    if (value >= reserved) {
        // Updates are named first: g++ 12 destroys an aggregate built inside a co_await expression twice.
        const Update update{value, std::nullopt, std::nullopt, std::nullopt};
        co_await cubit->onItemChanged(uid, update);
        co_return;
    }
    const QList<OrderItemReservation> usable = R::usable(*line);
    const QMap<QString, Order> orders = co_await cubit->fetchOrdersForReservations(usable);
    if (!self) co_return;
    const std::optional<PurchaseOrderReceivementReservationDialogResult> result =
        co_await PurchaseOrderReceivementReservationDialog::open(this, usable, line->inputDetails.selectedReservations,
                                                                 value, orders, line->item.productName);
    if (!self) co_return;
    const std::optional<Line> now = cubit->state().getItem(uid);
    if (!now) co_return;
    const QList<OrderItemReservation> chosen =
        result ? result->selectedReservations : now->inputDetails.selectedReservations;
    if (value < R::quantity(chosen)) {
        field_->setValue(now->inputDetails.quantity);
        co_return;
    }
    const Update update{value, std::nullopt, std::nullopt, chosen};
    co_await cubit->onItemChanged(uid, update);
}

PurchaseOrderReceivementReservationCell::PurchaseOrderReceivementReservationCell(PurchaseOrderReceivementCubit *cubit,
                                                                                 const Line &line,
                                                                                 ReceivementModeENUM mode,
                                                                                 QWidget *parent)
    : QWidget(parent), cubit_(cubit), line_(line) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    const QList<OrderItemReservation> &selected = line.inputDetails.selectedReservations;
    QSet<QString> selectedUids;
    for (const OrderItemReservation &r : selected) selectedUids.insert(r.orderItemUid);
    if (R::usable(line, selectedUids).isEmpty()) return;
    const auto open = [this] { choose(); };
    if (!selected.isEmpty()) {
        button_ = new GlobalButtonText({.label = R::orderNumbersText(selected), .onPressed = open});
    } else if (mode == ReceivementModeENUM::confirm) {
        button_ = new GlobalButtonPrimary({.label = AppLocalizations::current().selectOrderLines(),
                                           .onPressed = open,
                                           .expandWidth = true,
                                           .disabled = line.inputDetails.quantity == 0});
    }
    if (button_) {
        button_->setObjectName(QStringLiteral("reservationChoice"));
        col->addWidget(button_);
    }
}

QCoro::Task<> PurchaseOrderReceivementReservationCell::choose() {
    QPointer<PurchaseOrderReceivementReservationCell> self(this);
    PurchaseOrderReceivementCubit *cubit = cubit_;
    const Line line = line_;
    const QList<OrderItemReservation> usable = R::usable(line);
    const QMap<QString, Order> orders = co_await cubit->fetchOrdersForReservations(usable);
    if (!self) co_return;
    const std::optional<PurchaseOrderReceivementReservationDialogResult> result =
        co_await PurchaseOrderReceivementReservationDialog::open(this, usable, line.inputDetails.selectedReservations,
                                                                 line.inputDetails.quantity, orders,
                                                                 line.item.productName);
    if (!self || !result) co_return;
    const Update update{line.inputDetails.quantity, std::nullopt, line.inputDetails.note, result->selectedReservations};
    co_await cubit->onItemChanged(line.itemUid(), update);
}

PurchaseOrderReceivementInputTableRowWidget::PurchaseOrderReceivementInputTableRowWidget(
    PurchaseOrderReceivementCubit *cubit, GlobalItemsActionDialogFocusManager *focus, const Line &line,
    ReceivementModeENUM mode, bool showSerialnumbers, QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    const QString uid = line.itemUid();
    const bool parentLine = line.isPackageParent();

    QWidget *quantity = nullptr;
    if (parentLine) {
        quantity = new QWidget;
    } else if (line.isFinished()) {
        quantity = receivedMark();
    } else {
        quantity = new PurchaseOrderReceivementQuantityInputCell(cubit, line, focus);
    }
    auto *quantityBox = new QWidget;
    auto *quantityColumn = new QVBoxLayout(quantityBox);
    quantityColumn->setContentsMargins(0, 0, 0, 0);
    quantityColumn->addWidget(quantity, 0, Qt::AlignCenter);
    quantityBox->setFixedHeight(48);

    QWidget *received = nullptr;
    if (parentLine) {
        received = line.isFinished() ? receivedMark() : new QWidget;
    } else {
        received = plainLabel(pieces(line.item.quantityReceived) + u' ' + t.outOf().toLower() + u' ' +
                                  pieces(line.item.quantityOrdered),
                              text.bodyMedium);
        received->setObjectName(QStringLiteral("receivedOf"));
    }
    auto *sku = new GlobalElidedLabel(line.item.productSku, 2);
    applyTextStyle(sku, text.bodyMedium);
    QList<QWidget *> cells{cell(C::quantity(), quantityBox), cell(C::received(), received), cell(C::sku(), sku),
                           cell(C::name(), descriptionCell(line)),
                           cell(C::note(), parentLine ? new QWidget : noteCell(cubit, line)),
                           cell(C::reservations(),
                                parentLine ? new QWidget : new PurchaseOrderReceivementReservationCell(cubit, line, mode))};
    if (showSerialnumbers) cells << cell(C::serialnumber(), serialnumberCell(line));
    auto *columns = new GlobalTouchListItemBodyColumnsWidget(cells);

    QPointer<GlobalItemsActionDialogFocusManager> f(focus);
    auto shared = std::make_shared<Line>(line);
    QPointer<QWidget> self(this);
    const auto press = [cubit, f, self, uid, selected = line.isSelected()] {
        if (!selected && f && self) f->onFocusNext(self);
        cubit->onItemSelectionToggled(uid);
    };
    auto *row = new GlobalItemsActionDialogActionItemWidget(
        {.isSelected = line.isSelected(),
         .isAllowed = line.isAllowed(),
         .isFinished = line.isFinished(),
         .useAlternativeBackground = line.isPackageComponent(),
         .onFocused =
             [f, shared] {
                 if (f && !shared->isFinished()) f->onItemFocused(shared);
             },
         .onFocusNext =
             [f, self] {
                 if (f && self) f->onFocusNext(self);
             },
         .onToggle = [cubit, uid] { cubit->onItemSelectionToggled(uid); },
         .onTap = line.isAllowed() ? std::function<void()>(press) : std::function<void()>(),
         .child = columns});
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(row);
    KeyRouter &keys = KeyRouter::instance();
    keys.bind(this, {Qt::Key_Up}, [] {
        if (QWidget *from = QApplication::focusWidget()) moveFocusInDirection(from, FocusDirection::up);
        return KeyResult::handled;
    });
    keys.bindAction(this, {Qt::Key_Down}, [f, self] {
        if (f && self) f->onFocusNext(self);
    });
}

PurchaseOrderReceivementTableRowsWidget::PurchaseOrderReceivementTableRowsWidget(PurchaseOrderReceivementCubit *cubit,
                                                                                 GlobalItemsActionDialogFocusManager *focus,
                                                                                 QWidget *parent)
    : QWidget(parent), cubit_(cubit), focus_(focus) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addStretch(1);
    build();
    cubit_->listen(this, [this](const State &previous, const State &state) {
        if (previous.allItems != state.allItems || previous.hideFinishedItems != state.hideFinishedItems ||
            previous.sortBy != state.sortBy || previous.sortDirection != state.sortDirection)
            build();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (focus_ && isWithin(this, old) && !isWithin(this, now)) focus_->onNoneFocused();
    });
}

void PurchaseOrderReceivementTableRowsWidget::build() {
    const State state = cubit_->state();
    const std::vector<Line> visible = state.visibleItems();
    const QString key = QString::number(visible.size()) + u'-' + QString::number(int(state.sortBy)) + u'-' +
                        QString::number(int(state.sortDirection));
    // A new count or order: every row and what it remembers starts over.
    if (key != key_) {
        made_.clear();
        autoChosen_.clear();
        key_ = key;
    }
    QWidget *focused = QApplication::focusWidget();
    QString focusedUid;
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it)
        if (isWithin(it.value(), focused)) focusedUid = it.key();
    const bool serials = C::showsSerialnumbers(state);
    auto *col = static_cast<QVBoxLayout *>(layout());
    QHash<QString, QPointer<QWidget>> kept;
    QHash<QString, std::shared_ptr<const Line>> made;
    QList<std::pair<Line, Line>> changed;
    int index = 0;
    bool refocus = false;
    for (const Line &line : visible) {
        const QString uid = line.itemUid();
        QWidget *row = rows_.value(uid);
        const auto before = made_.value(uid);
        if (!row || !before || !(*before == line)) {
            if (row) {
                if (uid == focusedUid) refocus = true;
                col->removeWidget(row);
                row->hide();
                row->deleteLater();
            }
            row = new PurchaseOrderReceivementInputTableRowWidget(cubit_, focus_, line, state.mode, serials);
            row->setObjectName(uid);
            if (before) changed << std::pair{*before, line};
        }
        col->removeWidget(row);
        col->insertWidget(index++, row);
        row->show();
        kept.insert(uid, row);
        made.insert(uid, std::make_shared<const Line>(line));
    }
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it) {
        if (kept.contains(it.key()) || !it.value()) continue;
        col->removeWidget(it.value());
        it.value()->hide();
        it.value()->deleteLater();
    }
    rows_ = std::move(kept);
    made_ = std::move(made);
    if (refocus && focus_)
        if (FocusNode *node = focus_->getItemFocusNode(focusedUid)) node->requestFocus();
    for (const auto &[before, line] : changed) chooseReservationAutomatically(before, line, state.mode);
}

void PurchaseOrderReceivementTableRowsWidget::chooseReservationAutomatically(const Line &before, const Line &line,
                                                                             ReceivementModeENUM mode) {
    const QString uid = line.itemUid();
    if (line.inputDetails.quantity == 0) {
        autoChosen_.remove(uid);
        return;
    }
    if (autoChosen_.contains(uid) || mode != ReceivementModeENUM::confirm || before.inputDetails.quantity != 0 ||
        !line.inputDetails.selectedReservations.isEmpty())
        return;
    const QList<OrderItemReservation> usable = R::usable(line);
    if (usable.size() != 1 || line.inputDetails.quantity < usable.front().quantity) return;
    autoChosen_.insert(uid);
    QPointer<PurchaseOrderReceivementTableRowsWidget> self(this);
    const OrderItemReservation only = usable.front();
    QTimer::singleShot(0, this, [self, uid, only] {
        if (!self || !self->rows_.value(uid)) return;
        const std::optional<Line> now = self->cubit_->state().getItem(uid);
        if (!now || now->inputDetails.quantity == 0) return;
        self->cubit_->onItemChanged(uid, Update{now->inputDetails.quantity, std::nullopt, now->inputDetails.note,
                                                QList<OrderItemReservation>{only}});
    });
}

} // namespace palvik
