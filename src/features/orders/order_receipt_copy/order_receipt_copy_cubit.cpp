// The receipt copy state holder.
#include "features/orders/order_receipt_copy/order_receipt_copy_cubit.h"

#include "app/device_manager.h"
#include "core/files/download_file.h"
#include "core/network_exceptions.h"
#include "core/write_outcome.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "data/models/customer/customer_create.h"
#include "data/models/device/device_info.h"
#include "data/models/receipt/receipt_create_request.h"
#include "data/repository/customer_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/receipt_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QWidget>

namespace palvik {

namespace {

bool isBlank(const std::optional<QString> &text) { return !text || text->trimmed().isEmpty(); }

QString normalisedEmail(const std::optional<QString> &email) { return email.value_or(QString()).trimmed().toLower(); }

bool hasInvoiceOrTwoInvoiceSettlement(const Order &order) {
    for (const Settlement &s : order.settlements)
        if (s.settlementCode == SettlementCodeENUM::invoice || s.settlementCode == SettlementCodeENUM::twoInvoice)
            return true;
    return false;
}

// The backend's extension when it is a plain one (1 to 8 ASCII letters or digits), else "pdf":
// the save names the file by what follows the last dot, whatever that is.
QString plainExtensionOr(const QString &backendName, const QString &fallback) {
    const qsizetype dot = backendName.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : backendName.mid(dot + 1);
    if (extension.isEmpty() || extension.size() > 8) return fallback;
    for (const QChar c : extension)
        if (c.unicode() > 127 || !(c.isLetterOrNumber())) return fallback;
    return extension;
}

// A write without a re-readable result (a print, an e-mail): when its answer was lost the user is
// told that it may have gone, so that a retry is a choice made knowingly.
AsyncState<> failedOrComplete(const std::exception_ptr &failure, QString (AppLocalizations::*unknownText)() const) {
    if (!failure) return AsyncState<>::complete();
    if (isWriteOutcomeUnknown(failure)) return AsyncState<>::failed((AppLocalizations::current().*unknownText)());
    return AsyncState<>::failed(exceptionMessage(failure));
}

QString documentName(const Order &order) { return AppLocalizations::current().downloadFileNameOrderPdf(order.orderNumber); }

} // namespace

bool isBlankReceiptUid(const std::optional<QString> &receiptUid) { return isBlank(receiptUid); }

OrderReceiptCopyState OrderReceiptCopyState::next() const {
    OrderReceiptCopyState s = *this;
    s.sendState = {};
    s.printState = {};
    s.downloadPdfState = {};
    s.printAsPdfState = {};
    s.updateCustomerState = {};
    return s;
}

bool OrderReceiptCopyState::scopedToReceipt() const { return !isBlank(receiptUid); }

bool OrderReceiptCopyState::isInvoiceDocument() const { return order.hasInvoiceSettlement() && !scopedToReceipt(); }

bool OrderReceiptCopyState::showPrintReceiptButton() const {
    if (!deviceHasReceiptPrinter) return false;
    return scopedToReceipt() || (order.isSettled() && !hasInvoiceOrTwoInvoiceSettlement(order));
}

bool OrderReceiptCopyState::showSendGiftcardButton() const { return order.hasDeliveredTeskalGiftcard(); }

bool OrderReceiptCopyState::showPrintGiftcardButton() const {
    return deviceHasGiftcardBarcodePrinter && showSendGiftcardButton();
}

bool OrderReceiptCopyState::shouldPromptUpdateCustomerEmail() const {
    return order.hasCustomer() && normalisedEmail(email) != normalisedEmail(customerEmail);
}

OrderReceiptCopyCubit::OrderReceiptCopyCubit(CustomerRepository &customerRepository, Order order,
                                             OrderRepository &orderRepository, ReceiptRepository &receiptRepository,
                                             std::optional<QString> receiptUid, std::optional<QString> customerEmail,
                                             DeviceManager &device, QObject *parent)
    : Cubit<OrderReceiptCopyState>(OrderReceiptCopyState{}, parent), customerRepository_(customerRepository),
      orderRepository_(orderRepository), receiptRepository_(receiptRepository), device_(device),
      receiptUid_(receiptUid) {
    OrderReceiptCopyState initial;
    initial.order = std::move(order);
    initial.email = customerEmail.value_or(QString());
    initial.customerEmail = std::move(customerEmail);
    initial.receiptUid = std::move(receiptUid);
    const DeviceInfo &info = device_.deviceInfo();
    initial.deviceHasReceiptPrinter = info.hasReceiptPrinter();
    initial.deviceHasGiftcardBarcodePrinter = info.hasGiftcardBarcodePrinter();
    emit(std::move(initial));
}

QString OrderReceiptCopyCubit::tenantUid() const { return device_.deviceInfo().tenantInfo.tenantUid; }
QString OrderReceiptCopyCubit::deviceStoreUid() const { return device_.deviceInfo().storeUid(); }

QCoro::Task<> OrderReceiptCopyCubit::onPrintOrder(OrderPrintTypeENUM type, QString printerUid) {
    QPointer self(this);
    {
        OrderReceiptCopyState s = state().next();
        s.printState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    OrderPrintRequest request;
    request.type = type;
    request.printerUid = printerUid;
    const Order order = state().order;
    const QString tenant = tenantUid();
    const bool scoped = !isBlank(receiptUid_);
    const QString receiptUid = receiptUid_.value_or(QString());
    std::exception_ptr failure;
    try {
        if (scoped) co_await receiptRepository_.printReceipt(request, receiptUid, order.storeUid, tenant);
        else co_await orderRepository_.printOrder(request, order.orderUid, order.storeUid, tenant);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    OrderReceiptCopyState s = state().next();
    s.printState = failedOrComplete(failure, &AppLocalizations::receiptCopyPrintOutcomeUnknown);
    emit(std::move(s));
}

QCoro::Task<QByteArray> OrderReceiptCopyCubit::fetchPdf(bool wholeOrder) {
    const Order order = state().order;
    const QString tenant = tenantUid();
    if (wholeOrder) {
        const QString store = deviceStoreUid();
        const Base64EncodedFile file = co_await orderRepository_.downloadOrderPdf(order.orderUid, store, tenant);
        co_return QByteArray::fromBase64(file.content.toLatin1());
    }
    const QString receiptUid = receiptUid_.value_or(QString());
    co_return co_await receiptRepository_.getReceiptPdf(receiptUid, order.storeUid, tenant);
}

QCoro::Task<> OrderReceiptCopyCubit::onPrintOrderAsPdf(QWidget *from, bool ignoreReceiptScope) {
    QPointer self(this);
    QPointer<QWidget> parent(from);
    {
        OrderReceiptCopyState s = state().next();
        s.printAsPdfState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    const QString name = documentName(state().order);
    const bool wholeOrder = isBlank(receiptUid_) || ignoreReceiptScope;
    std::exception_ptr failure;
    bool printed = false;
    try {
        QByteArray bytes = co_await fetchPdf(wholeOrder);
        if (self) printed = co_await PdfPrintService::current().printPdf(parent, std::move(bytes), name);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    OrderReceiptCopyState s = state().next();
    if (failure) s.printAsPdfState = AsyncState<>::failed(errorText(failure));
    else if (printed) s.printAsPdfState = AsyncState<>::complete();
    emit(std::move(s));
}

QCoro::Task<> OrderReceiptCopyCubit::onDownloadOrderAsPdf(QWidget *from) {
    QPointer self(this);
    QPointer<QWidget> parent(from);
    {
        OrderReceiptCopyState s = state().next();
        s.downloadPdfState = AsyncState<QString>::inProgress();
        emit(std::move(s));
    }
    const Order order = state().order;
    const QString name = documentName(order);
    const QString tenant = tenantUid();
    const bool scoped = !isBlank(receiptUid_);
    const QString receiptUid = receiptUid_.value_or(QString());
    std::exception_ptr failure;
    std::optional<QString> path;
    try {
        if (scoped) {
            QByteArray bytes = co_await receiptRepository_.getReceiptPdf(receiptUid, order.storeUid, tenant);
            const QString mimeType = QStringLiteral("application/pdf");
            const QString fileName = name + QStringLiteral(".pdf");
            if (self) path = co_await downloadBytes(parent, std::move(bytes), mimeType, fileName);
        } else {
            const QString store = deviceStoreUid();
            Base64EncodedFile file = co_await orderRepository_.downloadOrderPdf(order.orderUid, store, tenant);
            file.fileName = QStringLiteral("order.") + plainExtensionOr(file.fileName, QStringLiteral("pdf"));
            if (self) path = co_await downloadFile(parent, std::move(file), name);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    OrderReceiptCopyState s = state().next();
    if (failure) s.downloadPdfState = AsyncState<QString>::failed(errorText(failure));
    else if (path) s.downloadPdfState = AsyncState<QString>::complete(name);
    emit(std::move(s));
}

QCoro::Task<> OrderReceiptCopyCubit::onSendReceipt(OrderEmailTypeENUM type, std::optional<bool> updateCustomerAfterSend) {
    QPointer self(this);
    {
        OrderReceiptCopyState s = state().next();
        s.sendState = AsyncState<>::inProgress();
        if (updateCustomerAfterSend) s.updateCustomerAfterSend = *updateCustomerAfterSend;
        emit(std::move(s));
    }
    const Order order = state().order;
    const QString email = state().email;
    const QString tenant = tenantUid();
    const QString store = deviceStoreUid();
    const bool toReceipt = type == OrderEmailTypeENUM::receipt && !isBlank(receiptUid_);
    const QString receiptUid = receiptUid_.value_or(QString());
    std::exception_ptr failure;
    try {
        if (toReceipt) co_await receiptRepository_.sendReceiptByEmail(email, receiptUid, store, tenant);
        else co_await orderRepository_.sendOrderReceipt(email, order.orderUid, type, store, tenant);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    OrderReceiptCopyState s = state().next();
    s.sendState = failedOrComplete(failure, &AppLocalizations::receiptCopySendOutcomeUnknown);
    emit(std::move(s));
}

void OrderReceiptCopyCubit::onEmailChanged(const QString &text) {
    OrderReceiptCopyState s = state().next();
    s.email = text;
    emit(std::move(s));
}

QCoro::Task<> OrderReceiptCopyCubit::onUpdateCustomerEmail() {
    QPointer self(this);
    const QString customerUid = state().order.customerUid;
    const QString email = state().email.trimmed();
    if (customerUid.isEmpty() || email.isEmpty()) co_return;
    const AsyncState<> sent = state().sendState;
    {
        OrderReceiptCopyState s = state().next();
        s.updateCustomerAfterSend = false;
        s.updateCustomerState = AsyncData<Customer>::inProgress();
        s.sendState = sent;
        emit(std::move(s));
    }
    const QString tenant = tenantUid();
    std::optional<Customer> updated;
    std::exception_ptr failure;
    CustomerEmailUpdate update;
    update.email = email;
    try {
        updated = co_await customerRepository_.updateCustomer(std::move(update), customerUid, tenant);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure && isWriteOutcomeUnknown(failure)) {
        // The change may have been made: the customer as stored tells, and nothing goes again.
        try {
            Customer stored = co_await customerRepository_.getCustomer(customerUid, tenant);
            if (stored.email.trimmed().compare(email, Qt::CaseInsensitive) == 0) updated = std::move(stored);
        } catch (...) {
        }
        if (!self) co_return;
    }
    OrderReceiptCopyState s = state().next();
    s.updateCustomerState = updated ? AsyncData<Customer>::complete(*updated)
                                    : AsyncData<Customer>::failed(exceptionMessage(failure));
    s.sendState = sent;
    emit(std::move(s));
}

} // namespace palvik
