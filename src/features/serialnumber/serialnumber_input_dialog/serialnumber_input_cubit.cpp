// The single serial number dialog's state holder.
#include "features/serialnumber/serialnumber_input_dialog/serialnumber_input_cubit.h"

#include "features/serialnumber/serialnumber_availability.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik::serialnumber_dialog {

namespace {
SerialnumberInputState startState(const SerialnumberInputCubitArgs &args) {
    SerialnumberInputState s;
    s.serialnumber = args.initialValue.value_or(QString());
    s.reserveStock = args.showReserveStockOption;
    return s;
}
} // namespace

SerialnumberInputCubit::SerialnumberInputCubit(SerialnumberInputCubitArgs args, WarehouseRepository &warehouses,
                                               QObject *parent)
    : Cubit(startState(args), parent), args_(std::move(args)), warehouses_(warehouses) {}

void SerialnumberInputCubit::onSerialnumberChanged(const QString &text) {
    SerialnumberInputState s = state();
    s.serialnumber = text;
    s.validationState = AsyncState<>::idle();
    emit(std::move(s));
}

void SerialnumberInputCubit::onWarehouseUidChanged(const QString &uid) {
    SerialnumberInputState s = state();
    s.warehouseUid = uid;
    s.validationState = AsyncState<>::idle();
    emit(std::move(s));
}

void SerialnumberInputCubit::onReserveStockToggled() {
    SerialnumberInputState s = state();
    s.reserveStock = !s.reserveStock.value_or(true);
    s.validationState = AsyncState<>::idle();
    emit(std::move(s));
}

QCoro::Task<> SerialnumberInputCubit::onValidateSerialnumber() {
    QPointer self(this);
    const AppLocalizations &t = AppLocalizations::current();
    SerialnumberInputState checking = state();
    checking.validationState = AsyncState<>::inProgress();
    emit(checking);
    const auto finish = [this](std::optional<QString> error) {
        SerialnumberInputState s = state();
        s.validationState = error ? AsyncState<>::failed(*error) : AsyncState<>::complete();
        emit(std::move(s));
    };

    const QString serial = checking.serialnumber;
    if (serialnumberIsUnavailable(serial, args_.unavailableSerialnumbers)) {
        finish(t.serialnumberValidationErrorDuplicate());
        co_return;
    }
    if (args_.serialnumberToCompareWith) {
        const bool same = serial.trimmed().toLower() == args_.serialnumberToCompareWith->trimmed().toLower();
        finish(same ? std::nullopt : std::optional<QString>(t.serialnumberValidationErrorMismatch()));
        co_return;
    }
    if (args_.skipAvailabilityCheck) {
        finish(std::nullopt);
        co_return;
    }
    const QString warehouse = checking.warehouseUid.value_or(args_.warehouseUid);
    const std::optional<QString> refusal = co_await serialnumberAvailabilityRefusal(
        args_.availabilityType, args_.productUid, serial, std::nullopt, warehouses_, warehouse);
    // An answer for a number or warehouse no longer entered is dropped.
    if (!self || state().serialnumber != serial || state().warehouseUid != checking.warehouseUid ||
        !state().validationState.isInProgress())
        co_return;
    finish(refusal);
}

} // namespace palvik::serialnumber_dialog
