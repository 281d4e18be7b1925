// The loyalty-point balance line of the sale's customer.
#include "pages/sale/keyboard/features/customer/customer_loyalty_points_widget.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/rich_text_builder.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

namespace {
const QColor destructiveRed(0xFFD5110F);
}

CustomerLoyaltyPointsWidget::CustomerLoyaltyPointsWidget(SaleCubit &sale, QWidget *parent)
    : QWidget(parent), sale_(&sale) {
    setObjectName(QStringLiteral("customerLoyaltyPoints"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    line_ = new QLabel;
    line_->setObjectName(QStringLiteral("loyaltyPointsLine"));
    row->addWidget(line_);
    QPointer<SaleCubit> held(&sale);
    refresh_ = new GlobalButtonIcon({.icon = 0xE5D5, // refresh
                                     .onPressed = [held, this] {
                                         if (held) startUnawaited(held->onFetchCustomerLoyaltyPoints(), this);
                                     }});
    refresh_->setObjectName(QStringLiteral("loyaltyPointsRefresh"));
    refresh_->setFixedSize(24, 24);
    row->addWidget(refresh_);
    row->addStretch(1);
    sale.listen(this, [this](const SaleState &, const SaleState &current) { sync(current); });
    sync(sale.state());
}

void CustomerLoyaltyPointsWidget::sync(const SaleState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    const AsyncData<CustomerLoyaltyPoints> &points = state.customerLoyaltyPoints;
    RichTextBuilder text;
    text.addSpaces = false;
    if (points.isError()) {
        text.spans = {SimpleRichTextX::normal(t.loyaltyPointsBalance() + QStringLiteral(": ") + t.tryAgain())
                          .color(destructiveRed)};
    } else if (points.isComplete() && points.data) {
        text.spans = {SimpleRichTextX::normal(t.loyaltyPointsBalance() + QStringLiteral(": ")),
                      SimpleRichTextX::semiBold(Price::fromInt(points.data->balance).displayable())};
    } else {
        text.spans = {SimpleRichTextX::normal(t.loyaltyPointsBalance() + QStringLiteral(": ..."))
                          .color(currentColorTheme().secondaryText)};
    }
    line_->setTextFormat(Qt::RichText);
    line_->setText(text.html());
}

} // namespace palvik
