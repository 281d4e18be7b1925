// TurnoverReportStoresOrderDetailsReportWidget: the one order at the bottom of the turnover
// drill-down, in place of the table: its number, document number and dates (as an invoice when
// it was paid by invoice, with the due date of the invoice's "DUE_DATE"), the customer, and a
// table of its lines.
#pragma once

#include "data/models/order/order.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace palvik {

class GlobalButtonText;
class GlobalTableRowWidget;

struct TurnoverReportOrderDetailsArgs {
    // The first line takes the focus when shown.
    bool focusFirstRow = false;
    Order order;
    // Arrow Up on the first line.
    std::function<void()> onFirstRowUp;
};

// No Q_OBJECT: nothing to signal, and the moc unit of the area stays free of model headers.
class TurnoverReportStoresOrderDetailsReportWidget : public QWidget {
public:
    explicit TurnoverReportStoresOrderDetailsReportWidget(TurnoverReportOrderDetailsArgs args,
                                                          QWidget *parent = nullptr);

    // Paid by invoice: any settlement with the invoice code.
    static bool isInvoice(const Order &order);
    // The last invoice settlement's "DUE_DATE" that reads as a date.
    static std::optional<DateTime> dueDate(const Order &order);

    // The label and value texts of the order information, top to bottom.
    QList<std::pair<QString, QString>> informationPairs() const;
    // The order number link outside the invoice layout; null for an invoice.
    GlobalButtonText *orderLink() const { return orderLink_; }
    // The customer's lines: name, address, postal code and city.
    QStringList customerLines() const;
    const QList<GlobalTableRowWidget *> &lines() const { return lines_; }

private:
    QList<std::pair<QString, QString>> information_;
    QList<QLabel *> customer_;
    GlobalButtonText *orderLink_ = nullptr;
    QList<GlobalTableRowWidget *> lines_;
};

} // namespace palvik
