// GiftcardRepository: a gift card's look-up and its changes.
#pragma once

#include "data/models/enums/sale_enums.h"
#include "data/models/giftcard/giftcard_details.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class GiftcardRepository {
public:
    explicit GiftcardRepository(CoreApi &api) : api_(api) {}

    // An empty CVC is sent as none; an unknown or absent code sends no "extensionCode".
    QCoro::Task<GiftcardDetails>
    getGiftcardDetails(std::optional<QString> cvc,
                       std::optional<ExtendedGiftcardExtensionCodeENUM> extensionCode, QString giftcardNumber,
                       QString storeUid, QString tenantUid);
    QCoro::Task<GiftcardDetails> updateGiftcardDetails(GiftCardUpdate update, QString giftcardNumber,
                                                       QString storeUid, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
