// Labels that take arguments or combine messages, and the lenient status reading, of the
// product, purchasing and label printing enumerations.
#include "data/models/enums/products_enum_operations.h"

#include "l10n/app_localizations.h"

namespace palvik {

QString label(PurchaseOrderActiveActionENUM action, int confirmedReceivements) {
    const AppLocalizations &l = AppLocalizations::current();
    switch (action) {
    case PurchaseOrderActiveActionENUM::receive:
        if (confirmedReceivements < 1)
            return l.receive();
        return l.receive() + QStringLiteral("\n(") + QString::number(confirmedReceivements) +
               QLatin1Char(' ') + l.confirmedReceivementsButtonLabel().toLower() + QLatin1Char(')');
    case PurchaseOrderActiveActionENUM::directReceive:
        return l.directReceive();
    case PurchaseOrderActiveActionENUM::sendToSupplier:
        return l.sendToSupplier();
    case PurchaseOrderActiveActionENUM::setAsReceived:
        return l.setAsReceived();
    }
    return QString();
}

namespace {

std::optional<LabelSizeENUM> sizeOf(LabelENUM label) {
    switch (label) {
    case LabelENUM::swaggerGeneratedUnknown: return std::nullopt;
    case LabelENUM::value_40x50BarcodeNameSku:
    case LabelENUM::value_40x50BarcodeNameSkuPrice: return LabelSizeENUM::value_40x50;
    case LabelENUM::value_40x27BarcodeNameSku:
    case LabelENUM::value_40x27BarcodeNameSkuPrice: return LabelSizeENUM::value_40x27;
    case LabelENUM::value_36x20BarcodeNameSku:
    case LabelENUM::value_36x20BarcodeNameSkuPrice: return LabelSizeENUM::value_36x20;
    case LabelENUM::value_51x25BarcodeNameSku:
    case LabelENUM::value_51x25BarcodeNameSkuPrice: return LabelSizeENUM::value_51x25;
    }
    return std::nullopt;
}

bool withPrice(LabelENUM label) {
    switch (label) {
    case LabelENUM::value_40x50BarcodeNameSkuPrice:
    case LabelENUM::value_40x27BarcodeNameSkuPrice:
    case LabelENUM::value_36x20BarcodeNameSkuPrice:
    case LabelENUM::value_51x25BarcodeNameSkuPrice: return true;
    default: return false;
    }
}

} // namespace

QString labelWithoutSize(LabelENUM label) {
    if (label == LabelENUM::swaggerGeneratedUnknown)
        return enumName(label);
    const AppLocalizations &l = AppLocalizations::current();
    return withPrice(label) ? l.labelENUMBarcodeNameSkuPrice() : l.labelENUMBarcodeNameSku();
}

QString label(LabelENUM label) {
    const std::optional<LabelSizeENUM> size = sizeOf(label);
    if (!size)
        return enumName(label);
    return palvik::label(*size) + QLatin1Char(' ') + labelWithoutSize(label);
}

std::optional<ReceivementStatusENUM> receivementStatusFromString(const QString &text) {
    if (text.isEmpty())
        return std::nullopt;
    const QString wanted = text.trimmed().toLower();
    for (ReceivementStatusENUM status : enumMembers<ReceivementStatusENUM>()) {
        const std::optional<QString> value = enumValue(status);
        if (value && value->toLower() == wanted)
            return status;
    }
    return std::nullopt;
}

} // namespace palvik
