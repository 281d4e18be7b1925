// CountingHelpState: the coins and notes of one cash count, in the order of their rows; and
// CountingHelpCubit, its holder, started from an earlier count or from the device's currency.
#pragma once

#include "core/cubit.h"
#include "data/models/currency/currency_details.h"
#include "data/models/till/till_cash_report.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace palvik {

struct CountingHelpState {
    // Denomination (hundredths) to the number counted, in row order.
    using Counts = QList<std::pair<qint64, qint64>>;

    Counts coinCounts;
    Counts noteCounts;

    qint64 totalValueOfCounted() const;
    // Every row, zeros included, coins first.
    QList<CashDetail> cashDetails(const QString &currencyCode) const;
    bool operator==(const CountingHelpState &) const = default;
};

class CountingHelpCubit : public Cubit<CountingHelpState> {
    Q_OBJECT
public:
    // cashDetails: an earlier count, empty for a first one; then the rows come from the device's
    // denominations, as the backend listed them.
    CountingHelpCubit(QList<CashDetail> cashDetails, QList<CurrencyDenomination> deviceDenominations,
                      QString currencyCode, QObject *parent = nullptr);

    void onInit();
    CountingHelpState::Counts getInitialDemoninationsFromDeviceByType(CurrencyDenominationMaterialENUM material) const;
    CountingHelpState::Counts getInitialDemoninationsFromCashDetailsByType(CurrencyDenominationMaterialENUM material) const;
    // A negative quantity is ignored; a denomination not listed yet is added at the end.
    void onQuantityCountedChanged(CurrencyDenominationMaterialENUM material, qint64 denomination, qint64 quantity);

    QList<CashDetail> cashDetails() const { return state().cashDetails(currencyCode_); }
    // The count to hand back; nothing when there are no rows at all.
    std::optional<CashDetailsWithTotalAmount> result() const;

    // The quantity a field's text stands for: blanks dropped, anything but a whole number is 0.
    static qint64 quantityOfText(const QString &text);

private:
    QList<CashDetail> earlier_;
    QList<CurrencyDenomination> device_;
    QString currencyCode_;
};

} // namespace palvik
