// The common body of the purchase order dialog, which the active and the finished bodies fill:
// PurchaseOrderDialogBodyWidget (info row, action row, detailed-amounts hint, the inter-store
// link and the items area, with Ctrl+D and Ctrl+Enter), PurchaseOrderDialogHeaderWidget (the
// frame's header line with the status chip), GeneralPurchaseOrderActionsWidget (the action row's
// general buttons and the primary action) and PurchaseOrderItemsScrollController (the items
// list's scroll position).
#pragma once

#include "core/ui/global_button_body.h"
#include "data/models/enums/products_enums.h"
#include "data/models/purchase_and_receivement/purchase_order.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class FocusNode;
class GlobalChipWidget;
class KitAnimation;
class PurchaseOrderFocusManager;
class PurchaseOrderOpenCubit;
class PurchaseOrderOpenCubitListener;
class GlobalShortcutHintTextWidget;

// The scroll position of the items list. The table attaches its scroll area; a table built
// afresh gets the position back once laid out, so that a rebuild does not move the list.
class PurchaseOrderItemsScrollController final : public QObject {
    Q_OBJECT
public:
    static constexpr int animationMs = 200;
    explicit PurchaseOrderItemsScrollController(QObject *parent = nullptr);
    void attach(QScrollArea *area);
    QScrollArea *area() const { return area_; }
    int offset() const { return offset_; }
    void jumpTo(int offset);
    // Linear over animationMs on the time source (under the kit's animation switch).
    void animateTo(int offset);

private:
    void apply(int offset);

    QPointer<QScrollArea> area_;
    QMetaObject::Connection tracking_;
    KitAnimation *animation_ = nullptr;
    int offset_ = 0;
    int from_ = 0;
    int to_ = 0;
};

// "Purchase order", the number, "|", "Store", the store name; then the status chip. Before a
// purchase order is shown (loading, refused) the title alone.
class PurchaseOrderDialogHeaderWidget final : public QWidget {
    Q_OBJECT
public:
    explicit PurchaseOrderDialogHeaderWidget(PurchaseOrderOpenCubit *cubit, QWidget *parent = nullptr);
    void setShowsPurchaseOrder(bool shows);
    QLabel *textLabel() const { return text_; }
    GlobalChipWidget *chip() const { return chip_; }

private:
    void refresh();

    PurchaseOrderOpenCubit *cubit_;
    QLabel *text_ = nullptr;
    GlobalChipWidget *chip_ = nullptr;
    bool shows_ = false;
    QString shownText_;
    std::optional<PurchaseOrderStatusENUM> shownStatus_;
};

struct GeneralPurchaseOrderActionsArgs {
    std::function<void()> onPrimaryActionPressed;
    // The note button's node (the dialog's main action node when the body has no actions of its own).
    FocusNode *noteFocusNode = nullptr;
    FocusNode *primaryActionFocusNode = nullptr;
};

class GeneralPurchaseOrderActionsWidget final : public QWidget {
    Q_OBJECT
public:
    GeneralPurchaseOrderActionsWidget(PurchaseOrderOpenCubit *cubit, GeneralPurchaseOrderActionsArgs args,
                                      QWidget *parent = nullptr);
    // Null while their rule says no.
    GlobalButtonBody *freightButton() const { return freight_; }
    GlobalButtonBody *reservationsButton() const { return reservations_; }
    GlobalButtonBody *primaryButton() const { return primary_; }
    // The note, delivery confirmation and more buttons.
    QWidget *noteSlot() const { return noteSlot_; }
    QWidget *deliveryConfirmationSlot() const { return confirmationSlot_; }
    QWidget *moreSlot() const { return moreSlot_; }

private:
    struct Shown {
        std::optional<bool> freight; // the freight rule, and the label's choice
        bool freightEmpty = true;
        std::optional<qint64> reservations;
        std::optional<PurchaseOrderPrimaryActionENUM> primary;
        std::optional<bool> confirmation;
    };
    void refresh();
    QCoro::Task<> openReservations();
    QCoro::Task<> openFreightCost();
    void attachNoteNode();

    PurchaseOrderOpenCubit *cubit_;
    GeneralPurchaseOrderActionsArgs args_;
    QWidget *noteSlot_;
    QWidget *freightSlot_;
    QWidget *confirmationSlot_;
    QWidget *reservationsSlot_;
    QWidget *moreSlot_;
    QWidget *primarySlot_;
    QPointer<GlobalButtonBody> freight_;
    QPointer<GlobalButtonBody> reservations_;
    QPointer<GlobalButtonBody> primary_;
    Shown shown_;
};

// Builds the items view: (context, list key, lines, scroll controller, main action node,
// primary action node). A new list key means a table built afresh.
using PurchaseOrderItemsBuilder =
    std::function<QWidget *(QWidget *context, quint64 listKey, const QList<PurchaseOrderItem> &items,
                            PurchaseOrderItemsScrollController *scroll, FocusNode *mainActionNode,
                            FocusNode *primaryActionNode)>;
// The leading action buttons, given the main action node.
using PurchaseOrderActionsBuilder = std::function<QList<QWidget *>(QWidget *context, FocusNode *mainActionNode)>;

struct PurchaseOrderDialogBodyArgs {
    std::function<void()> onClose;
    PurchaseOrderItemsBuilder itemsBuilder;
    std::function<void()> onPrimaryActionPressed;
    PurchaseOrderActionsBuilder actionsBuilder;
};

class PurchaseOrderDialogBodyWidget : public QWidget {
    Q_OBJECT
public:
    // The holder and the focus manager outlive the body.
    PurchaseOrderDialogBodyWidget(PurchaseOrderOpenCubit *cubit, PurchaseOrderFocusManager *focus,
                                  PurchaseOrderDialogBodyArgs args, QWidget *parent = nullptr);
    ~PurchaseOrderDialogBodyWidget() override;

    const std::function<void()> &onClose() const { return args_.onClose; }
    PurchaseOrderItemsScrollController *scrollController() const { return scroll_; }
    FocusNode *primaryActionFocusNode() const { return primaryActionFocusNode_; }
    FocusNode *mainActionFocusNode() const;
    PurchaseOrderOpenCubitListener *listener() const { return listener_; }
    QWidget *actionRow() const { return actionRow_; }
    GeneralPurchaseOrderActionsWidget *generalActions() const { return general_; }
    GlobalShortcutHintTextWidget *detailsHint() const { return hint_; }
    QWidget *itemsScope() const { return itemsScope_; }
    QWidget *itemsView() const { return itemsView_; }
    quint64 listKey() const { return listKey_; }
    // Stops following the holder (the dialog swaps this body out).
    void retire();

private:
    void rebuildItems();
    void onItemsFocused();
    void onSubmitted();
    void refreshHint();
    void refreshInfo();

    PurchaseOrderOpenCubit *cubit_;
    QPointer<PurchaseOrderFocusManager> focus_;
    PurchaseOrderDialogBodyArgs args_;
    PurchaseOrderItemsScrollController *scroll_;
    FocusNode *primaryActionFocusNode_;
    PurchaseOrderOpenCubitListener *listener_ = nullptr;
    QWidget *infoSlot_ = nullptr;
    QWidget *actionRow_ = nullptr;
    GeneralPurchaseOrderActionsWidget *general_ = nullptr;
    QWidget *hintBox_ = nullptr;
    GlobalShortcutHintTextWidget *hint_ = nullptr;
    QWidget *interStoreSlot_ = nullptr;
    QWidget *itemsScope_ = nullptr;
    QPointer<QWidget> itemsView_;
    quint64 listKey_ = 0;
    QList<PurchaseOrderItem> shownItems_;
    std::optional<bool> shownDetails_;
    bool infoShown_ = false;
    bool retired_ = false;
    int listenId_ = 0;
};

} // namespace palvik
