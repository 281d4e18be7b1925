// OrderReceiptsDialog: every receipt of an order, found in any store of the tenant, with who
// settled it, its lines and its payments; each can be printed again, and a failed one shows its
// tasks (OrderReceiptTasksDialog) to have them retried.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/list/global_list_item_action.h"
#include "features/deliveries/dialog_overlay_hold.h"
#include "features/orders/order_services.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace palvik {

class DeviceManager;
class GlobalListItem;
class OrderReceiptsCubit;
struct OrderReceiptsState;
struct ReceiptResponse;

class OrderReceiptsDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "OrderReceiptsDialog";
    static constexpr int dialogWidth = 1000;
    static constexpr int maxBodyHeight = 560;

    // Takes the state holder, which lives as long as the dialog.
    // device: whose printers count.
    OrderReceiptsDialog(OrderReceiptsCubit *cubit, DeviceManager &device, QWidget *parent = nullptr);
    ~OrderReceiptsDialog() override;

    // A result once a failed receipt's retried tasks left it complete; none when closed otherwise.
    static QCoro::Task<std::optional<OrderReceiptsDialogResult>> open(QWidget *from, Order order);

    // Print, and "Show errors" for a failed receipt; without a receipt print does nothing.
    std::vector<GlobalListItemAction> getActions(const std::optional<ReceiptResponse> &receipt);

    OrderReceiptsCubit &cubit() const { return *cubit_; }
    // The receipts' rows as shown, top first; empty while loading or failed.
    const QList<GlobalListItem *> &rows() const { return rows_; }
    QWidget *content() const { return content_; }

private:
    void onState(const OrderReceiptsState &previous, const OrderReceiptsState &current);
    void showReceipts(const OrderReceiptsState &state);
    QCoro::Task<> printReceipt(ReceiptResponse receipt);
    QCoro::Task<> showErrors(ReceiptResponse receipt);
    bool stillShown() const;

    OrderReceiptsCubit *cubit_;
    DeviceManager &device_;
    QWidget *content_ = nullptr;
    QList<GlobalListItem *> rows_;
    DialogOverlayHold overlay_;
};

} // namespace palvik
