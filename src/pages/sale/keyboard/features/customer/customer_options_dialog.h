// CustomerOptionsDialog: the keyboard sale's customer menu: edit the customer info or remove the
// customer from the order.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/enums/customers_enums.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CustomerOptionsDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "CustomerOptionsDialog";

    explicit CustomerOptionsDialog(const QString &customerName, QWidget *parent = nullptr);

    // None when dismissed.
    static QCoro::Task<std::optional<CustomerActionENUM>> open(QWidget *from, QString customerName);

    // In the order shown: edit, remove.
    const QList<QWidget *> &entries() const { return entries_; }

private:
    QList<QWidget *> entries_;
};

} // namespace palvik
