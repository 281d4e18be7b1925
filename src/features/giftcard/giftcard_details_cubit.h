// GiftcardDetailsCubit: the gift card check: the typed number and CVC, the provider chosen for
// them, the cards read (typed or handed in by the opener) and the valid-to change. It keeps the
// key each shown card was read with, so a re-read after a change asks for the same cards and
// only the maker's own cards offer a change of date.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/teskal_user.h"
#include "data/models/giftcard/giftcard_details.h"
#include "data/models/giftcard/giftcard_meta_data.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GiftcardRepository;
struct GiftCardFormData;

// GiftcardTypeSelectedENUM (teskal, hollin, payex) is the client enumeration of sale_enums.h.

// One card to read, and whether it is a card of the maker's own gift card.
struct GiftcardLookup {
    GiftcardMetaData metaData;
    bool teskalCard = false;
    bool operator==(const GiftcardLookup &) const = default;
};

struct GiftcardDetailsState {
    QString giftcardNumberQuery;
    QString giftcardCvcQuery;
    QList<GiftcardMetaData> initialCardsMetaData;
    AsyncData<QList<GiftcardDetails>> giftcardDetails;
    AsyncData<GiftcardDetails> giftcardUpdate;
    std::optional<GiftcardTypeSelectedENUM> selectedGiftcardType;
    // What the shown cards were read with, in their order.
    QList<GiftcardLookup> shownLookups;

    bool isPayexGiftcard() const { return selectedGiftcardType == GiftcardTypeSelectedENUM::payex; }
    // The date of the shown card at index may be changed here.
    bool canEditShownCard(int index) const;
    bool operator==(const GiftcardDetailsState &) const = default;
};

class GiftcardDetailsCubit final : public Cubit<GiftcardDetailsState> {
public:
    // The lookups send the tenant and store of user; the provider starts as the tenant's default.
    GiftcardDetailsCubit(GiftcardRepository &repository, QList<GiftcardMetaData> initialCardsMetaData, TeskalUser user,
                         std::optional<ExtendedGiftcardExtensionCodeENUM> defaultExtensionCode,
                         QObject *parent = nullptr);

    void onGiftcardNumberQueryChanged(const QString &text);
    void onGiftcardCvcQueryChanged(const QString &text);
    void onGiftcardTypeChanged(GiftcardTypeSelectedENUM type);
    QCoro::Task<> onQuerySubmitted();
    QCoro::Task<> onEditValidTo(GiftCardFormData formData);

    static std::optional<GiftcardTypeSelectedENUM> typeOf(std::optional<ExtendedGiftcardExtensionCodeENUM> code);

private:
    // Ignored while a read runs.
    QCoro::Task<> getGiftcardDetails(QList<GiftcardLookup> cards);

    GiftcardRepository &repository_;
    TeskalUser user_;
};

} // namespace palvik
