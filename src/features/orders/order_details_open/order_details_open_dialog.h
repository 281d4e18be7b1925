// OrderDetailsOpenDialog: one existing order, read-only in the order sections, with the action
// column (open in the sale, hand out, return or exchange, copies, messages, labels); its header,
// its left column, its action column and the rule that decides the column's buttons.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/order/order.h"
#include "features/deliveries/dialog_overlay_hold.h"
#include "features/orders/order_details_open/order_details_open_cubit.h"
#include "features/orders/order_services.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace palvik {

class DeviceManager;
class GlobalHoldShortcut;
class Repositories;
struct DeviceInfo;
struct OrderDelivery;
struct OrderDeliveryWithDetails;
struct ReceiptResponse;

// The rows of the action column, top to bottom (the two headings among them).
enum class OrderDetailsAction {
    open,
    handOut,
    returnOrExchange,
    printOrDownload,
    sendHeading,
    sms,
    giftcard,
    messageHistory,
    printHeading,
    pickupLabel,
    exchangeNote
};

struct OrderDetailsActionsInput {
    Order order;
    bool viewMode = false;
    // The order is the one open in this device's sale.
    bool isSaleOpenOrder = false;
    bool tenantHasSmsExtension = false;
    bool showGiftcardButton = false;
    bool hasPickupLabelPrinter = false;
    bool hasExchangeNotePrinter = false;
};

struct OrderDetailsActionRow {
    OrderDetailsAction action;
    bool shown = false;
    bool disabled = false;
    bool firstFocus = false;
    bool operator==(const OrderDetailsActionRow &) const = default;
};

// Every row with whether it shows, is disabled and takes the first focus; at most one row takes
// the first focus (none when that one would be disabled).
QList<OrderDetailsActionRow> orderDetailsActionRows(const OrderDetailsActionsInput &input);

// The type, the copyable number, the state chip, another store's name and the service cases.
class OrderDialogHeaderWidget final : public QWidget {
    Q_OBJECT
public:
    // serviceCases: the strip of the order's service cases, or nullptr; the header takes it.
    OrderDialogHeaderWidget(const Order &order, const QString &deviceStoreUid, QWidget *serviceCases,
                            QWidget *parent = nullptr);
    void setOrder(const Order &order);

    QWidget *numberButton() const { return number_; }
    // Null when the order is of the device's store.
    QWidget *storeChip() const { return storeChip_; }
    QWidget *serviceCases() const { return serviceCases_; }
    QStringList texts() const;

private:
    void build(const Order &order);

    QString deviceStoreUid_;
    QWidget *row_ = nullptr;
    QWidget *number_ = nullptr;
    QWidget *storeChip_ = nullptr;
    QPointer<QWidget> serviceCases_;
    std::optional<Order> shown_;
};

class OrderDetailsOpenDialog final : public GlobalDialog {
    Q_OBJECT
public:
    OrderDetailsOpenDialog(Order order, OrderDetailsOpenOptions options, Repositories &repositories,
                           DeviceManager &device, QWidget *parent = nullptr);
    ~OrderDetailsOpenDialog() override;

    // True when the order at closing differs from the one passed in, false when not, none when
    // the dialog was removed otherwise (opening the order in the sale closes every dialog).
    // Throws AppException without an application scope above from.
    static QCoro::Task<std::optional<bool>> open(QWidget *from, Order order, OrderDetailsOpenOptions options = {});
    static QString routeName();

    OrderDetailsOpenCubit &cubit() const { return *cubit_; }
    OrderDialogHeaderWidget *orderHeader() const { return header_; }
    // Null until the order is read.
    QWidget *leftColumn() const { return left_; }
    QWidget *actionsColumn() const { return actions_; }
    // The button of an action row; null when not shown.
    QWidget *actionButton(OrderDetailsAction action) const { return buttons_.value(int(action)); }
    QList<OrderDetailsActionRow> actionRows() const;
    bool editingAllowed() const;

    // The actions; each checks after every wait that the dialog is still shown.
    QCoro::Task<> onOpenInSale();
    QCoro::Task<> onHandOut();
    QCoro::Task<> onOpenOrderCreditDialog();
    QCoro::Task<> onPrintOrDownload(bool giftcard);
    QCoro::Task<> onSendSms();
    QCoro::Task<> onMessageHistory();
    QCoro::Task<> onPickupLabel(QString printerUid);
    QCoro::Task<> onExchangeNote(QString printerUid);
    QCoro::Task<> onOpenReceipt(ReceiptResponse receipt);
    QCoro::Task<> onOpenDelivery(OrderDeliveryWithDetails delivery);
    QCoro::Task<> onEditAgreedDate(OrderDelivery delivery);
    QCoro::Task<> onOpenOrderNoteDialog(int tabIndex);
    QCoro::Task<> onOpenLinkedOrder(Order order);

private:
    void onState(const OrderDetailsOpenState &previous, const OrderDetailsOpenState &state);
    void react(const OrderDetailsOpenState &previous, const OrderDetailsOpenState &state);
    void rebuildBody(const OrderDetailsOpenState &state);
    void rebuildLeft(const OrderDetailsOpenState &state);
    void rebuildActions();
    QWidget *buildLeftContent(const OrderDetailsOpenState &state);
    void focusFirstInLeftColumn();
    void focusFirstAction();
    // The close request: the overlay goes, then the answer.
    void closeWithResult();
    bool stillShown() const;
    const DeviceInfo &deviceInfo() const;
    std::optional<Order> loadedOrder() const;

    Order initialOrder_;
    OrderDetailsOpenOptions options_;
    Repositories &repositories_;
    DeviceManager &device_;
    OrderDetailsOpenCubit *cubit_;
    OrderDialogHeaderWidget *header_;
    DialogOverlayHold overlay_;
    GlobalHoldShortcut *grossProfitHold_ = nullptr;
    bool closing_ = false;
    QVBoxLayout *column_ = nullptr;
    QPointer<QWidget> content_;
    QPointer<QWidget> left_;
    QPointer<QScrollArea> leftScroll_;
    QPointer<QWidget> actions_;
    QVBoxLayout *actionsLayout_ = nullptr;
    QHash<int, QPointer<QWidget>> buttons_;
    std::optional<std::pair<int, QString>> bodyLook_;
    std::optional<OrderDetailsOpenState> leftLook_;
    std::optional<QList<OrderDetailsActionRow>> actionsLook_;
    bool firstFocusDone_ = false;
};

} // namespace palvik
