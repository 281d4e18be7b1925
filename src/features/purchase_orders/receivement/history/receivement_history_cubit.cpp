// The receivement history's search and the figures of its rows.
#include "features/purchase_orders/receivement/history/receivement_history_cubit.h"

#include "api/device_context.h"
#include "core/api_number_helpers.h"
#include "data/repository/receivement_repository.h"

#include <cstdlib>

namespace palvik {

ReceivementHistoryCubit::ReceivementHistoryCubit(QString productUid, QString purchaseOrderUid, QString storeUid,
                                                 ReceivementRepository &repository, QObject *parent)
    : InfinitePaginationSearchCubit([](const Receivement &r) { return r.receivementUid; }, NoFilter{},
                                    [](const Receivement &a, const Receivement &b) { return a == b; },
                                    {QString(), QStringLiteral("createdAt"), SortDirectionENUM::desc}, parent),
      productUid_(std::move(productUid)), purchaseOrderUid_(std::move(purchaseOrderUid)), storeUid_(std::move(storeUid)),
      repository_(repository) {}

QCoro::Task<ReceivementListResponse> ReceivementHistoryCubit::fetchQuery(qint64 pageNumber, std::optional<QString>,
                                                                         RequestOptions) {
    const QList<ReceivementStatusENUM> statuses{ReceivementStatusENUM::received};
    return repository_.listReceivements(purchaseOrderUid_, statuses, storeUid_, requireDeviceContext().tenantUid(),
                                        pageNumber, 30, productUid_, state().sortBy.value_or(QStringLiteral("createdAt")),
                                        SortDirectionENUM::desc);
}

namespace ReceivementHistory {

QList<ReceivementItem> linesOf(const Receivement &receivement, const QString &purchaseOrderItemUid) {
    QList<ReceivementItem> out;
    for (const ReceivementItem &item : receivement.items)
        if (item.purchaseOrderItemUid == purchaseOrderItemUid) out << item;
    return out;
}

namespace {
double units(const QList<ReceivementItem> &lines) {
    double sum = 0;
    for (const ReceivementItem &l : lines) {
        const ApiNumber n = parseNumberFromApi(l.quantity);
        sum += std::holds_alternative<qint64>(n) ? double(std::get<qint64>(n)) : std::get<double>(n);
    }
    return sum;
}
qint64 hundredths(const QList<ReceivementItem> &lines) {
    qint64 sum = 0;
    for (const ReceivementItem &l : lines) sum += l.quantity;
    return sum;
}
} // namespace

QString receivedQuantityText(const QList<ReceivementItem> &lines) {
    // The number as it stands, whatever the language: "2" or "2.5".
    const ApiNumber n = parseNumberFromApi(hundredths(lines));
    if (std::holds_alternative<qint64>(n)) return QString::number(std::get<qint64>(n));
    return QString::number(std::get<double>(n), 'g', 15);
}

std::optional<QString> receivedBy(const Receivement &receivement, const QList<ReceivementItem> &lines) {
    if (lines.isEmpty() || !receivement.receivedAt) return std::nullopt;
    const qint64 apart = lines.first().lastModifiedAt.microsecondsSinceEpoch() - receivement.receivedAt->microsecondsSinceEpoch();
    if (std::llabs(apart) > 2'000'000) return std::nullopt;
    return lines.first().lastModifiedBy;
}

Price costPrice(const QList<ReceivementItem> &lines) {
    return toPrice(lines.isEmpty() ? qint64(0) : lines.first().unitCost.value_or(0));
}

Price total(const QList<ReceivementItem> &lines) { return costPrice(lines) * units(lines); }

} // namespace ReceivementHistory

} // namespace palvik
