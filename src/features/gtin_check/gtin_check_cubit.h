// GtinCheckCubit: the code typed or scanned for one order line and whether it matched.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/order/order_item.h"

namespace palvik {

struct GtinCheckState {
    QString code;
    AsyncState<> status;
    bool operator==(const GtinCheckState &) const = default;
};

class GtinCheckCubit : public Cubit<GtinCheckState> {
    Q_OBJECT
public:
    explicit GtinCheckCubit(OrderItem orderItem, QObject *parent = nullptr);

    const OrderItem &orderItem() const { return orderItem_; }
    // A new code clears the verdict on the one before.
    void onCodeChanged(const QString &code);
    void onConfirmed();

private:
    OrderItem orderItem_;
};

} // namespace palvik
