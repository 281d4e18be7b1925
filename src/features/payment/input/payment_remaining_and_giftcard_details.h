// PaymentRemainingAndGiftcardDetails: the head of the method input: the minimum amounts, the
// method's badge, the EHF chip of an invoice to a business, the looked-up card and the remaining
// amount.
#pragma once

#include "data/models/customer/customer.h"
#include "data/models/giftcard/giftcard_details.h"
#include "data/models/payment/order_payment_method.h"

#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace palvik {

class PaymentRemainingAndGiftcardDetails : public QWidget {
    Q_OBJECT
public:
    PaymentRemainingAndGiftcardDetails(OrderPaymentMethod paymentMethod, QWidget *parent = nullptr);

    // Follows the input's state; the card part is made anew only when the card changes.
    void update(const std::optional<Customer> &customer, const std::optional<GiftcardDetails> &giftcard,
                qint64 remainingAmount);

    QLabel *remainingAmountLabel() const { return remaining_; }
    // "EHF Active" / "EHF Not Active", or nullptr without a chip.
    QLabel *ehfChipLabel() const { return ehfLabel_; }
    QWidget *giftcardDetails() const { return card_; }

private:
    OrderPaymentMethod method_;
    QHBoxLayout *row_ = nullptr;
    QWidget *ehfChip_ = nullptr;
    QLabel *ehfLabel_ = nullptr;
    std::optional<bool> ehfShown_;
    QWidget *card_ = nullptr;
    QWidget *spacer_ = nullptr;
    std::optional<GiftcardDetails> cardShown_;
    QLabel *remaining_ = nullptr;
};

} // namespace palvik
