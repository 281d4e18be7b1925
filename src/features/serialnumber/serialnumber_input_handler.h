// SerialnumberInputHandler: wraps a dialog's content and serves the serial number requests of
// its state holders, with the single dialog for exactly one piece and the multi dialog
// otherwise; a dismissed dialog answers the request unchanged.
#pragma once

#include "core/ui/items_action/items_action_services.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

namespace palvik {

namespace serialnumber_handler {
class SerialnumberInputCubit;
}

class SerialnumberInputHandler : public QWidget {
    Q_OBJECT
public:
    explicit SerialnumberInputHandler(QWidget *child, QWidget *parent = nullptr);
    ~SerialnumberInputHandler() override;

    serialnumber_handler::SerialnumberInputCubit &cubit() const { return *cubit_; }
    QWidget *child() const { return child_; }

    static QCoro::Task<SerialnumberInputResult> openSerialnumberInput(QWidget *context, SerialnumberItem item);

private:
    QCoro::Task<> serve(SerialnumberItem item);

    QWidget *child_ = nullptr;
    serialnumber_handler::SerialnumberInputCubit *cubit_ = nullptr;
};

} // namespace palvik
