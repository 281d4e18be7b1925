// ReceiptDetailsDialog: one receipt of an order: its header (voucher number, state, order), the
// receipt's information, customer, note, totals, lines, payments with the invoice actions, and
// follow-up tasks on the left, the copy actions on the right. Closing hands back whether anything
// changed, so that the order details read the order again.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "features/deliveries/dialog_overlay_hold.h"
#include "features/orders/order_services.h"
#include "features/orders/receipt_details/receipt_details_cubit.h"
#include "features/orders/receipt_details/receipt_details_dialog_args.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace palvik {

class DeviceManager;
class EhfInvoiceSection;
class GlobalButtonBody;
class GlobalHoldShortcut;
class Repositories;

// The header row: "Receipt", the voucher number (copied when pressed), the state chip and the
// order number.
class ReceiptDetailsHeaderWidget : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptDetailsHeaderWidget(const ReceiptResponse &receipt, QWidget *parent = nullptr);
    void setReceipt(const ReceiptResponse &receipt);
    // The texts of the row, left to right.
    QStringList texts() const;
    QWidget *voucherButton() const { return voucher_; }

private:
    void build(const ReceiptResponse &receipt);
    std::optional<ReceiptResponse> shown_;
    QWidget *row_ = nullptr;
    QWidget *voucher_ = nullptr;
};

class ReceiptDetailsDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "ReceiptDetailsDialog";

    ReceiptDetailsDialog(ReceiptDetailsDialogArgs args, Repositories &repositories, DeviceManager &device,
                         QWidget *parent = nullptr);
    ~ReceiptDetailsDialog() override;

    // Completes with wasUpdated when the dialog closes; none when the route went otherwise.
    static QCoro::Task<std::optional<ReceiptDetailsDialogResult>> open(QWidget *from, ReceiptDetailsDialogArgs args);

    ReceiptDetailsCubit &cubit() const { return *cubit_; }
    ReceiptDetailsHeaderWidget *header() const { return header_; }
    QWidget *leftColumn() const { return left_; }
    GlobalButtonBody *printButton() const { return print_; }
    GlobalButtonBody *giftcardButton() const { return giftcard_; }

    // Hides the overlay first, then closes with the state's wasUpdated.
    void closeWithResult();

private:
    void onState(const ReceiptDetailsState &previous, const ReceiptDetailsState &current);
    void rebuildLeft(const ReceiptDetailsState &state);
    QWidget *buildLeftContent(const ReceiptDetailsState &state);
    QWidget *buildActions();
    QWidget *invoiceActionsFor(const ReceiptDetailsState &state, const Settlement &settlement);
    QCoro::Task<> onPayInvoice(Settlement settlement);
    QCoro::Task<> onRegisterPayment(Settlement settlement);
    QCoro::Task<> onShowPayments(Settlement settlement);
    QCoro::Task<> onOpenLinkedOrder(Order order);
    QCoro::Task<> openReceiptCopyDialog(OrderEmailTypeENUM type);
    bool stillShown() const;

    ReceiptDetailsDialogArgs args_;
    ReceiptDetailsHeaderWidget *header_ = nullptr;
    ReceiptDetailsCubit *cubit_ = nullptr;
    GlobalHoldShortcut *grossProfitHold_ = nullptr;
    QScrollArea *leftScroll_ = nullptr;
    QWidget *left_ = nullptr;
    GlobalButtonBody *print_ = nullptr;
    GlobalButtonBody *giftcard_ = nullptr;
    // The EHF status survives the left column's rebuilds, so that its switches fade in.
    QPointer<EhfInvoiceSection> ehfSection_;
    // What the left column was built from, without the one-shot outcomes.
    std::optional<ReceiptDetailsState> leftLook_;
    DialogOverlayHold overlay_;
    bool closing_ = false;
};

} // namespace palvik
