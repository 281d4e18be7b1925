// OrderOpenAlreadyOpenDialog: asks whether to take over an order that is open on a till, naming
// that till when it can be read. It changes nothing on the backend.
#pragma once

#include "data/models/order/order.h"

#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class OrderOpenAlreadyOpenCubit;
class TillRepository;
struct OrderOpenAlreadyOpenState;

// The question's body: the first sentence, the till line and the question.
class OrderOpenAlreadyOpenBody : public QWidget {
    Q_OBJECT
public:
    OrderOpenAlreadyOpenBody(Order order, TillRepository &tillRepository, QWidget *parent = nullptr);
    ~OrderOpenAlreadyOpenBody() override;

    OrderOpenAlreadyOpenCubit &cubit() const { return *cubit_; }
    QLabel *tillLine() const { return till_; }

private:
    void onState(const OrderOpenAlreadyOpenState &previous, const OrderOpenAlreadyOpenState &state);

    OrderOpenAlreadyOpenCubit *cubit_;
    QLabel *till_;
};

class OrderOpenAlreadyOpenDialog {
public:
    // True: take it over; false: declined; nothing: dismissed otherwise.
    static QCoro::Task<std::optional<bool>> open(QWidget *from, Order order);
};

} // namespace palvik
