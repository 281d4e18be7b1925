// GiftcardCreateCubit: the state of the gift card product dialog: the card kind, the switches
// and the backend's answer about a named card.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/enums/client_enums.h"
#include "data/models/giftcard/giftcard_details.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceManager;
class GiftcardRepository;

struct GiftcardCreateState {
    // A card of the payment terminal's provider; never changes.
    bool isPayex = false;
    AsyncData<GiftcardDetails> giftcardDetails;
    bool isReturn = false;
    bool useExistingCardNumber = false;

    // A named card is checked with the backend before the dialog closes.
    bool showCardNumberInput() const { return isPayex || useExistingCardNumber || isReturn; }
    bool showCvcInput() const { return isPayex; }
    bool operator==(const GiftcardCreateState &) const = default;
};

class GiftcardCreateCubit : public Cubit<GiftcardCreateState> {
    Q_OBJECT
public:
    // device: where the store and tenant of the look-up are read.
    GiftcardCreateCubit(GiftcardRepository &repository, DeviceManager &device, bool isPayex, bool isReturn,
                        QObject *parent = nullptr);

    void onReturnChanged(bool value);
    void onUseExistingCardNumberChanged(bool value);
    QCoro::Task<> onGetGiftCardDetails(std::optional<QString> cvc,
                                       std::optional<ExtendedGiftcardExtensionCodeENUM> extensionCode,
                                       QString cardNumber);

private:
    GiftcardRepository &repository_;
    DeviceManager &device_;
    // Only the answer to the latest look-up counts.
    quint64 lookup_ = 0;
};

} // namespace palvik
