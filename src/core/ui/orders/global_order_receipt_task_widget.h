// GlobalOrderReceiptTaskWidget: one task that runs after a payment (arrow, type label, status chip).
#pragma once

#include "data/models/receipt/receipt_response.h"

#include <QColor>
#include <QWidget>

class QLabel;

namespace palvik {

struct ReceiptTaskChipColors {
    QColor text;
    QColor background;
    bool operator==(const ReceiptTaskChipColors &) const = default;
};

class GlobalOrderReceiptTaskWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalOrderReceiptTaskWidget(const BasicOrderReceiptTask &task, QWidget *parent = nullptr);
    // The status chip's colours of this view in the current theme.
    static ReceiptTaskChipColors colorsFor(OrderReceiptTaskStatusENUM status);

    QLabel *typeLabel() const { return typeLabel_; }
    QLabel *statusLabel() const { return statusLabel_; }

private:
    QLabel *typeLabel_;
    QLabel *statusLabel_;
};

} // namespace palvik
