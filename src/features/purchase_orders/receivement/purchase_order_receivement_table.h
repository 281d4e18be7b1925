// The table of the receivement dialog: the header with select-all and the two sortable columns,
// the rows of the visible lines, and the cells that edit a line (quantity, note, reservations).
// PurchaseOrderReceivementReservations: which customer reservations a receivement may use.
#pragma once

#include "core/app_paging.h"
#include "core/debouncer.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_action_item.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonBody;
class GlobalItemsActionDialogFocusManager;
class GlobalListHeaderWidget;
class GlobalListItemNumberFieldWidget;
class PurchaseOrderReceivementCubit;
struct PurchaseOrderReceivementState;

namespace PurchaseOrderReceivementReservations {
// The line's reservations still waiting on the purchase order line, and the confirmed ones whose
// order line is among selectedOrderItemUids (default: those the line holds), in their order.
QList<OrderItemReservation> usable(const PurchaseOrderReceivementActionItem &line,
                                   std::optional<QSet<QString>> selectedOrderItemUids = std::nullopt);
// Hundredths.
qint64 quantity(const QList<OrderItemReservation> &reservations);
// The distinct order numbers, sorted: "A", "A, B", "A, B +3".
QString orderNumbersText(const QList<OrderItemReservation> &reservations);
} // namespace PurchaseOrderReceivementReservations

namespace PurchaseOrderReceivementTableColumnConfig {
ListColumnConfig quantity();
ListColumnConfig received();
ListColumnConfig sku();
ListColumnConfig name();
ListColumnConfig note();
ListColumnConfig reservations();
ListColumnConfig serialnumber();
// Receive mode with a line that needs serial numbers on receipt.
bool showsSerialnumbers(const PurchaseOrderReceivementState &state);
} // namespace PurchaseOrderReceivementTableColumnConfig

class PurchaseOrderReceivementTableHeaderWidget final : public QWidget {
    Q_OBJECT
public:
    PurchaseOrderReceivementTableHeaderWidget(PurchaseOrderReceivementCubit *cubit,
                                              GlobalItemsActionDialogFocusManager *focus, QWidget *rows,
                                              QWidget *parent = nullptr);
    GlobalListHeaderWidget *header() const { return header_; }

private:
    GlobalListHeaderWidget *header_;
};

// The quantity of one line: applied at once, or after 500 ms of quiet while the typed whole
// units have fewer digits than what is left to receive and a dialog may follow.
class PurchaseOrderReceivementQuantityInputCell final : public QWidget {
    Q_OBJECT
public:
    static constexpr int waitMs = 500;
    PurchaseOrderReceivementQuantityInputCell(PurchaseOrderReceivementCubit *cubit,
                                              const PurchaseOrderReceivementActionItem &line,
                                              GlobalItemsActionDialogFocusManager *focus, QWidget *parent = nullptr);
    GlobalListItemNumberFieldWidget *field() const { return field_; }

private:
    void onChangeQuantity(qint64 value);
    QCoro::Task<> onQuantityChanged(qint64 value);

    PurchaseOrderReceivementCubit *cubit_;
    QString uid_;
    GlobalListItemNumberFieldWidget *field_;
    CustomDebouncer debouncer_{waitMs};
};

// The reservations the line serves, and the choice of them.
class PurchaseOrderReceivementReservationCell final : public QWidget {
    Q_OBJECT
public:
    PurchaseOrderReceivementReservationCell(PurchaseOrderReceivementCubit *cubit,
                                            const PurchaseOrderReceivementActionItem &line, ReceivementModeENUM mode,
                                            QWidget *parent = nullptr);
    // The chips button or the select button; none when the cell is empty.
    GlobalButtonBody *button() const { return button_; }

private:
    QCoro::Task<> choose();

    PurchaseOrderReceivementCubit *cubit_;
    PurchaseOrderReceivementActionItem line_;
    GlobalButtonBody *button_ = nullptr;
};

// The visible lines in state order. A row is made again when its line changes; all rows and
// what they remember are made anew when the row count or the sort changes.
class PurchaseOrderReceivementTableRowsWidget final : public QWidget {
    Q_OBJECT
public:
    PurchaseOrderReceivementTableRowsWidget(PurchaseOrderReceivementCubit *cubit,
                                            GlobalItemsActionDialogFocusManager *focus, QWidget *parent = nullptr);
    QWidget *row(const QString &uid) const { return rows_.value(uid); }

private:
    void build();
    // A lone waiting reservation is taken once when a confirm line gets a quantity.
    void chooseReservationAutomatically(const PurchaseOrderReceivementActionItem &before,
                                        const PurchaseOrderReceivementActionItem &line, ReceivementModeENUM mode);

    PurchaseOrderReceivementCubit *cubit_;
    QPointer<GlobalItemsActionDialogFocusManager> focus_;
    QString key_;
    QHash<QString, QPointer<QWidget>> rows_;
    QHash<QString, std::shared_ptr<const PurchaseOrderReceivementActionItem>> made_;
    // Lines whose reservation was chosen automatically since they got a quantity.
    QSet<QString> autoChosen_;
};

class PurchaseOrderReceivementInputTableRowWidget final : public QWidget {
    Q_OBJECT
public:
    PurchaseOrderReceivementInputTableRowWidget(PurchaseOrderReceivementCubit *cubit,
                                                GlobalItemsActionDialogFocusManager *focus,
                                                const PurchaseOrderReceivementActionItem &line, ReceivementModeENUM mode,
                                                bool showSerialnumbers, QWidget *parent = nullptr);
};

} // namespace palvik
