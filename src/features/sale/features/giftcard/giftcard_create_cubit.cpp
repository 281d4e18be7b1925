// The gift card product dialog's state holder.
#include "features/sale/features/giftcard/giftcard_create_cubit.h"

#include "app/device_manager.h"
#include "data/repository/giftcard_repository.h"

#include <QPointer>

namespace palvik {

GiftcardCreateCubit::GiftcardCreateCubit(GiftcardRepository &repository, DeviceManager &device, bool isPayex,
                                         bool isReturn, QObject *parent)
    : Cubit(GiftcardCreateState{.isPayex = isPayex, .isReturn = isReturn}, parent), repository_(repository),
      device_(device) {}

void GiftcardCreateCubit::onReturnChanged(bool value) {
    GiftcardCreateState next = state();
    next.isReturn = value;
    emit(std::move(next));
}

void GiftcardCreateCubit::onUseExistingCardNumberChanged(bool value) {
    GiftcardCreateState next = state();
    next.useExistingCardNumber = value;
    emit(std::move(next));
}

QCoro::Task<> GiftcardCreateCubit::onGetGiftCardDetails(std::optional<QString> cvc,
                                                        std::optional<ExtendedGiftcardExtensionCodeENUM> extensionCode,
                                                        QString cardNumber) {
    QPointer self(this);
    const quint64 lookup = ++lookup_;
    GiftcardCreateState checking = state();
    checking.giftcardDetails = AsyncData<GiftcardDetails>::inProgress();
    emit(std::move(checking));
    const QString storeUid = device_.storeUid();
    const QString tenantUid = device_.tenantUid();
    std::optional<GiftcardDetails> details;
    std::exception_ptr error;
    try {
        details = co_await repository_.getGiftcardDetails(std::move(cvc), extensionCode, std::move(cardNumber),
                                                          storeUid, tenantUid);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || lookup != lookup_) co_return;
    GiftcardCreateState next = state();
    next.giftcardDetails = details ? AsyncData<GiftcardDetails>::complete(std::move(*details))
                                   : AsyncData<GiftcardDetails>::failed(exceptionMessage(error));
    emit(std::move(next));
}

} // namespace palvik
