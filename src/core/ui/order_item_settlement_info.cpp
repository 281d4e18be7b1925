// The settlement line of an order line.
#include "core/ui/order_item_settlement_info.h"

#include "core/service_type_icons.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/payment/settlement.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

namespace {
const QColor green(0xFF089F3F);
}

QString OrderItemSettlementInfo::text(const Settlement &settlement) {
    const AppLocalizations &t = AppLocalizations::current();
    QString what = settlement.isInvoice() ? t.invoice() + QStringLiteral(" ") + t.created().toLower()
                   : settlement.amount < 0 ? t.paymentRefunded()
                                           : t.paid();
    if (settlement.settledAt) what += QStringLiteral(" ") + formatDateTime(*settlement.settledAt);
    return what;
}

OrderItemSettlementInfo::OrderItemSettlementInfo(const Settlement &settlement, QWidget *parent) : QWidget(parent) {
    auto *r = new QHBoxLayout(this);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(4);
    r->addWidget(iconLabel(Icons::check, 14, green));
    r->addWidget(plainLabel(text(settlement), currentTextTheme().bodySmall.withColor(green)), 1);
}

} // namespace palvik
