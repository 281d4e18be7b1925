// The gift card check's state holder.
#include "features/giftcard/giftcard_details_cubit.h"

#include "api/device_context.h"
#include "data/repository/giftcard_repository.h"
#include "features/giftcard/gift_card_form_data.h"
#include "features/sale/start_unawaited.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

bool GiftcardDetailsState::canEditShownCard(int index) const {
    if (selectedGiftcardType != GiftcardTypeSelectedENUM::teskal || !giftcardDetails.isComplete()) return false;
    const QList<GiftcardDetails> &cards = giftcardDetails.value();
    if (index < 0 || index >= cards.size() || index >= shownLookups.size()) return false;
    return shownLookups.at(index).teskalCard && cards.at(index).canEditValidToDate();
}

std::optional<GiftcardTypeSelectedENUM> GiftcardDetailsCubit::typeOf(std::optional<ExtendedGiftcardExtensionCodeENUM> code) {
    if (!code) return std::nullopt;
    switch (*code) {
    case ExtendedGiftcardExtensionCodeENUM::teskalgiftcard:
        return GiftcardTypeSelectedENUM::teskal;
    case ExtendedGiftcardExtensionCodeENUM::hollin:
        return GiftcardTypeSelectedENUM::hollin;
    case ExtendedGiftcardExtensionCodeENUM::payexGiftcard:
        return GiftcardTypeSelectedENUM::payex;
    default:
        return std::nullopt;
    }
}

GiftcardDetailsCubit::GiftcardDetailsCubit(GiftcardRepository &repository, QList<GiftcardMetaData> initialCardsMetaData,
                                           TeskalUser user,
                                           std::optional<ExtendedGiftcardExtensionCodeENUM> defaultExtensionCode,
                                           QObject *parent)
    : Cubit(GiftcardDetailsState{}, parent), repository_(repository), user_(std::move(user)) {
    GiftcardDetailsState s;
    s.initialCardsMetaData = std::move(initialCardsMetaData);
    s.selectedGiftcardType = typeOf(defaultExtensionCode);
    emit(s);
    if (!s.initialCardsMetaData.isEmpty()) {
        QList<GiftcardLookup> cards;
        for (const GiftcardMetaData &card : std::as_const(s.initialCardsMetaData))
            cards << GiftcardLookup{card, card.extensionCode == ExtendedGiftcardExtensionCodeENUM::teskalgiftcard};
        startUnawaited(getGiftcardDetails(std::move(cards)));
    }
}

void GiftcardDetailsCubit::onGiftcardNumberQueryChanged(const QString &text) {
    GiftcardDetailsState s = state();
    s.giftcardNumberQuery = text;
    emit(std::move(s));
}

void GiftcardDetailsCubit::onGiftcardCvcQueryChanged(const QString &text) {
    GiftcardDetailsState s = state();
    s.giftcardCvcQuery = text;
    emit(std::move(s));
}

void GiftcardDetailsCubit::onGiftcardTypeChanged(GiftcardTypeSelectedENUM type) {
    GiftcardDetailsState s = state();
    s.selectedGiftcardType = type;
    emit(std::move(s));
}

QCoro::Task<> GiftcardDetailsCubit::onQuerySubmitted() {
    const GiftcardDetailsState &s = state();
    if (s.giftcardNumberQuery.isEmpty()) co_return;
    GiftcardMetaData card;
    card.number = s.giftcardNumberQuery;
    if (s.selectedGiftcardType == GiftcardTypeSelectedENUM::payex)
        card.extensionCode = ExtendedGiftcardExtensionCodeENUM::payexGiftcard;
    else if (s.selectedGiftcardType == GiftcardTypeSelectedENUM::hollin)
        card.extensionCode = ExtendedGiftcardExtensionCodeENUM::hollin;
    if (s.isPayexGiftcard()) card.cvc = s.giftcardCvcQuery;
    const bool teskal = s.selectedGiftcardType == GiftcardTypeSelectedENUM::teskal;
    QList<GiftcardLookup> lookups;
    lookups.append(GiftcardLookup{std::move(card), teskal});
    co_await getGiftcardDetails(std::move(lookups));
}

QCoro::Task<> GiftcardDetailsCubit::getGiftcardDetails(QList<GiftcardLookup> cards) {
    if (state().giftcardDetails.isInProgress()) co_return;
    QPointer<CubitBase> self(this);
    {
        GiftcardDetailsState s = state();
        s.giftcardDetails = AsyncData<QList<GiftcardDetails>>::inProgress();
        emit(std::move(s));
    }
    QList<GiftcardDetails> read;
    std::exception_ptr failure;
    try {
        for (const GiftcardLookup &card : std::as_const(cards)) {
            read << co_await repository_.getGiftcardDetails(card.metaData.cvc, card.metaData.extensionCode,
                                                            card.metaData.number.trimmed(), user_.storeUid,
                                                            user_.tenantUid);
            if (!self) co_return;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    GiftcardDetailsState s = state();
    if (failure) {
        // Cards read before the failure are dropped with it.
        s.giftcardDetails = AsyncData<QList<GiftcardDetails>>::failed(exceptionMessage(failure));
        emit(s);
        s.giftcardDetails = AsyncData<QList<GiftcardDetails>>::idle();
        s.shownLookups.clear();
        emit(std::move(s));
        co_return;
    }
    s.giftcardDetails = AsyncData<QList<GiftcardDetails>>::complete(std::move(read));
    s.shownLookups = std::move(cards);
    emit(std::move(s));
}

QCoro::Task<> GiftcardDetailsCubit::onEditValidTo(GiftCardFormData formData) {
    QPointer<CubitBase> self(this);
    {
        GiftcardDetailsState s = state();
        s.giftcardUpdate = AsyncData<GiftcardDetails>::inProgress();
        emit(std::move(s));
    }
    std::optional<GiftcardDetails> updated;
    std::exception_ptr failure;
    try {
        const DeviceContext &device = requireDeviceContext();
        updated = co_await repository_.updateGiftcardDetails(formData.toGiftCardUpdate(), formData.cardNumber,
                                                             device.storeUid(), device.tenantUid());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    GiftcardDetailsState s = state();
    if (failure) {
        s.giftcardUpdate = AsyncData<GiftcardDetails>::failed(exceptionMessage(failure));
        emit(std::move(s));
        co_return;
    }
    s.giftcardUpdate = AsyncData<GiftcardDetails>::complete(*updated);
    emit(s);
    if (!s.giftcardDetails.data || s.giftcardDetails.data->isEmpty()) co_return;
    // Each card again under its own provider and code: by its number alone another provider's
    // card of that number, or none, would show in its place.
    co_await getGiftcardDetails(s.shownLookups);
}

} // namespace palvik
