// InternalPurchaseOrderOpenDialog: the dialog of one internal purchase order between two stores:
// header, progress stepper, info row, the search field while the order is new and the lines. It
// owns its state holder, turns the holder's results into banners, the overlay and its closing
// (PurchaseOrderFormCubitListener), and is left through the action dialog
// (InternalPurchaseOrderOpenExitDialog), which also starts every status step.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_stepper_widget.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/widgets/internal_purchase_order_open_items_table_widget.h"
#include "data/models/enums/products_enums.h"
#include "data/models/internal_purchase/internal_purchase_order.h"
#include "data/models/store/store.h"
#include "features/internal_purchase_orders/internal_purchase_order_services.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class InternalPurchaseOrderOpenFormCubit;
struct InternalPurchaseOrderOpenFormState;

struct InternalPurchaseOrderOpenDialogResult {
    // Always true: the opening list reads again.
    bool refresh = true;
    bool operator==(const InternalPurchaseOrderOpenDialogResult &) const = default;
};


class InternalPurchaseOrderOpenExitDialog {
public:
    static constexpr const char *routeName = "InternalPurchaseOrderOpenExitDialog";
    struct Entry {
        InternalPurchaseOrderOpenActionENUM action;
        bool disabled = false;
        bool operator==(const Entry &) const = default;
    };
    // The actions offered for the state (which needs an order), in their order.
    static QList<Entry> entries(const InternalPurchaseOrderOpenFormState &state, bool hasLabelPrinter);
    static QString labelOf(InternalPurchaseOrderOpenActionENUM action);
    // The chosen action, or none when closed without a choice.
    static QCoro::Task<std::optional<InternalPurchaseOrderOpenActionENUM>> open(QWidget *from, QList<Entry> entries);
};

class InternalPurchaseOrderOpenDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "InternalPurchaseOrderOpenDialog";
    enum class View { loading, error, order };

    // Only the order's uid is used; everything shown is read again. A click outside does nothing.
    static QCoro::Task<std::optional<InternalPurchaseOrderOpenDialogResult>>
    open(QWidget *from, Store fromStore, InternalPurchaseOrder order, Store toStore);

    // Takes the holder (closed with the dialog) and starts its read.
    InternalPurchaseOrderOpenDialog(InternalPurchaseOrderOpenFormCubit *cubit, Store fromStore, QString orderUid,
                                    Store toStore, QWidget *parent = nullptr);
    ~InternalPurchaseOrderOpenDialog() override;

    // The dialog at or above w, or nullptr.
    static InternalPurchaseOrderOpenDialog *of(QWidget *w);

    InternalPurchaseOrderOpenFormCubit *cubit() const { return cubit_; }
    View view() const { return view_; }
    QWidget *content() const { return content_; }
    QLabel *headerTitle() const { return title_; }
    GlobalChipWidget *cancelledChip() const { return chip_; }
    GlobalStepperWidget *stepper() const { return stepper_; }
    QWidget *infoRow() const { return infoRow_; }
    QLabel *noteLabel() const { return note_; }
    QLineEdit *searchField() const { return search_; }
    InternalPurchaseOrderOpenItemsTableWidget *itemsTable() const { return table_; }

    // Pops with result true.
    void closeWithResult();
    // The focus to the first line, now or after msDelay on the time source.
    void focusRows(int msDelay = 0);

private:
    struct Key {
        bool failed = false;
        bool loaded = false;
        InternalPurchaseOrderStatusENUM status = InternalPurchaseOrderStatusENUM::unknown;
        bool operator==(const Key &) const = default;
    };
    Key keyOf() const;
    void onState(const InternalPurchaseOrderOpenFormState &previous, const InternalPurchaseOrderOpenFormState &state);
    void rebuild();
    void showView(View view, QWidget *content);
    QWidget *orderView();
    void updateHeader();
    void updateInfo();
    void onCloseRequest();

    InternalPurchaseOrderOpenFormCubit *cubit_;
    QWidget *header_ = nullptr;
    QLabel *title_ = nullptr;
    QPointer<GlobalChipWidget> chip_;
    QWidget *slot_ = nullptr;
    QPointer<QWidget> content_;
    QPointer<GlobalStepperWidget> stepper_;
    QPointer<QWidget> infoRow_;
    QPointer<QLabel> created_;
    QPointer<QLabel> modified_;
    QPointer<QLabel> note_;
    QPointer<QLineEdit> search_;
    QPointer<InternalPurchaseOrderOpenItemsTableWidget> table_;
    View view_ = View::loading;
    std::optional<Key> shownKey_;
    bool rebuildPending_ = false;
    bool focusedOnce_ = false;
    QObject *listener_ = nullptr;
};

// Opens the action dialog over the internal purchase order dialog at or above from and carries
// out the chosen action; does nothing without an order.
QCoro::Task<> openInternalPurchaseOrderOpenExitDialog(QWidget *from);

// Opens the dialog with the stores it is given.
class InternalPurchaseOrderServicesImpl final : public InternalPurchaseOrderServices {
public:
    // Registers the dialog's view by name as well.
    InternalPurchaseOrderServicesImpl();
    QCoro::Task<> openInternalPurchaseOrderDialog(QWidget *from, Store sendingStore, InternalPurchaseOrder order,
                                                  Store receivingStore) override;
};

// "InternalPurchaseOrderOpenDialog" (args "internalPurchaseOrderUid", "sendingStoreUid",
// "receivingStoreUid"); once at start.
void registerInternalPurchaseOrderOpenDialogView();

} // namespace palvik
