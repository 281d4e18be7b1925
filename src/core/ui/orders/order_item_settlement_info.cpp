// The settlement line of an order line.
#include "core/ui/orders/order_item_settlement_info.h"

#include "core/day_boundaries.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {
namespace {
constexpr QRgb kGreen = 0xFF066F2C;
}

QString OrderItemSettlementInfo::textOf(const Settlement &settlement) {
    const AppLocalizations &l10n = AppLocalizations::current();
    QString what;
    if (settlement.isInvoice())
        what = l10n.invoice() + QLatin1Char(' ') + l10n.created().toLower();
    else if (settlement.amount < 0)
        what = l10n.paymentRefunded();
    else
        what = l10n.paid();
    const QString time = DateTimeX::toUserFacedTime(settlement.settledAt);
    return time.isEmpty() ? what : what + QLatin1Char(' ') + time;
}

OrderItemSettlementInfo::OrderItemSettlementInfo(const Settlement &settlement, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("orderItemSettlementInfo"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(iconLabel(0xE5CA, 16, QColor(kGreen)), 0, Qt::AlignVCenter); // check
    label_ = plainLabel(textOf(settlement), currentTextTheme().bodyMedium.withColor(QColor(kGreen)));
    row->addWidget(label_, 1);
}

} // namespace palvik
