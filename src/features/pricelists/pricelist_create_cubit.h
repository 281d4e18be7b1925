// PricelistCreateCubit: a new, empty price list: the tenant's lists read once for the duplicate
// checks, the name and external id as typed, and the create request.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/price/pricelist.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace palvik {

class PriceRepository;

struct PricelistCreateFormData {
    QString name;
    QString externalId;
    bool operator==(const PricelistCreateFormData &) const = default;
};

struct PricelistCreateState {
    AsyncState<QList<Pricelist>> initState;
    PricelistCreateFormData formData;
    AsyncState<Pricelist> createPricelistState;

    // The form and the lists kept; the create status back to idle.
    PricelistCreateState next() const { return {initState, formData, {}}; }
    // Trimmed, letter case counting; never for an empty text.
    bool hasExistingPricelistWithSameName() const;
    bool hasExistingPricelistWithSameExternalId() const;
    // A name of blanks counts.
    bool canSubmit() const { return !formData.name.isEmpty(); }

    bool operator==(const PricelistCreateState &) const = default;
};

class PricelistCreateCubit : public Cubit<PricelistCreateState> {
    Q_OBJECT
public:
    // Starts onInit.
    explicit PricelistCreateCubit(PriceRepository &repository, QObject *parent = nullptr);

    QCoro::Task<> onInit();
    void onNameChanged(const QString &text);
    void onExternalIdChanged(const QString &text);
    // A create whose answer was lost is looked for among the lists before it counts as failed.
    QCoro::Task<> onCreatePricelist();

private:
    PriceRepository &repository_;
};

} // namespace palvik
