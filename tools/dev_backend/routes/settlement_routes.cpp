// Settlements of an order and their payments; the receipt made once they cover the total, and
// its PDF: one page written with Qt's PDF writer, showing the receipt's lines.
#include "api/gen/order_receipt_task_list_response.h"
#include "api/gen/order_settlement_create_schema.h"
#include "api/gen/payment_create_request.h"
#include "api/gen/order_print_schema.h"
#include "api/gen/payment_list_response.h"
#include "api/gen/receipt_email_schema.h"
#include "api/gen/receipt_create_request_schema.h"
#include "core/time_source.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <QBuffer>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace palvik::devbackend {

namespace {

BackendAnswer noOrder() { return notFound(QStringLiteral("ErrOrderNotFound"), QStringLiteral("No such order")); }
BackendAnswer noSettlement() {
    return notFound(QStringLiteral("ErrSettlementNotFound"), QStringLiteral("No such settlement"));
}
BackendAnswer noReceipt() { return notFound(QStringLiteral("ErrReceiptNotFound"), QStringLiteral("No such receipt")); }

api::SettlementResponseSchema *settlementOf(api::OrderResponseSchema &order, const QString &uid) {
    for (api::SettlementResponseSchema &s : order.settlements)
        if (s.settlementUid == uid) return &s;
    return nullptr;
}

QString money(qint64 hundredths) {
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(std::abs(hundredths) / 100)
        .arg(std::abs(hundredths) % 100, 2, 10, QLatin1Char('0'));
}

QByteArray receiptPdf(const api::ReceiptResponseSchema &receipt) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Receipt ") + receipt.orderNumber);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setResolution(72);
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setPointSize(10);
        painter.setFont(font);
        int y = 30;
        const auto line = [&](const QString &left, const QString &right = {}) {
            painter.drawText(20, y, left);
            if (!right.isEmpty()) painter.drawText(300, y, right);
            y += 16;
        };
        line(receipt.storeName);
        line(QStringLiteral("Receipt ") + receipt.orderNumber);
        y += 8;
        for (const api::OrderItemResponseSchema &item : receipt.items)
            line(QStringLiteral("%1 x %2").arg(QLocale::c().toString(item.quantityOrdered / 100.0, 'g', 6), item.name),
                 money(item.totalPrice));
        y += 8;
        line(QStringLiteral("Total"), money(receipt.grandTotal));
        line(QStringLiteral("VAT"), money(receipt.totals.totalVat));
        for (const api::SettlementResponseSchema &s : receipt.settlements) line(s.settlementName, money(s.amount));
    }
    return bytes;
}

} // namespace

void addSettlementRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();

    backend.serve<api::OrderSettlementCreateSchema>(
        "createOrderSettlement", [&backend, &tenant](const Call &call, const api::OrderSettlementCreateSchema &body) {
            api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
            if (!order) return noOrder();
            if (order->orderState != api::OrderOrderStateENUM::open)
                return BackendAnswer::error(409, QStringLiteral("ErrOrderNotOpen"), QStringLiteral("The order is not open"));
            const auto *method = tenant.paymentMethod(body.storePaymentMethodUid.value_or(QString()));
            if (!method) return notFound(QStringLiteral("ErrPaymentMethodNotFound"), QStringLiteral("No such payment method"));
            tenant.recompute(*order);
            if (body.amount <= 0) return badRequest(QStringLiteral("amount must be above 0"));
            // Only cash may be given beyond what is left; the rest goes back as change.
            if (body.amount > order->settlementTotals.remaining && method->paymentCode != api::PaymentMethodCodeENUM::cash)
                return badRequest(QStringLiteral("amount is more than what is left to pay"));
            const DateTime now = backend.clock().nowUtc();
            api::SettlementResponseSchema s;
            s.settlementUid = tenant.newUid(QStringLiteral("settlement"));
            s.amount = body.amount;
            s.settlementCode = method->settlementCode;
            s.settlementName = method->name;
            s.storePaymentMethodUid = method->storePaymentMethodUid;
            s.receiptText = method->receiptText;
            s.storeUid = tenant.storeUid;
            s.storeName = tenant.storeName;
            s.tenantUserUid = tenant.userUid;
            s.tenantUserDisplayName = tenant.userName;
            s.tillUid = tenant.tillUid;
            s.createdAt = now;
            s.lastModifiedAt = now;
            // The stand-in has no terminal: every method it offers is paid in full at once.
            s.state = api::SettlementStateENUM::complete;
            s.status = api::SettlementStatusENUM::captured;
            s.settledAt = now;
            s.paymentCount = 1;
            s.paymentAmount = body.amount;
            api::PaymentResponseSchema payment;
            payment.paymentUid = tenant.newUid(QStringLiteral("payment"));
            payment.amount = body.amount;
            payment.paidAt = now;
            payment.paymentSettlementUid = s.settlementUid;
            payment.createdAt = now;
            payment.createdBy = tenant.userName;
            tenant.payments[s.settlementUid] = {payment};
            order->settlements << s;
            tenant.completeIfSettled(*order, now);
            return ok(*settlementOf(*order, s.settlementUid));
        });

    backend.serve("getOrderSettlement", [&tenant](const Call &call) {
        api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order) return noOrder();
        const api::SettlementResponseSchema *s = settlementOf(*order, call.param("settlementUid"));
        return s ? ok(*s) : noSettlement();
    });

    backend.serve("deleteOrderSettlement", [&tenant](const Call &call) {
        api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order) return noOrder();
        const QString uid = call.param("settlementUid");
        if (!settlementOf(*order, uid)) return noSettlement();
        if (order->orderState != api::OrderOrderStateENUM::open)
            return BackendAnswer::error(409, QStringLiteral("ErrOrderNotOpen"), QStringLiteral("The order is completed"));
        order->settlements.removeIf([&](const api::SettlementResponseSchema &s) { return s.settlementUid == uid; });
        tenant.payments.remove(uid);
        tenant.recompute(*order);
        return BackendAnswer{204, {}};
    });

    backend.serve<api::PaymentCreateRequest>(
        "addPaymentForSettlement", [&backend, &tenant](const Call &call, const api::PaymentCreateRequest &body) {
            api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
            if (!order) return noOrder();
            api::SettlementResponseSchema *s = settlementOf(*order, call.param("settlementUid"));
            if (!s) return noSettlement();
            if (body.amount <= 0) return badRequest(QStringLiteral("amount must be above 0"));
            const DateTime now = backend.clock().nowUtc();
            api::PaymentResponseSchema payment;
            payment.paymentUid = tenant.newUid(QStringLiteral("payment"));
            payment.amount = body.amount;
            payment.paidAt = body.paidAt.value_or(now);
            payment.externalReference = body.externalReference.value_or(QString());
            payment.paymentSettlementUid = s->settlementUid;
            payment.orderReceiptUid = s->orderReceiptUid;
            payment.createdAt = now;
            payment.createdBy = tenant.userName;
            tenant.payments[s->settlementUid] << payment;
            s->paymentCount += 1;
            s->paymentAmount += body.amount;
            if (s->paymentAmount >= s->amount) s->state = api::SettlementStateENUM::complete;
            tenant.completeIfSettled(*order, now);
            return ok(payment);
        });

    backend.serve("listPaymentsForSettlement", [&tenant](const Call &call) {
        api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order) return noOrder();
        if (!settlementOf(*order, call.param("settlementUid"))) return noSettlement();
        api::PaymentListResponse answer;
        answer.items = tenant.payments.value(call.param("settlementUid"));
        return ok(answer);
    });

    // The receipt of the order whose lines are named: the order's own once it is paid in full,
    // else a new one, not started, over the named lines that no other receipt holds.
    backend.serve<api::ReceiptCreateRequestSchema>(
        "createReceiptOnOrder", [&backend, &tenant](const Call &call, const api::ReceiptCreateRequestSchema &body) {
            const QStringList lines = body.orderItemUids.value_or(QList<QString>());
            for (api::OrderResponseSchema &order : tenant.orders) {
                const bool named = std::any_of(order.items.cbegin(), order.items.cend(),
                                               [&](const api::OrderItemResponseSchema &l) { return lines.contains(l.orderItemUid); });
                if (!named) continue;
                if (const std::optional<QString> uid = tenant.completeIfSettled(order, backend.clock().nowUtc()))
                    return ok(*tenant.receipt(*uid));
                api::ReceiptResponseSchema receipt;
                receipt.orderReceiptUid = tenant.newUid(QStringLiteral("receipt"));
                receipt.orderUid = order.orderUid;
                receipt.orderNumber = order.orderNumber;
                receipt.storeUid = call.param("storeUid");
                receipt.storeName = order.storeName;
                receipt.settleState = api::ReceiptStateENUM::notStarted;
                receipt.orderReceiptState = api::OrderReceiptStateENUM::notStarted;
                receipt.customerUid = order.customerUid;
                receipt.customerContact = order.customerContact;
                receipt.address = order.customerAddress;
                for (api::OrderItemResponseSchema &line : order.items) {
                    if (!lines.contains(line.orderItemUid) || !line.orderReceiptUid.isEmpty()) continue;
                    line.orderReceiptUid = receipt.orderReceiptUid;
                    receipt.items << line;
                    receipt.grandTotal += line.totalPrice;
                }
                if (receipt.items.isEmpty())
                    return BackendAnswer::error(409, QStringLiteral("ErrOrderItemOnReceipt"),
                                                QStringLiteral("The lines are on another receipt"));
                receipt.totals.grandTotal = receipt.grandTotal;
                receipt.settlementTotals.remaining = receipt.grandTotal;
                receipt.settlementTotals.remainingRounded = receipt.grandTotal;
                tenant.receipts << receipt;
                return ok(receipt);
            }
            return badRequest(QStringLiteral("orderItemUids name no order line"));
        });

    // The receipt's settlement leaves the order as well.
    backend.serve("deleteSettlementOnReceipt", [&tenant](const Call &call) {
        api::ReceiptResponseSchema *receipt = tenant.receipt(call.param("receiptUid"));
        if (!receipt) return noReceipt();
        const QString uid = call.param("settlementUid");
        const auto matches = [&](const api::SettlementResponseSchema &s) { return s.settlementUid == uid; };
        api::OrderResponseSchema *order = tenant.order(receipt->orderUid);
        const bool onOrder = order && settlementOf(*order, uid);
        if (!std::any_of(receipt->settlements.begin(), receipt->settlements.end(), matches) && !onOrder)
            return noSettlement();
        receipt->settlements.removeIf(matches);
        if (order) {
            order->settlements.removeIf(matches);
            tenant.recompute(*order);
        }
        tenant.payments.remove(uid);
        return BackendAnswer{204, {}};
    });

    backend.serve("getReceipt", [&tenant](const Call &call) {
        const api::ReceiptResponseSchema *r = tenant.receipt(call.param("receiptUid"));
        return r ? ok(*r) : noReceipt();
    });

    // The stand-in runs no follow-up tasks after a payment: a receipt's list is empty.
    backend.serve("listReceiptTasks", [&tenant](const Call &call) {
        if (!tenant.receipt(call.param("receiptUid"))) return noReceipt();
        return ok(api::OrderReceiptTaskListResponse{});
    });

    backend.serve<api::OrderPrintSchema>("printOrderReceipt", [&tenant](const Call &call, const api::OrderPrintSchema &body) {
        const api::ReceiptResponseSchema *r = tenant.receipt(call.param("receiptUid"));
        if (!r || r->storeUid != call.param("storeUid")) return noReceipt();
        if (!tenant.hasDevicePrinter(body.printerUid.value_or(QString())))
            return badRequest(QStringLiteral("printerUid is not a printer of the device"));
        return BackendAnswer{204, {}};
    });

    backend.serve<api::ReceiptEmailSchema>("sendOrderReceiptByEmail", [&tenant](const Call &call, const api::ReceiptEmailSchema &body) {
        if (!tenant.receipt(call.param("receiptUid"))) return noReceipt();
        if (!body.email.contains(u'@')) return badRequest(QStringLiteral("email is not an e-mail address"));
        return BackendAnswer{204, {}};
    });

    backend.serve("getOrderReceiptPdf", [&tenant](const Call &call) {
        const api::ReceiptResponseSchema *r = tenant.receipt(call.param("receiptUid"));
        if (!r) return noReceipt();
        BackendAnswer answer{200, receiptPdf(*r)};
        answer.contentType = "application/pdf";
        return answer;
    });
}

} // namespace palvik::devbackend
