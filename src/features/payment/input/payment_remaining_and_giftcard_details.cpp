// The method input's head: what is still to be paid, and what the looked-up card holds.
#include "features/payment/input/payment_remaining_and_giftcard_details.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "core/text_theme.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_intrinsic_key_values_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/payment/payment_close_warning_dialog.h"
#include "features/payment/payment_method_list_tile.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

PaymentRemainingAndGiftcardDetails::PaymentRemainingAndGiftcardDetails(OrderPaymentMethod paymentMethod, QWidget *parent)
    : QWidget(parent), method_(std::move(paymentMethod)) {
    setObjectName(QStringLiteral("PaymentRemainingAndGiftcardDetails"));
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 8);
    column->setSpacing(12);
    if (method_.minimumPaymentAmountOnOthers.sum() > 0)
        column->addWidget(new MinimumPaymentAmountsWidget(method_.minimumPaymentAmountOnOthers));
    row_ = new QHBoxLayout;
    row_->setSpacing(16);
    row_->addWidget(new PaymentMethodBadge(method_.paymentCode, 64, 36), 0, Qt::AlignVCenter);
    spacer_ = new QWidget;
    row_->addWidget(spacer_, 1);
    auto *amount = new QVBoxLayout;
    amount->setSpacing(2);
    QLabel *caption = plainLabel(t.remainingAmount(), text.bodyMedium);
    caption->setAlignment(Qt::AlignRight);
    amount->addWidget(caption);
    remaining_ = plainLabel(QString(), text.titleLarge.withWeight(600));
    remaining_->setObjectName(QStringLiteral("PaymentRemainingAmount"));
    remaining_->setAlignment(Qt::AlignRight);
    remaining_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    remaining_->setFocusPolicy(Qt::NoFocus);
    amount->addWidget(remaining_);
    row_->addLayout(amount);
    column->addLayout(row_);
}

void PaymentRemainingAndGiftcardDetails::update(const std::optional<Customer> &customer,
                                                const std::optional<GiftcardDetails> &giftcard, qint64 remainingAmount) {
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    const ColorTheme &colors = currentColorTheme();
    remaining_->setText(Price::fromInt(remainingAmount).displayable());

    std::optional<bool> ehf;
    if (method_.paymentCode == PaymentMethodCodeENUM::invoice && customer && customer->isCompanyOrB2B())
        ehf = customer->ehf.enabled;
    if (ehf != ehfShown_) {
        ehfShown_ = ehf;
        delete ehfChip_;
        ehfChip_ = nullptr;
        ehfLabel_ = nullptr;
        if (ehf) {
            ehfLabel_ = plainLabel(*ehf ? t.ehfActive() : t.ehfNotActive(), text.labelMedium.withColor(colors.white));
            ehfLabel_->setObjectName(QStringLiteral("PaymentEhfChip"));
            GlobalChipArgs chip;
            chip.backgroundColor = *ehf ? colors.green : colors.secondary;
            chip.child = ehfLabel_;
            chip.dense = true;
            ehfChip_ = new GlobalChipWidget(chip);
            row_->insertWidget(1, ehfChip_, 0, Qt::AlignVCenter);
            ehfChip_->show();
        }
    }

    if (giftcard != cardShown_) {
        cardShown_ = giftcard;
        delete card_;
        card_ = nullptr;
        spacer_->setVisible(!giftcard);
        if (giftcard) {
            GlobalIntrinsicKeyValuesArgs rows;
            rows.values << std::pair<QWidget *, QWidget *>{plainLabel(t.cardNumber()), plainLabel(giftcard->cardNumber)};
            rows.values << std::pair<QWidget *, QWidget *>{plainLabel(t.balance()),
                                                           plainLabel(Price::fromInt(giftcard->balance).displayable())};
            if (giftcard->validTo)
                rows.values << std::pair<QWidget *, QWidget *>{plainLabel(t.validTo()),
                                                               plainLabel(giftcard->validTo->toLocal().toDateString())};
            rows.keyStyle = text.bodyMedium;
            rows.valueStyle = text.bodyMedium.withWeight(600);
            card_ = new GlobalIntrinsicKeyValuesWidget(rows);
            card_->setObjectName(QStringLiteral("PaymentGiftcardDetails"));
            row_->insertWidget(row_->indexOf(spacer_), card_, 1);
            card_->show();
        }
    }
}

} // namespace palvik
