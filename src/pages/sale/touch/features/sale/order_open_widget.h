// OrderOpenWidget: the open order in the touch order panel: the header, the service cases of its
// lines, the customer and notes (covered by the selected-lines actions while lines are
// selected), the inter-store note, the reorderable list of lines and the footer.
// OrderOpenHeaderWidget and OrderOpenCustomerWidget are its top parts; OrderNoteIndex names
// the tabs of the order note dialog.
#pragma once

#include "data/models/customer/customer_contact.h"
#include "data/models/order/order_address.h"
#include "data/models/order/order_line.h"
#include "data/models/payment/settlement.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace palvik {

class GlobalScrollShadowWidget;
class OrderOpenFooterWidget;
class SaleCubit;
class SaleOrderLineWidget;
class SelectedOrderItemsActions;
struct SaleState;

enum class OrderNoteIndex { open, internal };

class OrderOpenHeaderWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 32;
    explicit OrderOpenHeaderWidget(SaleCubit &sale, QWidget *parent = nullptr);

    QWidget *offerChip() const { return offerChip_; }
    // "Order" and the number; a click on the number copies it.
    QLabel *titleLabel() const { return title_; }
    QWidget *stateChip() const { return stateChip_; }
    QWidget *vatFreeChip() const { return vatFreeChip_; }
    QWidget *returnChip() const { return returnChip_; }
    QLabel *createdByLabel() const { return createdBy_; }

private:
    void sync(const SaleState &state);

    QPointer<SaleCubit> sale_;
    QWidget *row_ = nullptr;
    QWidget *offerChip_ = nullptr;
    QWidget *offerGap_ = nullptr;
    QWidget *titleHost_ = nullptr;
    QPointer<QLabel> title_;
    QWidget *stateHost_ = nullptr;
    QPointer<QWidget> stateChip_;
    std::optional<int> stateShown_;
    QWidget *vatFreeChip_ = nullptr;
    QWidget *returnChip_ = nullptr;
    QLabel *createdBy_ = nullptr;
    QString titleShown_;
};

struct OrderOpenCustomerArgs {
    bool hasCustomer = false;
    bool hasGuestCustomer = false;
    OrderAddress orderAddress;
    std::optional<CustomerContact> selectedCustomerContact;
    CustomerTypeENUM customerType = CustomerTypeENUM::unknown;
    std::function<void()> onAddGuestCustomer;
    std::function<void()> onAddCustomer;
    std::function<void()> onEditOrderCustomer;
    std::function<void()> onRemoveCustomer;
    bool operator==(const OrderOpenCustomerArgs &other) const {
        return hasCustomer == other.hasCustomer && hasGuestCustomer == other.hasGuestCustomer &&
               orderAddress == other.orderAddress && selectedCustomerContact == other.selectedCustomerContact &&
               customerType == other.customerType;
    }
};

class OrderOpenCustomerWidget : public QWidget {
    Q_OBJECT
public:
    explicit OrderOpenCustomerWidget(OrderOpenCustomerArgs args, QWidget *parent = nullptr);

private:
    // The row of a chosen customer or guest.
    QWidget *addedCustomer();
    OrderOpenCustomerArgs args_;
};

class OrderOpenWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 shadowFadeMs = 250;

    // linesArea: the order lines' scroll area, which the caller keeps for its listener.
    OrderOpenWidget(SaleCubit &sale, QScrollArea *linesArea, QWidget *parent = nullptr);

    OrderOpenHeaderWidget *header() const { return header_; }
    OrderOpenFooterWidget *footer() const { return footer_; }
    QWidget *serviceCases() const { return serviceCases_; }
    // The customer and notes layer, and the selected-lines actions that cover it.
    QWidget *customerAndNotes() const { return lower_; }
    SelectedOrderItemsActions *selectedActions() const;
    QWidget *interStoreNote() const { return interStore_; }
    QScrollArea *linesArea() const { return linesArea_; }
    GlobalScrollShadowWidget *shadows() const { return shadows_; }
    // The shown lines in order.
    QList<SaleOrderLineWidget *> lines() const;

private:
    void onState(const SaleState &previous, const SaleState &current);
    void syncLayers(const SaleState &state);
    void syncNotes(const SaleState &state);
    void syncLines(const SaleState &state);
    void onDrag(SaleOrderLineWidget *line, QEvent *event);
    // The gap before the first line whose middle lies below y (content coordinates).
    int gapAt(int y) const;

    QPointer<SaleCubit> sale_;
    OrderOpenHeaderWidget *header_ = nullptr;
    QWidget *serviceCasesHost_ = nullptr;
    QPointer<QWidget> serviceCases_;
    QString serviceCasesShown_;
    QStackedWidget *layers_ = nullptr;
    QWidget *lower_ = nullptr;
    QVBoxLayout *lowerLayout_ = nullptr;
    QPointer<QWidget> customer_;
    std::optional<OrderOpenCustomerArgs> customerShown_;
    QVBoxLayout *notesLayout_ = nullptr;
    QStringList notesShown_;
    QPointer<SelectedOrderItemsActions> selectedActions_;
    QWidget *interStoreHost_ = nullptr;
    QPointer<QWidget> interStore_;
    QString interStoreShown_;
    QScrollArea *linesArea_ = nullptr;
    GlobalScrollShadowWidget *shadows_ = nullptr;
    QWidget *linesContent_ = nullptr;
    QVBoxLayout *linesLayout_ = nullptr;
    QWidget *dropIndicator_ = nullptr;
    // The rows by line id, with what each was built from.
    struct RowKey {
        OrderLine line;
        std::vector<OrderLine> children;
        bool draggable = false;
        int index = 0;
        bool selected = false;
        bool grossProfit = false;
        bool insurance = false;
        std::optional<Settlement> settlement;
        bool operator==(const RowKey &) const = default;
    };
    struct Row {
        QPointer<SaleOrderLineWidget> widget;
        RowKey key;
    };
    QHash<QString, Row> rows_;
    QList<QPointer<SaleOrderLineWidget>> order_;
    std::optional<int> dragIndex_;
    OrderOpenFooterWidget *footer_ = nullptr;
};

} // namespace palvik
