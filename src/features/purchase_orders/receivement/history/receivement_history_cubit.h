// ReceivementHistoryCubit: the received receivements of one purchase order that hold one of its
// products, newest first, page by page; and the figures one row shows of them.
#pragma once

#include "core/price.h"
#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/purchase_and_receivement/receivement.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

class ReceivementRepository;

class ReceivementHistoryCubit final : public InfinitePaginationSearchCubit<Receivement, ReceivementListResponse> {
public:
    // The repository outlives the holder.
    ReceivementHistoryCubit(QString productUid, QString purchaseOrderUid, QString storeUid,
                            ReceivementRepository &repository, QObject *parent = nullptr);

    // The search text is not used.
    QCoro::Task<ReceivementListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                    RequestOptions options) override;

    const QString &storeUid() const { return storeUid_; }

private:
    QString productUid_;
    QString purchaseOrderUid_;
    QString storeUid_;
    ReceivementRepository &repository_;
};

namespace ReceivementHistory {
// The receivement's lines of that purchase order line, in their order.
QList<ReceivementItem> linesOf(const Receivement &receivement, const QString &purchaseOrderItemUid);
// The lines' quantities in whole units: "2" or "2.5".
QString receivedQuantityText(const QList<ReceivementItem> &lines);
// The first line's last modifier when it was changed within 2 seconds of the received time.
std::optional<QString> receivedBy(const Receivement &receivement, const QList<ReceivementItem> &lines);
// The first line's unit cost (0 without one), and that times the received quantity.
Price costPrice(const QList<ReceivementItem> &lines);
Price total(const QList<ReceivementItem> &lines);
} // namespace ReceivementHistory

} // namespace palvik
