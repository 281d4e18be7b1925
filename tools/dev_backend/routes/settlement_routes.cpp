// Settlements of an order and their payments; the receipt made once they cover the total, and
// its PDF: one page written with Qt's PDF writer, showing the receipt's lines.
#include "api/gen/currency_list_response.h"
#include "api/gen/order_receipt_task_list_response.h"
#include "api/gen/order_settlement_create_schema.h"
#include "api/gen/payment_create_request.h"
#include "api/gen/order_print_schema.h"
#include "api/gen/order_settlement_update_schema.h"
#include "api/gen/payment_list_response.h"
#include "api/gen/receipt_email_schema.h"
#include "api/gen/receipt_create_request_schema.h"
#include "api/gen/settlement_create_request_schema.h"
#include "api/gen/settlement_refund_create_request_schema.h"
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


const api::AvailableOrderPaymentMethodResponseSchema *methodByCode(const DemoTenant &tenant, const QString &code) {
    for (const auto &m : tenant.paymentMethods)
        if (m.settlementCode == code) return &m;
    return nullptr;
}

BackendAnswer noMethod() {
    return notFound(QStringLiteral("ErrPaymentMethodNotFound"), QStringLiteral("No such payment method"));
}
BackendAnswer notOpen() {
    return BackendAnswer::error(409, QStringLiteral("ErrOrderNotOpen"), QStringLiteral("The order is not open"));
}

void addMessages(api::SettlementResponseSchema &s, const QStringList &messages, const DateTime &now) {
    for (const QString &text : messages)
        s.displayMessages << api::SettlementDisplayMessageSchema{QStringLiteral("DEV"), text, now};
}

// The settlement's one payment, once it is complete. An invoice is paid later, by the payments
// made against it.
void pay(DemoTenant &tenant, api::SettlementResponseSchema &s, const DateTime &now) {
    s.settledAt = now;
    if (s.settlementCode == QLatin1String("INVOICE")) return;
    s.paymentCount = 1;
    s.paymentAmount = s.amount;
    api::PaymentResponseSchema payment;
    payment.paymentUid = tenant.newUid(QStringLiteral("payment"));
    payment.amount = s.amount;
    payment.paidAt = now;
    payment.paymentSettlementUid = s.settlementUid;
    payment.createdAt = now;
    payment.createdBy = tenant.userName;
    tenant.payments[s.settlementUid] = {payment};
}

// A settlement of the method, not yet on any order: complete at once, or running through the
// tenant's script when it has one.
api::SettlementResponseSchema newSettlement(DevBackend &backend,
                                            const api::AvailableOrderPaymentMethodResponseSchema &method,
                                            qint64 amount) {
    DemoTenant &tenant = backend.tenant();
    const DateTime now = backend.clock().nowUtc();
    api::SettlementResponseSchema s;
    s.settlementUid = tenant.newUid(QStringLiteral("settlement"));
    s.amount = amount;
    s.settlementCode = method.settlementCode;
    s.settlementName = method.name;
    s.storePaymentMethodUid = method.storePaymentMethodUid;
    s.receiptText = method.receiptText;
    s.storeUid = tenant.storeUid;
    s.storeName = tenant.storeName;
    s.tenantUserUid = tenant.userUid;
    s.tenantUserDisplayName = tenant.userName;
    s.tillUid = tenant.tillUid;
    s.createdAt = now;
    s.lastModifiedAt = now;
    if (tenant.settlementScript.isEmpty()) {
        s.state = api::SettlementStateENUM::complete;
        s.status = api::SettlementStatusENUM::captured;
        pay(tenant, s, now);
    } else {
        s.state = api::SettlementStateENUM::inProgress;
        s.status = api::SettlementStatusENUM::processing;
        tenant.scriptedSettlements[s.settlementUid] = tenant.settlementScript;
    }
    return s;
}

// The settlement on the order, which is complete once they cover its total.
const api::SettlementResponseSchema &makeSettlement(DevBackend &backend, api::OrderResponseSchema &order,
                                                    const api::AvailableOrderPaymentMethodResponseSchema &method,
                                                    qint64 amount) {
    const api::SettlementResponseSchema s = newSettlement(backend, method, amount);
    order.settlements << s;
    backend.tenant().completeIfSettled(order, backend.clock().nowUtc());
    return *settlementOf(order, s.settlementUid);
}

// A pre-payment taken (amount above 0) or paid back (below 0) by the method: its settlement and
// the pre-payment counterpart of the opposite amount, which follows the settlement's state.
const api::SettlementResponseSchema &makePrePayment(DevBackend &backend, api::OrderResponseSchema &order,
                                                    const api::AvailableOrderPaymentMethodResponseSchema &method,
                                                    qint64 amount) {
    DemoTenant &tenant = backend.tenant();
    const api::SettlementResponseSchema s = newSettlement(backend, method, amount);
    api::SettlementResponseSchema counterpart = s;
    counterpart.settlementUid = tenant.newUid(QStringLiteral("settlement"));
    counterpart.amount = -amount;
    counterpart.paymentAmount = -s.paymentAmount;
    counterpart.settlementCode = QStringLiteral("PREPAYMENT");
    counterpart.settlementName = QStringLiteral("Pre-payment");
    counterpart.storePaymentMethodUid.clear();
    order.settlements << s << counterpart;
    tenant.prePaymentCounterparts[s.settlementUid] = counterpart.settlementUid;
    tenant.completeIfSettled(order, backend.clock().nowUtc());
    return *settlementOf(order, s.settlementUid);
}

// A read of a scripted settlement moves it one step on; the step that ends it complete pays it.
void playScript(DevBackend &backend, api::OrderResponseSchema &order, api::SettlementResponseSchema &s) {
    DemoTenant &tenant = backend.tenant();
    auto it = tenant.scriptedSettlements.find(s.settlementUid);
    if (it == tenant.scriptedSettlements.end()) return;
    const DateTime now = backend.clock().nowUtc();
    const DemoSettlementStep step = it->takeFirst();
    if (it->isEmpty()) tenant.scriptedSettlements.erase(it);
    s.state = step.state;
    s.status = step.status;
    s.lastModifiedAt = now;
    addMessages(s, step.messages, now);
    if (s.state == api::SettlementStateENUM::complete) pay(tenant, s, now);
    if (s.state != api::SettlementStateENUM::inProgress) tenant.scriptedSettlements.remove(s.settlementUid);
    const QString counterpartUid = tenant.prePaymentCounterparts.value(s.settlementUid);
    if (api::SettlementResponseSchema *c = counterpartUid.isEmpty() ? nullptr : settlementOf(order, counterpartUid)) {
        c->state = s.state;
        c->status = s.status;
        c->paymentAmount = -s.paymentAmount;
    }
    tenant.completeIfSettled(order, now);
}

// A receipt holds copies of its settlements: a change on the order shows on the receipt too.
void mirrorOnReceipt(DemoTenant &tenant, const api::SettlementResponseSchema &settlement) {
    if (api::ReceiptResponseSchema *r = settlement.orderReceiptUid.isEmpty() ? nullptr : tenant.receipt(settlement.orderReceiptUid))
        for (api::SettlementResponseSchema &copy : r->settlements)
            if (copy.settlementUid == settlement.settlementUid) copy = settlement;
}
} // namespace

void addSettlementRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();

    // The tenant's currencies for foreign cash, on one page.
    backend.serve("listCurrencies", [&tenant](const Call &) {
        api::CurrencyListResponse list;
        list.items = tenant.currencies;
        list.paging = pagingOf(tenant.currencies.size());
        return ok(list);
    });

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
            const api::SettlementResponseSchema s = makeSettlement(backend, *order, *method, body.amount);
            return ok(*settlementOf(*order, s.settlementUid));
        });

    // A read is a poll: a scripted settlement moves one step on.
    backend.serve("getOrderSettlement", [&backend, &tenant](const Call &call) {
        api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order) return noOrder();
        const QString uid = call.param("settlementUid");
        api::SettlementResponseSchema *s = settlementOf(*order, uid);
        if (!s) return noSettlement();
        playScript(backend, *order, *s);
        return ok(*settlementOf(*order, uid));
    });

    backend.serve<api::SettlementCreateRequestSchema>(
        "createOrderPrePaymentSettlement",
        [&backend, &tenant](const Call &call, const api::SettlementCreateRequestSchema &body) {
            api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
            if (!order) return noOrder();
            if (order->orderState != api::OrderOrderStateENUM::open) return notOpen();
            const auto *method = methodByCode(tenant, body.settlementCode);
            if (!method) return noMethod();
            if (body.amount <= 0) return badRequest(QStringLiteral("amount must be above 0"));
            return ok(makePrePayment(backend, *order, *method, body.amount));
        });

    // Pays back (a negative amount) of the pre-payment it refers to, at most what is left of it.
    backend.serve<api::SettlementRefundCreateRequestSchema>(
        "refundOrderPrePaymentSettlement",
        [&backend, &tenant](const Call &call, const api::SettlementRefundCreateRequestSchema &body) {
            api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
            if (!order) return noOrder();
            if (order->orderState != api::OrderOrderStateENUM::open) return notOpen();
            const auto *method = methodByCode(tenant, body.settlementCode);
            if (!method) return noMethod();
            const QString referenced = body.referencingSettlementUid;
            const api::SettlementResponseSchema *pre = settlementOf(*order, referenced);
            if (!pre || pre->settlementCode != QStringLiteral("PREPAYMENT"))
                return badRequest(QStringLiteral("referencingSettlementUid names no pre-payment"));
            if (body.amount >= 0) return badRequest(QStringLiteral("amount must be below 0"));
            if (-body.amount > order->settlementTotals.remainingPrePayment)
                return badRequest(QStringLiteral("amount is more than what is left of the pre-payments"));
            return ok(makePrePayment(backend, *order, *method, body.amount));
        });

    // A payment of an invoice settlement: the backend makes an order of its own for it, and the
    // invoice settlement counts the payment.
    backend.serve<api::OrderSettlementCreateSchema>(
        "createPaymentForSettlement",
        [&backend, &tenant](const Call &call, const api::OrderSettlementCreateSchema &body) {
            api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
            if (!order) return noOrder();
            api::SettlementResponseSchema *invoice = settlementOf(*order, call.param("settlementUid"));
            if (!invoice) return noSettlement();
            const auto *method = tenant.paymentMethod(body.storePaymentMethodUid.value_or(QString()));
            if (!method) return noMethod();
            if (body.amount <= 0) return badRequest(QStringLiteral("amount must be above 0"));
            if (body.amount > invoice->amount - invoice->paymentAmount - invoice->creditAmount)
                return badRequest(QStringLiteral("amount is more than what is left of the invoice"));
            invoice->paymentCount += 1;
            invoice->paymentAmount += body.amount;
            const QString invoiceOrderUid = order->orderUid;
            api::OrderResponseSchema paid;
            paid.orderUid = tenant.newUid(QStringLiteral("order"));
            paid.orderNumber = tenant.newOrderNumber();
            paid.type = api::OrderTypeENUM::payment;
            paid.orderState = api::OrderOrderStateENUM::open;
            paid.storeUid = order->storeUid;
            paid.storeName = order->storeName;
            paid.customerUid = order->customerUid;
            paid.tenantUserUid = tenant.userUid;
            paid.tenantUserDisplayName = tenant.userName;
            paid.tillUid = tenant.tillUid;
            paid.createdAt = backend.clock().nowUtc();
            paid.lastModifiedAt = paid.createdAt;
            paid.settlements << newSettlement(backend, *method, body.amount);
            tenant.orders << paid;
            api::OrderResponseSchema &made = tenant.orders.last();
            tenant.recompute(made);
            if (made.settlements.first().state == api::SettlementStateENUM::complete)
                made.orderState = api::OrderOrderStateENUM::complete;
            return ok(made);
        });

    backend.serve("deleteOrderSettlement", [&tenant](const Call &call) {
        api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order) return noOrder();
        const QString uid = call.param("settlementUid");
        if (!settlementOf(*order, uid)) return noSettlement();
        if (order->orderState != api::OrderOrderStateENUM::open)
            return BackendAnswer::error(409, QStringLiteral("ErrOrderNotOpen"), QStringLiteral("The order is completed"));
        const QString counterpart = tenant.prePaymentCounterparts.take(uid);
        order->settlements.removeIf([&](const api::SettlementResponseSchema &s) {
            return s.settlementUid == uid || (!counterpart.isEmpty() && s.settlementUid == counterpart);
        });
        tenant.payments.remove(uid);
        tenant.scriptedSettlements.remove(uid);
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
            mirrorOnReceipt(tenant, *s);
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

    // A settlement of the receipt's lines: on the receipt and on its order; the receipt is paid
    // once its settlements cover its total.
    backend.serve<api::SettlementCreateRequestSchema>(
        "createSettlementOnReceipt", [&backend, &tenant](const Call &call, const api::SettlementCreateRequestSchema &body) {
            api::ReceiptResponseSchema *receipt = tenant.receipt(call.param("receiptUid"));
            if (!receipt) return noReceipt();
            api::OrderResponseSchema *order = tenant.order(receipt->orderUid);
            if (!order) return noOrder();
            if (order->orderState != api::OrderOrderStateENUM::open) return notOpen();
            const auto *method = methodByCode(tenant, body.settlementCode);
            if (!method) return noMethod();
            if (body.amount <= 0) return badRequest(QStringLiteral("amount must be above 0"));
            if (body.amount > receipt->settlementTotals.remaining && method->paymentCode != api::PaymentMethodCodeENUM::cash)
                return badRequest(QStringLiteral("amount is more than what is left to pay"));
            api::SettlementResponseSchema made = newSettlement(backend, *method, body.amount);
            made.orderReceiptUid = receipt->orderReceiptUid;
            order->settlements << made;
            tenant.recompute(*order);
            receipt->settlements << made;
            qint64 paid = 0;
            for (const api::SettlementResponseSchema &r : receipt->settlements)
                if (r.state == api::SettlementStateENUM::complete) paid += r.amount;
            receipt->settlementTotals.totals = paid;
            receipt->settlementTotals.remaining = std::max<qint64>(0, receipt->grandTotal - paid);
            receipt->settlementTotals.remainingRounded = receipt->settlementTotals.remaining;
            receipt->settleState = receipt->settlementTotals.remaining > 0 ? api::ReceiptStateENUM::inProgress
                                                                           : api::ReceiptStateENUM::complete;
            return ok(made);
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

    // The tasks the tenant's script gave the receipt; none unless a test set them.
    backend.serve("listReceiptTasks", [&tenant](const Call &call) {
        if (!tenant.receipt(call.param("receiptUid"))) return noReceipt();
        if (auto script = tenant.receiptTaskScript.find(call.param("receiptUid"));
            script != tenant.receiptTaskScript.end() && !script->isEmpty()) {
            tenant.receiptTasks[call.param("receiptUid")] = script->size() > 1 ? script->takeFirst() : script->first();
        }
        return ok(api::OrderReceiptTaskListResponse{tenant.receiptTasks.value(call.param("receiptUid"))});
    });

    // Runs the failed tasks again; answers all of the receipt's tasks.
    backend.serve("retryFailedReceiptTasks", [&backend, &tenant](const Call &call) {
        if (!tenant.receipt(call.param("receiptUid"))) return noReceipt();
        QList<api::OrderReceiptTaskSchema> &tasks = tenant.receiptTasks[call.param("receiptUid")];
        for (api::OrderReceiptTaskSchema &task : tasks) {
            if (task.status != api::OrderReceiptTaskStatusENUM::failed) continue;
            if (!tenant.retriesFail) task.status = api::OrderReceiptTaskStatusENUM::complete;
            task.lastModifiedAt = backend.clock().nowUtc();
        }
        // No failed task left: the receipt's follow-up is complete.
        const bool anyFailed = std::any_of(tasks.cbegin(), tasks.cend(), [](const api::OrderReceiptTaskSchema &t) {
            return t.status == api::OrderReceiptTaskStatusENUM::failed;
        });
        api::ReceiptResponseSchema *receipt = tenant.receipt(call.param("receiptUid"));
        if (!anyFailed) receipt->orderReceiptState = api::OrderReceiptStateENUM::complete;
        // The receipt's own short list follows its tasks.
        if (!tasks.isEmpty()) {
            receipt->tasks.clear();
            for (const api::OrderReceiptTaskSchema &task : tasks) {
                api::BasicOrderReceiptTaskSchema basic;
                basic.taskType = task.taskType;
                basic.status = task.status;
                receipt->tasks << basic;
            }
        }
        return ok(api::OrderReceiptTaskListResponse{tasks});
    });

    // The receipt's EHF invoice: its state once sent, else none (404).
    backend.serve("getEhfInvoiceStatus", [&tenant](const Call &call) {
        if (!tenant.receipt(call.param("receiptUid"))) return noReceipt();
        const auto it = tenant.ehfInvoices.constFind(call.param("receiptUid"));
        if (it == tenant.ehfInvoices.cend())
            return notFound(QStringLiteral("ErrEhfInvoiceNotFound"), QStringLiteral("The invoice was not sent as EHF"));
        return ok(*it);
    });

    backend.serve("sendEhfInvoice", [&backend, &tenant](const Call &call) {
        const api::ReceiptResponseSchema *r = tenant.receipt(call.param("receiptUid"));
        if (!r) return noReceipt();
        api::EhfInvoiceResponseSchema answer;
        answer.voucherNumber = r->voucherNumber;
        answer.orderUid = r->orderUid;
        answer.orderNumber = r->orderNumber;
        for (const api::SettlementResponseSchema &s : r->settlements)
            if (s.settlementCode == QStringLiteral("INVOICE")) answer.orderSettlementUid = s.settlementUid;
        answer.statusOk = !tenant.ehfSendRefusal;
        answer.statusAt = backend.clock().nowUtc();
        answer.statusMessage = tenant.ehfSendRefusal.value_or(QStringLiteral("Sent"));
        tenant.ehfInvoices[r->orderReceiptUid] = answer;
        return ok(answer);
    });

    // New parameters of a settlement replace those of the same key.
    backend.serve<api::OrderSettlementUpdateSchema>(
        "updateOrderSettlement", [&tenant](const Call &call, const api::OrderSettlementUpdateSchema &body) {
            api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
            if (!order) return noOrder();
            api::SettlementResponseSchema *s = settlementOf(*order, call.param("settlementUid"));
            if (!s) return noSettlement();
            for (const api::SettlementParameterRequestSchema &p : body.parameters) {
                s->parameters.removeIf([&](const api::SettlementParameterResponseSchema &e) { return e.key == p.key; });
                api::SettlementParameterResponseSchema made;
                made.key = p.key;
                made.value = p.value;
                made.name = p.key;
                s->parameters << made;
            }
            mirrorOnReceipt(tenant, *s);
            return ok(*s);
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
