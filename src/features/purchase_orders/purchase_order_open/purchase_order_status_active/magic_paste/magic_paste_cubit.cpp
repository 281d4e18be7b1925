// The paste from a spreadsheet: the row and cell rules and the product lookups.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/magic_paste/magic_paste_cubit.h"

#include "api/device_context.h"
#include "core/api_number_helpers.h"
#include "data/repository/product_repository.h"
#include "data/repository/supplier_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QDate>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>

namespace palvik {

MagicPasteCubit::MagicPasteCubit(QString storeUid, QString supplierUid, ProductRepository &products,
                                 SupplierRepository &suppliers, QObject *parent)
    : Cubit<MagicPasteState>(MagicPasteState::idle(), parent), storeUid_(std::move(storeUid)),
      supplierUid_(std::move(supplierUid)), products_(products), suppliers_(suppliers) {}

std::optional<qint64> MagicPasteCubit::parsePriceCell(const QString &cell) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(?:[.,][0-9]+)?$"));
    if (!number.match(cell).hasMatch()) return std::nullopt;
    QString text = cell;
    text.replace(u',', u'.');
    const std::optional<double> value = readPlainDecimal(text);
    if (!value) return std::nullopt;
    return doubleToApiValue(*value);
}

std::optional<qint64> MagicPasteCubit::parseQuantityCell(const QString &cell) {
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(cell).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = cell.toLongLong(&ok);
    // A line of no or negative pieces cannot be ordered.
    if (!ok || value <= 0) return std::nullopt;
    return value;
}

std::optional<DateTime> MagicPasteCubit::parseDateCell(const QString &cell) {
    static const QRegularExpression date(QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})"));
    const QRegularExpressionMatch m = date.match(cell);
    if (!m.hasMatch()) return std::nullopt;
    // Refused rather than counted on into the next month.
    const QDate day(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!day.isValid()) return std::nullopt;
    return DateTime::fromQDateTime(QDateTime(day, QTime(0, 0), Qt::LocalTime));
}

std::variant<QList<MagicPasteCubit::Row>, QString> MagicPasteCubit::parseRows(const QString &text) {
    const AppLocalizations &t = AppLocalizations::current();
    QList<Row> rows;
    const QStringList lines = text.trimmed().split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qint64 number = i + 1;
        QStringList cells = lines[i].split(u'\t');
        for (QString &c : cells) c = c.trimmed();
        if (cells.size() < 4) return t.purchaseOrderMagicPasteExpectedFourColumnsError();
        Row row;
        if (cells.size() > 4 && !cells[4].isEmpty()) {
            row.expectedDeliveryDate = parseDateCell(cells[4]);
            if (!row.expectedDeliveryDate) return t.purchaseOrderMagicPasteInvalidDateFormatError(number, cells[4]);
        }
        row.sku = cells[0];
        row.supplierSku = cells[1];
        const std::optional<qint64> quantity = parseQuantityCell(cells[2]);
        const std::optional<qint64> price = cells[3].isEmpty() ? std::optional<qint64>(0) : parsePriceCell(cells[3]);
        QStringList failing;
        if (row.sku.isEmpty()) failing << t.sku();
        if (!quantity) failing << t.quantity();
        if (!price) failing << t.price();
        if (!failing.isEmpty()) return t.purchaseOrderMagicPasteInvalidOrEmptyValuesInRowError(number, failing);
        row.quantity = *quantity;
        row.unitPrice = *price;
        rows << row;
    }
    return rows;
}

QCoro::Task<> MagicPasteCubit::onDataSubmitted(QString text) {
    if (text.isEmpty() || state().isInProgress()) co_return;
    QPointer self(this);
    emit(MagicPasteState::inProgress());
    auto parsed = parseRows(text);
    if (auto *message = std::get_if<QString>(&parsed)) {
        emit(MagicPasteState::failed(*message));
        co_return;
    }
    const QList<Row> rows = std::get<QList<Row>>(parsed);
    const AppLocalizations &t = AppLocalizations::current();
    QList<ParsedPurchaseOrderItemTableData> accepted;
    try {
        const QString tenant = requireDeviceContext().tenantUid();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const Row &row = rows[i];
            const qint64 number = i + 1;
            StoreProductSearch search;
            search.query = row.sku;
            search.exactMatch = true;
            search.hideVariants = false;
            const StoreProductListResponse found =
                co_await products_.searchProductsForStore(search, 1, storeUid_, tenant, 1);
            if (!self) co_return;
            if (found.items.isEmpty()) {
                emit(MagicPasteState::failed(t.purchaseOrderMagicPasteNoProductFoundWithSkuError(row.sku, number)));
                co_return;
            }
            const StoreProduct &product = found.items.first();
            if (product.commission != 0) {
                const SupplierProductListResponse entries =
                    co_await suppliers_.listSupplierProductsForProduct(product.productUid, tenant);
                if (!self) co_return;
                const bool ours = std::any_of(entries.items.cbegin(), entries.items.cend(),
                                              [&](const SupplierProduct &e) { return e.supplierUid == supplierUid_; });
                if (!entries.items.isEmpty() && !ours) {
                    emit(MagicPasteState::failed(
                        t.purchaseOrderMagicPasteProductWithCommissionAndOtherSupplier(row.sku, number)));
                    co_return;
                }
            }
            accepted << ParsedPurchaseOrderItemTableData{product.productUid, row.supplierSku, row.quantity,
                                                         row.unitPrice, row.expectedDeliveryDate};
        }
    } catch (...) {
        const QString failure = exceptionMessage(std::current_exception());
        if (self) emit(MagicPasteState::failed(failure));
        co_return;
    }
    std::reverse(accepted.begin(), accepted.end());
    emit(MagicPasteState::complete(std::move(accepted)));
}

} // namespace palvik
