// Gift cards of the demo tenant: the look-up of one card by its number under a provider, and
// the change of a card's end date. A card of another provider is known only under that
// provider's code, one of the payment terminal's provider only with its CVC too; a change names
// no provider, so it reaches the maker's own card of that number. Beside the seeded cards the
// routes add the maker's cards in every state the check shows (active with a large balance,
// inactive, past its date, never activated with the year 1) and one of the provider Hollin.
#include "api/gen/giftcard_update_request.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

namespace palvik::devbackend {

namespace {

const QString ownCode = QStringLiteral("TESKALGIFTCARD");
const QString terminalCode = QStringLiteral("PAYEX_GIFTCARD");
const QString hollinCode = QStringLiteral("HOLLIN");

DateTime utcDay(int year, int month, int day) {
    return *DateTime::fromFields({year, month, day, 10, 0, 0, 0}, true);
}

void addDemoCard(DemoTenant &tenant, const QString &number, const QString &code, qint64 balance,
                 api::GiftcardStatusENUM status, std::optional<DateTime> validTo, const QString &brand) {
    for (const DemoGiftcard &card : std::as_const(tenant.giftcards))
        if (card.record.cardNumber == number) return;
    DemoGiftcard card;
    card.record.cardNumber = number;
    card.extensionCode = code;
    card.record.balance = balance;
    card.record.cardId = tenant.giftcards.size() + 1;
    card.record.brandName = brand;
    card.record.issuerName = tenant.storeName;
    card.record.status = status;
    card.record.validTo = validTo;
    tenant.giftcards << card;
}

// The card the code names: a provider's own code, or none for the maker's and store credit.
bool answersTo(const DemoGiftcard &card, const QString &code) {
    if (!code.isEmpty()) return card.extensionCode == code;
    return card.extensionCode != terminalCode && card.extensionCode != hollinCode;
}

} // namespace

void addGiftcardRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    const QString brand = QStringLiteral("Gift card");
    addDemoCard(tenant, QStringLiteral("8000000000000001"), ownCode, 125000, api::GiftcardStatusENUM::active,
                utcDay(2099, 12, 31), brand);
    addDemoCard(tenant, QStringLiteral("8000000000000002"), ownCode, 5000, api::GiftcardStatusENUM::inactive,
                utcDay(2099, 12, 31), brand);
    addDemoCard(tenant, QStringLiteral("8000000000000003"), ownCode, 7500, api::GiftcardStatusENUM::active,
                utcDay(2020, 6, 30), brand);
    addDemoCard(tenant, QStringLiteral("8000000000000004"), ownCode, 0, api::GiftcardStatusENUM::inactive,
                DateTime::fromFields({1, 1, 1, 0, 0, 0, 0}, true), brand);
    addDemoCard(tenant, QStringLiteral("9000000000000001"), hollinCode, 30000, api::GiftcardStatusENUM::active,
                utcDay(2099, 12, 31), QStringLiteral("Hollin gift card"));

    backend.serve("getGiftcardDetails", [&tenant](const Call &call) {
        const QString number = call.param("giftcardNumber");
        const QString code = call.query("extensionCode").value_or(QString());
        const QString cvc = call.query("cvc").value_or(QString());
        for (const DemoGiftcard &card : std::as_const(tenant.giftcards)) {
            if (card.record.cardNumber != number || !answersTo(card, code)) continue;
            if (card.extensionCode == terminalCode && cvc != card.cvc) break;
            return ok(card.record);
        }
        return notFound(QStringLiteral("ErrGiftcardNotFound"), QStringLiteral("Gift card not found"));
    });

    backend.serve<api::GiftcardUpdateRequest>(
        "updateGiftcardDetails", [&tenant](const Call &call, const api::GiftcardUpdateRequest &body) {
            const QString number = call.param("giftcardNumber");
            for (DemoGiftcard &card : tenant.giftcards) {
                if (card.record.cardNumber != number || card.extensionCode != ownCode) continue;
                if (body.validTo) card.record.validTo = body.validTo;
                if (body.active)
                    card.record.status = *body.active ? api::GiftcardStatusENUM::active : api::GiftcardStatusENUM::inactive;
                if (body.note) card.record.note = *body.note;
                return ok(card.record);
            }
            return notFound(QStringLiteral("ErrGiftcardNotFound"), QStringLiteral("Gift card not found"));
        });
}

} // namespace palvik::devbackend
