// MagicPasteCubit: reads a table pasted from a spreadsheet (tab-separated cells, one row a line:
// item code, supplier's item code, quantity, purchase price, expected delivery date), looks up
// each row's product in the purchase order's store one row after the other, and answers the rows
// last row first, or the first faulty row's message.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "features/purchase_orders/purchase_order_open/models/parsed_purchase_order_item_table_data.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>
#include <qcoro/qcorotask.h>

namespace palvik {

class ProductRepository;
class SupplierRepository;

// Field by field, so that the paste's state compares.
inline bool operator==(const ParsedPurchaseOrderItemTableData &a, const ParsedPurchaseOrderItemTableData &b) {
    return a.productUid == b.productUid && a.supplierSku == b.supplierSku && a.quantity == b.quantity &&
           a.unitPrice == b.unitPrice && a.expectedDeliveryDate == b.expectedDeliveryDate;
}

using MagicPasteState = AsyncData<QList<ParsedPurchaseOrderItemTableData>, QString>;

class MagicPasteCubit final : public Cubit<MagicPasteState> {
    Q_OBJECT
public:
    // The repositories outlive the holder.
    MagicPasteCubit(QString storeUid, QString supplierUid, ProductRepository &products, SupplierRepository &suppliers,
                    QObject *parent = nullptr);

    // Nothing for an empty text or while an attempt runs.
    QCoro::Task<> onDataSubmitted(QString text);

    // One row's cells as read, before the product lookup.
    struct Row {
        QString sku;
        QString supplierSku;
        qint64 quantity = 0;
        qint64 unitPrice = 0;
        std::optional<DateTime> expectedDeliveryDate;
    };
    // The rows of the text, or the message of the first faulty one.
    static std::variant<QList<Row>, QString> parseRows(const QString &text);
    // A price cell in minor units: a comma or, when it has no comma, a full stop as decimal
    // separator; no thousands separators. Nothing for text that is no such number.
    static std::optional<qint64> parsePriceCell(const QString &cell);
    // A whole number of pieces above 0.
    static std::optional<qint64> parseQuantityCell(const QString &cell);
    // "dd.MM.yyyy" (one-digit day and month too), a date that exists; text after it is ignored.
    static std::optional<DateTime> parseDateCell(const QString &cell);

private:
    QString storeUid_;
    QString supplierUid_;
    ProductRepository &products_;
    SupplierRepository &suppliers_;
};

} // namespace palvik
