// The single serial number dialog's state holder: the typed number, the warehouse and reserve
// choices, and the check of the number against taken numbers, a known number or the stock.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/enums/products_enums.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class WarehouseRepository;

namespace serialnumber_dialog {

struct SerialnumberInputState {
    QString serialnumber;
    // Chosen in the dialog; none until then.
    std::optional<QString> warehouseUid;
    // None while the option is not offered.
    std::optional<bool> reserveStock;
    AsyncState<> validationState;

    bool showOnlyReservedWarning() const { return reserveStock == true && !serialnumber.isEmpty(); }
    bool operator==(const SerialnumberInputState &) const = default;
};

struct SerialnumberInputCubitArgs {
    AvailabilityTypeENUM availabilityType = AvailabilityTypeENUM::deliver;
    std::optional<QString> initialValue;
    QString productUid;
    std::optional<bool> showReserveStockOption;
    std::optional<QString> serialnumberToCompareWith;
    bool skipAvailabilityCheck = false;
    QStringList unavailableSerialnumbers;
    // The dialog's warehouse, checked while none is chosen in it.
    QString warehouseUid;
};

class SerialnumberInputCubit final : public Cubit<SerialnumberInputState> {
    Q_OBJECT
public:
    SerialnumberInputCubit(SerialnumberInputCubitArgs args, WarehouseRepository &warehouses,
                           QObject *parent = nullptr);

    // Every change clears the last check's outcome.
    void onSerialnumberChanged(const QString &text);
    void onWarehouseUidChanged(const QString &uid);
    void onReserveStockToggled();
    QCoro::Task<> onValidateSerialnumber();

private:
    SerialnumberInputCubitArgs args_;
    WarehouseRepository &warehouses_;
};

} // namespace serialnumber_dialog
} // namespace palvik
