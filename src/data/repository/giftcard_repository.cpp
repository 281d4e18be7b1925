// The gift card calls.
#include "data/repository/giftcard_repository.h"

#include "api/core_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<GiftcardDetails>
GiftcardRepository::getGiftcardDetails(std::optional<QString> cvc,
                                       std::optional<ExtendedGiftcardExtensionCodeENUM> extensionCode,
                                       QString giftcardNumber, QString storeUid, QString tenantUid) {
    if (cvc && cvc->isEmpty()) cvc.reset();
    return guardedModel<GiftcardDetails>(
        api_.getGiftcardDetails(tenantUid, storeUid, giftcardNumber, toApi(extensionCode), cvc));
}

QCoro::Task<GiftcardDetails> GiftcardRepository::updateGiftcardDetails(GiftCardUpdate update,
                                                                       QString giftcardNumber,
                                                                       QString storeUid, QString tenantUid) {
    return guardedModel<GiftcardDetails>(
        api_.updateGiftcardDetails(tenantUid, storeUid, giftcardNumber, update.toTeskalCore()));
}

} // namespace palvik
