// The multi serial number dialog's state holder.
#include "features/serialnumber/multi_serialnumber_input_dialog/multi_serialnumber_input_cubit.h"

#include "features/serialnumber/serialnumber_availability.h"

#include <QPointer>
#include <algorithm>

namespace palvik {

QStringList MultiSerialnumberInputState::serialnumbersDisplayable() const {
    QStringList shown = serialnumbers;
    std::reverse(shown.begin(), shown.end());
    return shown;
}

bool MultiSerialnumberInputState::isDuplicate(const QString &text) const {
    const QString wanted = text.toLower();
    return std::any_of(serialnumbers.cbegin(), serialnumbers.cend(),
                       [&](const QString &s) { return s.toLower() == wanted; });
}

bool MultiSerialnumberInputState::hasDuplicate(int position, const QString &text) const {
    const QStringList shown = serialnumbersDisplayable();
    const QString wanted = text.toLower();
    for (int i = 0; i < shown.size(); ++i)
        if (i != position && shown[i].toLower() == wanted) return true;
    return false;
}

MultiSerialnumberInputCubit::MultiSerialnumberInputCubit(SerialnumberItem item, WarehouseRepository &warehouses,
                                                         QObject *parent)
    : Cubit(MultiSerialnumberInputState{item.serialnumbers, {}}, parent), item_(std::move(item)),
      warehouses_(warehouses) {}

QCoro::Task<std::optional<QString>> MultiSerialnumberInputCubit::check(QString text) {
    // The line's own numbers settle it without the stock: only one of them will do.
    if (!item_.expectedSerialnumbers.isEmpty()) {
        const QString wanted = text.toLower();
        const bool known = std::any_of(item_.expectedSerialnumbers.cbegin(), item_.expectedSerialnumbers.cend(),
                                       [&](const QString &s) { return s.toLower() == wanted; });
        co_return known ? std::nullopt : std::optional<QString>(stockRefusalText(item_.availabilityType));
    }
    if (item_.skipAvailabilityCheck) co_return std::nullopt;
    const QString warehouse = item_.warehouseUid.value_or(QString());
    if (!warehouse.isEmpty()) {
        MultiSerialnumberInputState s = state();
        s.checkAvailabilityState = {std::nullopt, AsyncStatus::inProgress, std::nullopt, std::nullopt};
        emit(std::move(s));
    }
    QPointer self(this);
    const std::optional<QString> store =
        item_.storeUid.isEmpty() ? std::nullopt : std::optional<QString>(item_.storeUid);
    const std::optional<QString> refusal = co_await serialnumberAvailabilityRefusal(
        item_.availabilityType, item_.productUid, text, store, warehouses_, warehouse);
    if (self && !refusal) {
        MultiSerialnumberInputState s = state();
        s.checkAvailabilityState = {std::nullopt, AsyncStatus::complete, std::nullopt, std::nullopt};
        emit(std::move(s));
    }
    co_return refusal;
}

QCoro::Task<> MultiSerialnumberInputCubit::onSerialnumberAdded(QString text) {
    QPointer self(this);
    const std::optional<QString> refusal = co_await check(text);
    if (!self) co_return;
    MultiSerialnumberInputState s = state();
    if (refusal) {
        s.checkAvailabilityState = decltype(s.checkAvailabilityState)::failed({*refusal, std::nullopt});
    } else {
        s.serialnumbers.append(text);
        s.checkAvailabilityState = {};
    }
    emit(std::move(s));
}

QCoro::Task<> MultiSerialnumberInputCubit::onSerialnumberChanged(int index, QString text) {
    QPointer self(this);
    const quint64 mine = ++lastCheck_;
    rowChecks_.insert(index, mine);
    const std::optional<QString> refusal = co_await check(text);
    // Only the check of the row's latest text counts.
    if (!self || rowChecks_.value(index) != mine) co_return;
    MultiSerialnumberInputState s = state();
    if (index < 0 || index >= s.serialnumbers.size()) co_return;
    if (refusal) {
        s.checkAvailabilityState = decltype(s.checkAvailabilityState)::failed({*refusal, index});
    } else {
        s.serialnumbers[index] = text;
        s.checkAvailabilityState = {};
    }
    emit(std::move(s));
}

void MultiSerialnumberInputCubit::onSerialnumberDeleted(int index) {
    MultiSerialnumberInputState s = state();
    if (index < 0 || index >= s.serialnumbers.size()) return;
    s.serialnumbers.removeAt(index);
    s.checkAvailabilityState = {};
    // The places after it moved: checks still running for them no longer apply.
    rowChecks_.clear();
    emit(std::move(s));
}

} // namespace palvik
