// Gift cards of the demo tenant: the look-up of one card by its number; a card of the payment
// terminal's provider is known only under that code and with its CVC.
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

namespace palvik::devbackend {

void addGiftcardRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    backend.serve("getGiftcardDetails", [&tenant](const Call &call) {
        const QString number = call.param("giftcardNumber");
        const QString code = call.query("extensionCode").value_or(QString());
        const QString cvc = call.query("cvc").value_or(QString());
        for (const DemoGiftcard &card : tenant.giftcards) {
            if (card.record.cardNumber != number) continue;
            const bool terminalCard = card.extensionCode == QLatin1String("PAYEX_GIFTCARD");
            if (terminalCard && (code != card.extensionCode || cvc != card.cvc)) break;
            return ok(card.record);
        }
        return notFound(QStringLiteral("ErrGiftcardNotFound"), QStringLiteral("Gift card not found"));
    });
}

} // namespace palvik::devbackend
