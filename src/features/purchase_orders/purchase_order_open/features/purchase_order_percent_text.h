// The texts of percentages kept in hundredths ("12.5" for 1250) as the purchase order dialogs
// show them: a full stop before decimals, none when whole.
#pragma once

#include <QString>
#include <QtGlobal>

namespace palvik {

inline QString purchaseOrderPercentText(qint64 hundredths) {
    const qint64 whole = hundredths / 100;
    const qint64 rest = qAbs(hundredths % 100);
    const QString sign = hundredths < 0 && whole == 0 ? QStringLiteral("-") : QString();
    if (rest == 0) return QString::number(whole);
    QString decimals = QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    if (decimals.endsWith(u'0')) decimals.chop(1);
    return sign + QString::number(whole) + u'.' + decimals;
}

} // namespace palvik
