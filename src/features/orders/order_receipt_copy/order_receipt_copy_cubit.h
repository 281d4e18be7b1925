// OrderReceiptCopyCubit with OrderReceiptCopyState: every copy of one sold order's documents
// (printing the receipt or gift card on a device printer, the A4 PDF printed or saved, the
// receipt, invoice or gift cards by e-mail, and the address written back to the customer),
// for the whole order or limited to one receipt.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/customer/customer.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/order/order.h"

#include <QString>
#include <optional>

class QWidget;

namespace palvik {

class CustomerRepository;
class DeviceManager;
class OrderRepository;
class ReceiptRepository;

struct OrderReceiptCopyState {
    Order order;
    QString email;
    std::optional<QString> customerEmail;
    std::optional<QString> receiptUid;
    bool updateCustomerAfterSend = false;
    // Read from the device when the copy starts.
    bool deviceHasReceiptPrinter = false;
    bool deviceHasGiftcardBarcodePrinter = false;
    AsyncState<> sendState;
    AsyncState<> printState;
    // The file name without extension.
    AsyncState<QString> downloadPdfState;
    AsyncState<> printAsPdfState;
    AsyncData<Customer> updateCustomerState;

    // The same with every action state back at idle: each change starts from here, so every
    // outcome is seen once.
    OrderReceiptCopyState next() const;

    bool scopedToReceipt() const;
    bool isInvoiceDocument() const;
    bool showPrintReceiptButton() const;
    bool showSendGiftcardButton() const;
    bool showPrintGiftcardButton() const;
    bool shouldPromptUpdateCustomerEmail() const;

    bool operator==(const OrderReceiptCopyState &) const = default;
};

// A receipt uid that is absent, empty or only white space limits nothing.
bool isBlankReceiptUid(const std::optional<QString> &receiptUid);

class OrderReceiptCopyCubit final : public Cubit<OrderReceiptCopyState> {
    Q_OBJECT
public:
    // Sends nothing until an operation is called. The device gives the tenant, the store and
    // the printers.
    OrderReceiptCopyCubit(CustomerRepository &customerRepository, Order order, OrderRepository &orderRepository,
                          ReceiptRepository &receiptRepository, std::optional<QString> receiptUid,
                          std::optional<QString> customerEmail, DeviceManager &device, QObject *parent = nullptr);

    QCoro::Task<> onPrintOrder(OrderPrintTypeENUM type, QString printerUid);
    // from: the screen the print and save dialogs open over.
    QCoro::Task<> onPrintOrderAsPdf(QWidget *from, bool ignoreReceiptScope = false);
    QCoro::Task<> onDownloadOrderAsPdf(QWidget *from);
    // updateCustomerAfterSend: the answer to the update question; none keeps the earlier one.
    QCoro::Task<> onSendReceipt(OrderEmailTypeENUM type, std::optional<bool> updateCustomerAfterSend);
    void onEmailChanged(const QString &text);
    QCoro::Task<> onUpdateCustomerEmail();

private:
    QString tenantUid() const;
    QString deviceStoreUid() const;
    // The order's PDF (Base64) or the receipt's (bytes), as the scope says.
    QCoro::Task<QByteArray> fetchPdf(bool wholeOrder);

    CustomerRepository &customerRepository_;
    OrderRepository &orderRepository_;
    ReceiptRepository &receiptRepository_;
    DeviceManager &device_;
    std::optional<QString> receiptUid_;
};

} // namespace palvik
