// PricelistOpenCubit: the state holder of one open price list: it loads the list and all its
// prices, keeps the pending edits typed into the rows and the editing dialogs, saves them in one
// batch, and adds, renames and deletes at once. A write whose answer was lost is read back before
// anything is sent again, so a batch never goes out twice blind.
#pragma once

#include "core/cubit.h"
#include "features/pricelists/pricelist_open_state.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class PriceRepository;

class PricelistOpenCubit : public Cubit<PricelistOpenState> {
    Q_OBJECT
public:
    // Starts onInit.
    PricelistOpenCubit(PriceRepository &repository, QString pricelistUid, QObject *parent = nullptr);

    const QString &pricelistUid() const { return pricelistUid_; }
    // A batch was sent whose answer was lost and whose outcome has not been read back yet.
    bool hasUnconfirmedBatch() const { return unconfirmed_.has_value(); }

    QCoro::Task<> onInit();

    void onPriceNewPriceChanged(qint64 newPrice, const PricelistPrice &row);
    // A new edit takes its time from the date: a typed date gives 00:00.
    void onPriceFromDateChanged(const DateTime &fromDate, const PricelistPrice &row);
    void onPriceFromTimeChanged(TimeOfDay fromTime, const PricelistPrice &row);
    void onMultiplePriceNewPriceChanged(qint64 newPrice, const QList<PricelistPrice> &rows);
    // Every row ends with exactly that date and time.
    void onMultiplePriceFromDateChanged(const DateTime &fromDate, TimeOfDay fromTime, const QList<PricelistPrice> &rows);

    // One batch of the changed edits. Prices the backend refuses keep their edits (an error
    // names how many and the first reason); the others' edits go after a reload.
    QCoro::Task<> onSavePricesSubmitted();
    QCoro::Task<> onProductAdded(PricelistPriceCreate create);
    QCoro::Task<> onPricelistNameSaved(QString name);
    // Nothing for an empty list.
    QCoro::Task<> onPricesDeleted(QList<QString> priceUids);
    QCoro::Task<> onDeletePricelist();

private:
    struct SentBatch {
        QList<PriceUpdateBatch> updates;
        QList<QString> deletes;
    };
    // What the backend holds now; throws.
    QCoro::Task<PricelistOpenData> read(QString tenantUid);
    // Reads the list back after a batch whose answer was lost: the edits of the changes found
    // made go. The uids of the changes not made; none when the read failed.
    QCoro::Task<std::optional<QList<QString>>> confirmUnconfirmed(QString tenantUid);
    // The batch through to an outcome: the refused uids with the first reason.
    struct BatchOutcome {
        std::optional<PricelistOpenData> fresh;
        QList<QString> notMade;
        QString firstReason;
        std::exception_ptr failure;
    };
    QCoro::Task<BatchOutcome> sendBatch(SentBatch batch, QString tenantUid);
    void setEdit(PricelistPriceFormData edit);
    PricelistPriceFormData editOf(const PricelistPrice &row) const;

    PriceRepository &repository_;
    QString pricelistUid_;
    std::optional<SentBatch> unconfirmed_;
};

} // namespace palvik
