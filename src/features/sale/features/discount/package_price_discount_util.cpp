// The package price split: proportional shares, one exact-fit move and two absorbing passes.
#include "features/sale/features/discount/package_price_discount_util.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace palvik {
namespace {

bool isPriced(const PackagePriceLine &line) { return line.itemPrice >= 1 && line.quantityOrdered >= 1; }

qint64 truncatedTotal(qint64 unit, qint64 quantity) { return unit * quantity / 100; }

// One priced line while it is split.
struct PricedLine {
    const PackagePriceLine *line;
    qint64 unitPrice = 0;
};

} // namespace

qint64 PackagePriceDiscountUtil::lineAmount(qint64 unitValue, qint64 quantity) {
    return std::llround(static_cast<double>(unitValue * quantity) / 100.0);
}

qint64 PackagePriceDiscountUtil::_unitDiscountClosestTo(qint64 targetAmount, qint64 quantity) {
    if (quantity == 0) return 0;
    const auto distance = [&](qint64 v) { return std::llabs(lineAmount(v, quantity) - targetAmount); };
    qint64 value = std::llround(static_cast<double>(targetAmount * 100) / static_cast<double>(quantity));
    while (lineAmount(value, quantity) != targetAmount) {
        if (distance(value - 1) < distance(value)) --value;
        else if (distance(value + 1) < distance(value)) ++value;
        else break;
    }
    return value;
}

QMap<QString, qint64> PackagePriceDiscountUtil::calculateUnitDiscounts(const QList<PackagePriceLine> &lines,
                                                                      qint64 packagePrice) {
    QList<PricedLine> priced;
    qint64 pricedTotal = 0;
    qint64 unpricedTotal = 0;
    for (const PackagePriceLine &line : lines) {
        if (isPriced(line)) {
            priced.append(PricedLine{&line});
            pricedTotal += truncatedTotal(line.itemPrice, line.quantityOrdered);
        } else {
            unpricedTotal += lineAmount(line.itemPrice, line.quantityOrdered);
        }
    }
    if (priced.isEmpty() || pricedTotal == 0) return {};

    // Proportional shares; the rounding remainder goes to the first priced line.
    const qint64 target = packagePrice - unpricedTotal;
    QList<qint64> shares;
    qint64 remainder = target;
    for (const PricedLine &p : priced) {
        const double share = static_cast<double>(truncatedTotal(p.line->itemPrice, p.line->quantityOrdered)) /
                             static_cast<double>(pricedTotal) * 100.0 * static_cast<double>(target) / 100.0;
        shares.append(std::llround(share));
        remainder -= shares.last();
    }
    shares[0] += remainder;

    qint64 achieved = 0;
    for (qsizetype i = 0; i < priced.size(); ++i) {
        const qint64 quantity = priced[i].line->quantityOrdered;
        priced[i].unitPrice = std::clamp<qint64>(std::max<qint64>(shares[i], 0) * 100 / quantity, 0,
                                                 priced[i].line->itemPrice);
        achieved += truncatedTotal(priced[i].unitPrice, quantity);
    }

    // One line whose unit price can move so that the total fits exactly; the dearest wins.
    if (achieved != target) {
        qsizetype winner = -1;
        qint64 winnerCandidate = 0;
        for (qsizetype i = 0; i < priced.size(); ++i) {
            const qint64 quantity = priced[i].line->quantityOrdered;
            const qint64 needed = truncatedTotal(priced[i].unitPrice, quantity) + (target - achieved);
            qint64 candidate = needed * 100 / quantity;
            if (truncatedTotal(candidate, quantity) < needed) ++candidate;
            if (truncatedTotal(candidate, quantity) != needed || candidate < 0 ||
                candidate > priced[i].line->itemPrice)
                continue;
            if (winner < 0 || priced[i].unitPrice > priced[winner].unitPrice) {
                winner = i;
                winnerCandidate = candidate;
            }
        }
        if (winner >= 0) priced[winner].unitPrice = winnerCandidate;
    }

    QMap<QString, qint64> result;
    for (const PackagePriceLine &line : lines) result.insert(line.orderItemUid, 0);
    for (const PricedLine &p : priced) result[p.line->orderItemUid] = p.line->itemPrice - p.unitPrice;

    const auto differenceFromPackagePrice = [&] {
        qint64 cost = 0;
        for (const PricedLine &p : priced)
            cost += lineAmount(p.line->itemPrice, p.line->quantityOrdered) -
                    lineAmount(result.value(p.line->orderItemUid), p.line->quantityOrdered);
        return target - cost;
    };
    const auto absorbRemainingDifference = [&](const PricedLine &p, bool exactOnly) {
        const qint64 difference = differenceFromPackagePrice();
        if (difference == 0) return;
        const qint64 quantity = p.line->quantityOrdered;
        const qint64 wanted = lineAmount(result.value(p.line->orderItemUid), quantity) - difference;
        const qint64 discount = _unitDiscountClosestTo(wanted, quantity);
        if (discount < 0 || discount > p.line->itemPrice) return;
        if (exactOnly && lineAmount(discount, quantity) != wanted) return;
        result[p.line->orderItemUid] = discount;
    };

    // Exact moves first: the last line, then the others from the dearest unit down.
    QList<PricedLine> others = priced.mid(0, priced.size() - 1);
    std::stable_sort(others.begin(), others.end(),
                     [](const PricedLine &a, const PricedLine &b) { return a.unitPrice > b.unitPrice; });
    absorbRemainingDifference(priced.last(), true);
    for (const PricedLine &p : others) absorbRemainingDifference(p, true);
    for (const PricedLine &p : priced) absorbRemainingDifference(p, false);
    return result;
}

} // namespace palvik
