// The multi serial number dialog's state holder: the list in order of entry, and the check of
// each added or changed number against the warehouse's stock or the line's own numbers.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/ui/items_action/items_action_services.h"

#include <QHash>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class WarehouseRepository;

// The refusal of a check; the index is the changed number's place in order of entry, none for
// a number being added.
struct CheckAvailabilityError {
    QString message;
    std::optional<int> index;
    bool operator==(const CheckAvailabilityError &) const = default;
};

struct MultiSerialnumberInputState {
    QStringList serialnumbers;
    AsyncState<NoResult, CheckAvailabilityError> checkAvailabilityState;

    // Newest first, as shown.
    QStringList serialnumbersDisplayable() const;
    bool isDuplicate(const QString &text) const;
    // Another shown place than position holds the same text in any case.
    bool hasDuplicate(int position, const QString &text) const;
    bool operator==(const MultiSerialnumberInputState &) const = default;
};

class MultiSerialnumberInputCubit final : public Cubit<MultiSerialnumberInputState> {
    Q_OBJECT
public:
    MultiSerialnumberInputCubit(SerialnumberItem item, WarehouseRepository &warehouses, QObject *parent = nullptr);

    const SerialnumberItem &item() const { return item_; }
    // Indexes count in order of entry.
    QCoro::Task<> onSerialnumberAdded(QString text);
    QCoro::Task<> onSerialnumberChanged(int index, QString text);
    void onSerialnumberDeleted(int index);

private:
    // The refusal of the text, if any.
    QCoro::Task<std::optional<QString>> check(QString text);

    SerialnumberItem item_;
    WarehouseRepository &warehouses_;
    // The latest text asked for per row; an older check's answer is dropped.
    QHash<int, quint64> rowChecks_;
    quint64 lastCheck_ = 0;
};

} // namespace palvik
