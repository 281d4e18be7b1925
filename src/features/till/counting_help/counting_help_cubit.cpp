// The counting help's state holder.
#include "features/till/counting_help/counting_help_cubit.h"

namespace palvik {

namespace {
// Sets a count, keeping the denomination's first position.
void setCount(CountingHelpState::Counts &counts, qint64 denomination, qint64 quantity) {
    for (auto &entry : counts) {
        if (entry.first == denomination) {
            entry.second = quantity;
            return;
        }
    }
    counts.append({denomination, quantity});
}
} // namespace

qint64 CountingHelpState::totalValueOfCounted() const {
    qint64 total = 0;
    for (const auto &[denomination, quantity] : coinCounts) total += denomination * quantity;
    for (const auto &[denomination, quantity] : noteCounts) total += denomination * quantity;
    return total;
}

QList<CashDetail> CountingHelpState::cashDetails(const QString &currencyCode) const {
    QList<CashDetail> out;
    const auto add = [&](const Counts &counts, CurrencyDenominationMaterialENUM material) {
        for (const auto &[denomination, quantity] : counts)
            out << CashDetail{currencyCode, denomination, material, quantity, denomination * quantity};
    };
    add(coinCounts, CurrencyDenominationMaterialENUM::coin);
    add(noteCounts, CurrencyDenominationMaterialENUM::note);
    return out;
}

CountingHelpCubit::CountingHelpCubit(QList<CashDetail> cashDetails, QList<CurrencyDenomination> deviceDenominations,
                                     QString currencyCode, QObject *parent)
    : Cubit(CountingHelpState{}, parent), earlier_(std::move(cashDetails)), device_(std::move(deviceDenominations)),
      currencyCode_(std::move(currencyCode)) {
    onInit();
}

void CountingHelpCubit::onInit() {
    const bool fromEarlier = !earlier_.isEmpty();
    const auto counts = [&](CurrencyDenominationMaterialENUM material) {
        return fromEarlier ? getInitialDemoninationsFromCashDetailsByType(material)
                           : getInitialDemoninationsFromDeviceByType(material);
    };
    emit(CountingHelpState{counts(CurrencyDenominationMaterialENUM::coin), counts(CurrencyDenominationMaterialENUM::note)});
}

CountingHelpState::Counts
CountingHelpCubit::getInitialDemoninationsFromDeviceByType(CurrencyDenominationMaterialENUM material) const {
    CountingHelpState::Counts counts;
    for (const CurrencyDenomination &d : device_)
        if (d.material == material) setCount(counts, d.denomination, 0);
    return counts;
}

CountingHelpState::Counts
CountingHelpCubit::getInitialDemoninationsFromCashDetailsByType(CurrencyDenominationMaterialENUM material) const {
    CountingHelpState::Counts counts;
    for (const CashDetail &d : earlier_)
        if (d.material == material) setCount(counts, d.denomination, d.quantityCounted);
    return counts;
}

void CountingHelpCubit::onQuantityCountedChanged(CurrencyDenominationMaterialENUM material, qint64 denomination,
                                                 qint64 quantity) {
    if (quantity < 0) return;
    CountingHelpState next = state();
    if (material == CurrencyDenominationMaterialENUM::coin)
        setCount(next.coinCounts, denomination, quantity);
    else if (material == CurrencyDenominationMaterialENUM::note)
        setCount(next.noteCounts, denomination, quantity);
    else
        return;
    emit(std::move(next));
}

std::optional<CashDetailsWithTotalAmount> CountingHelpCubit::result() const {
    QList<CashDetail> details = cashDetails();
    if (details.isEmpty()) return std::nullopt;
    return CashDetailsWithTotalAmount{std::move(details), state().totalValueOfCounted()};
}

qint64 CountingHelpCubit::quantityOfText(const QString &text) {
    QString digits;
    for (const QChar c : text)
        if (!c.isSpace()) digits += c;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace palvik
