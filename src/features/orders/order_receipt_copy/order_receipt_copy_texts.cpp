// The receipt copy's shared texts.
#include "features/orders/order_receipt_copy/order_receipt_copy_texts.h"

#include "core/app_exception.h"
#include "data/models/enums/client_enum.h"
#include "l10n/app_localizations.h"

namespace palvik {

std::optional<QString> initialCustomerEmailFromOrderAndType(const Order &order, OrderEmailTypeENUM type) {
    if (type == OrderEmailTypeENUM::receipt && order.hasInvoiceSettlement() && !order.invoiceAddress.email.trimmed().isEmpty())
        return order.invoiceAddress.email;
    if (order.customerAddress.email.trimmed().isEmpty()) return std::nullopt;
    return order.customerAddress.email;
}

QString sendReceiptDialogTitle(const Order &order, OrderEmailTypeENUM type, bool scopedToReceipt) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (type) {
    case OrderEmailTypeENUM::receipt:
        return !order.hasInvoiceSettlement() || scopedToReceipt ? t.sendReceipt() : t.sendInvoice();
    case OrderEmailTypeENUM::giftcard:
        return t.sendGiftcard();
    default:
        break;
    }
    throw AppException(QStringLiteral("UnimplementedError"),
                       QStringLiteral("Unimplemented order email type: ") + enumName(type));
}

QString printDialogTitle(const Order &order, OrderPrintTypeENUM type, bool scopedToReceipt) {
    const AppLocalizations &t = AppLocalizations::current();
    if (type == OrderPrintTypeENUM::receipt)
        return order.hasInvoiceSettlement() && !scopedToReceipt ? t.printInvoice() : t.printReceiptTitle();
    return t.printGiftcardTitle();
}

} // namespace palvik
