// ExchangeNotePrintDialog: the valid-until date of the exchange notes and one row per order line
// with its print button; each print sends one line's note to the chosen printer.
#pragma once

#include "core/date_time.h"
#include "core/ui/dialog/global_dialog.h"
#include "data/models/order/order.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class ExchangeNotePrintCubit;
class GlobalDateFormFieldWidget;
class GlobalPrintButtonCellWidget;
struct ExchangeNotePrintState;

class ExchangeNotePrintDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "ExchangeNotePrintDialog";
    // How far ahead the valid-until date may lie.
    static constexpr qint64 maxValidSeconds = 31'536'000;

    // The dialog takes the holder. receiptUid: only that receipt's lines are listed and the
    // notes print by the receipt.
    ExchangeNotePrintDialog(ExchangeNotePrintCubit *cubit, const Order &order, QString printerUid,
                            DateTime defaultValidUntil, std::optional<QString> receiptUid,
                            QWidget *parent = nullptr);
    ~ExchangeNotePrintDialog() override;

    // The order's lines with their notes; completes when the dialog closed.
    static QCoro::Task<> open(QWidget *from, Order order, QString printerUid, std::optional<QString> receiptUid);
    // The lines a dialog lists: every line, or those of the receipt.
    static QList<OrderItem> listedItems(const Order &order, const std::optional<QString> &receiptUid);

    ExchangeNotePrintCubit *cubit() const { return cubit_; }
    GlobalDateFormFieldWidget *dateField() const { return date_; }
    // The print buttons in the order of the rows, with their items' uids.
    const QList<GlobalPrintButtonCellWidget *> &printButtons() const { return buttons_; }
    const QList<QString> &rowItemUids() const { return uids_; }

private:
    void print(const QString &orderItemUid);
    void follow(const ExchangeNotePrintState &previous, const ExchangeNotePrintState &state);

    ExchangeNotePrintCubit *cubit_;
    QString printerUid_;
    QDate firstDay_;
    QDate lastDay_;
    GlobalDateFormFieldWidget *date_ = nullptr;
    QList<GlobalPrintButtonCellWidget *> buttons_;
    QList<QString> uids_;
};

} // namespace palvik
