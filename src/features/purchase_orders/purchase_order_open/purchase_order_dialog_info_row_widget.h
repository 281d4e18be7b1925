// PurchaseOrderDialogInfoRowWidget: the read-only facts at the top of the purchase order dialog:
// the supplier's and the delivery address, who made and changed the order, its references, note
// and reservation date, and its totals (in both currencies when the order is in a foreign one).
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace palvik {

struct PurchaseOrderOpenState;

// One address block: title, name, phone and e-mail (only when given), the address ("Missing
// address" muted when empty) and postal code with city.
class PurchaseOrderAddressInfoWidget final : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString name;
        QString address;
        QString postalCode;
        QString city;
        std::optional<QString> phone;
        std::optional<QString> email;
    };
    explicit PurchaseOrderAddressInfoWidget(const Texts &texts, QWidget *parent = nullptr);
};

class PurchaseOrderDialogInfoRowWidget final : public QWidget {
    Q_OBJECT
public:
    // Needs the purchase order and its supplier loaded; shows nothing otherwise.
    explicit PurchaseOrderDialogInfoRowWidget(const PurchaseOrderOpenState &state, QWidget *parent = nullptr);
    // The amount lines as "key: value", top to bottom.
    QStringList amountLines() const { return amountLines_; }

private:
    QStringList amountLines_;
};

} // namespace palvik
