// GtinCheckHandler: wraps a dialog's content and, while it is the most recently mounted
// handler, opens the product code check for each line asked for and hands back the answer.
#pragma once

#include "data/models/order/order_item.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

namespace palvik {

class GtinCheckHandler : public QWidget {
    Q_OBJECT
public:
    explicit GtinCheckHandler(QWidget *child, QWidget *parent = nullptr);
    ~GtinCheckHandler() override;

    QWidget *child() const { return child_; }

private:
    QCoro::Task<> serve(OrderItem item);

    QWidget *child_ = nullptr;
};

} // namespace palvik
