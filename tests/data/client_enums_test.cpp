// Client enumerations: labels in two languages, the constants whose labels are their names or
// fixed texts, lists, predicates, colours, icons, and the conversions that take strings.
#include "core/app_exception.h"
#include "core/color_theme.h"
#include "data/models/enums/client_enums.h"
#include "l10n/localization_scope.h"

#include <QLabel>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace palvik;

namespace {

struct LabelCase {
    const char *what;
    std::function<QString()> label;
    QString english;
    QString bokmal;
};

} // namespace

TEST(ClientEnumLabels, InEnglishAndBokmal) {
    const LabelCase cases[] = {
        {"order state open", [] { return label(OrderOrderStateENUM::open); }, "Open", "Åpen"},
        {"receipt paid", [] { return label(ReceiptStateENUM::complete); }, "Paid", "Betalt"},
        {"service cancelled", [] { return label(ServiceStateENUM::cancelled); }, "Cancelled", "Avbrutt"},
        {"purchase order closed", [] { return label(PurchaseOrderStatusENUM::closed); }, "Close", "Lukket"},
        {"purchase order unknown", [] { return label(PurchaseOrderStatusENUM::unknown); }, "Unknown", "Unknown"},
        {"handling unknown", [] { return label(HandlingStateENUM::unknown); }, "unknown", "unknown"},
        {"stock status unknown", [] { return label(OrderStockStatusENUM::unknown); }, "", ""},
        {"group scope no search", [] { return label(ProductGroupScopeENUM::noSearch); }, "noSearch", "noSearch"},
        {"label size", [] { return label(LabelSizeENUM::value_51x25); }, "51 x 25", "51 x 25"},
        {"label with price", [] { return label(LabelENUM::value_40x50BarcodeNameSkuPrice); },
         "40 x 50 Barcode, name, sku, price", "40 x 50 Strekkode, navn, varekode, pris"},
        {"label content", [] { return labelWithoutSize(LabelENUM::value_36x20BarcodeNameSku); },
         "Barcode, name, sku", "Strekkode, navn, varekode"},
        {"label unknown", [] { return label(LabelENUM::swaggerGeneratedUnknown); }, "swaggerGeneratedUnknown",
         "swaggerGeneratedUnknown"},
        {"next 10 days", [] { return label(DateRangeIntervalTypeENUM::next10Days); }, "Next 10 days", "Neste 10 dager"},
        {"shipment leg none", [] { return label(ServiceShipmentLegENUM::none); }, "Unknown", "Ukjent"},
        {"quote via none", [] { return label(ServiceQuoteDecisionViaENUM::none); }, "Unknown", "Ukjent"},
        {"document unknown", [] { return label(ServiceOrderDocumentTypeENUM::unknown); }, "", ""},
        {"shortage note", [] { return label(AvailablePrintActionENUM::shortageNote); }, "Missing items note", "Restlapp"},
        {"receive, none confirmed", [] { return label(PurchaseOrderActiveActionENUM::receive, 0); }, "Receive", "Motta"},
        {"receive, two confirmed", [] { return label(PurchaseOrderActiveActionENUM::receive, 2); },
         "Receive\n(2 confirmed deliveries)", "Motta\n(2 bekreftelser)"},
        {"send to supplier ignores the number", [] { return label(PurchaseOrderActiveActionENUM::sendToSupplier, 3); },
         "Send to supplier", "Send til leverandør"},
        {"customer b2b", [] { return label(CustomerTypeENUM::b2b); }, "Contract customer", "Avtalekunde"},
        {"campaign draft", [] { return label(CampaignStatusENUM::new_); }, "Draft", "Utkast"},
        {"event taken back", [] { return label(ServiceEventTypeENUM::shipmentTakenBack); }, "Taken out of shipment",
         "Tatt ut av forsendelse"},
        {"turnover date", [] { return dateLabel(TurnoverReportBasisENUM::ordered); }, "Created", "Opprettet"},
        {"turnover title", [] { return quickTotalsTitle(TurnoverReportBasisENUM::settled); }, "Quick totals - Sales",
         "Kvikke totaler - Salg"},
        {"notification unknown", [] { return label(NotificationStateENUM::unknown); }, "unknown", "unknown"},
        {"task type unknown, raw", [] { return labelOr(OrderReceiptTaskTypeENUM::unknown, "GIFT_WRAP_CHECK"); },
         "Gift wrap check", "Gift wrap check"},
        {"task type unknown, no raw", [] { return labelOr(OrderReceiptTaskTypeENUM::unknown, ""); }, "unknown", "unknown"},
        {"task type known ignores raw", [] { return labelOr(OrderReceiptTaskTypeENUM::printReceipt, "X_Y"); },
         "Print receipt", "Skriv ut kvittering"},
    };
    for (const char *language : {"en", "nb"}) {
        LocalizationScope scope(Locale(QString::fromLatin1(language)));
        const bool english = QLatin1String(language) == QLatin1String("en");
        for (const LabelCase &c : cases)
            EXPECT_EQ(c.label(), english ? c.english : c.bokmal) << c.what << " in " << language;
    }
}

TEST(ClientEnumLabels, UnknownCustomerAddressTypeIsEmptyNotAFailure) {
    LocalizationScope scope(Locale(QStringLiteral("en")));
    EXPECT_EQ(label(CustomerAddressTypeENUM::unknown), QString());
    EXPECT_EQ(label(CustomerAddressTypeENUM::invoiceAddress), QStringLiteral("Invoice address"));
}

TEST(ClientEnumLabels, DeleteActionReadsTheCatalogueInTheCurrentLanguage) {
    {
        LocalizationScope scope(Locale(QStringLiteral("nb")));
        EXPECT_EQ(label(OrderActionENUM::delete_), QStringLiteral("Slett"));
        EXPECT_EQ(label(OrderActionENUM::refund), QStringLiteral("Utbetal nå"));
    }
    LocalizationScope scope(Locale(QStringLiteral("sv")));
    EXPECT_EQ(label(OrderActionENUM::delete_), QStringLiteral("Ta bort"));
}

TEST(ClientEnumLists, HoldNoUnknownAndKeepTheirOrder) {
    EXPECT_EQ(validValues<DeliveryStateENUM>(),
              (QList<DeliveryStateENUM>{DeliveryStateENUM::new_, DeliveryStateENUM::started, DeliveryStateENUM::inTransit,
                                        DeliveryStateENUM::delivered, DeliveryStateENUM::notDelivered}));
    EXPECT_EQ(offeredValues<PriorityENUM>(),
              (QList<PriorityENUM>{PriorityENUM::highest, PriorityENUM::high, PriorityENUM::none}));
    EXPECT_EQ(deliverySearchFilterValues<OrderOrderStateENUM>().size(), 4);
    EXPECT_EQ(validValues<InternalPurchaseOrderStatusENUM>().first(), InternalPurchaseOrderStatusENUM::new_);
    EXPECT_EQ(validValues<InternalPurchaseOrderStatusENUM>().size(), 7);
    EXPECT_EQ(validValues<CustomerExtensionCodeENUM>(), QList<CustomerExtensionCodeENUM>{CustomerExtensionCodeENUM::twoInvoice});
    EXPECT_EQ(validValues<ProductGroupScopeENUM>(),
              (QList<ProductGroupScopeENUM>{ProductGroupScopeENUM::sale, ProductGroupScopeENUM::service}));
    EXPECT_EQ(deliveryOptionsLookupDates<DateRangeIntervalTypeENUM>(),
              (QList<DateRangeIntervalTypeENUM>{DateRangeIntervalTypeENUM::next10Days, DateRangeIntervalTypeENUM::next20Days,
                                                DateRangeIntervalTypeENUM::custom}));

    auto noUnknown = [](const auto &list) {
        for (auto v : list)
            if (enumName(v) == QLatin1String("unknown")) return false;
        return !list.isEmpty();
    };
    EXPECT_TRUE(noUnknown(validValues<ServiceStateENUM>()));
    EXPECT_TRUE(noUnknown(validValues<ServiceEventTypeENUM>()));
    EXPECT_TRUE(noUnknown(validValues<CampaignStatusENUM>()));
    EXPECT_TRUE(noUnknown(validValues<CampaignTypeENUM>()));
    EXPECT_TRUE(noUnknown(validValues<CampaignDiscountTypeENUM>()));
    EXPECT_TRUE(noUnknown(validValues<ServiceOrderDocumentTypeENUM>()));
    EXPECT_TRUE(noUnknown(validPurchaseValues<PurchaseOrderStatusENUM>()));
    EXPECT_TRUE(noUnknown(validReceivementValues<PurchaseOrderStatusENUM>()));
    EXPECT_TRUE(noUnknown(validValues<MessageTypeENUM>()));
}

TEST(ClientEnumPredicates, UnknownIsNeverCancelledNorClosed) {
    EXPECT_FALSE(isAnyCancelledStatus(SettlementStatusENUM::unknown));
    EXPECT_TRUE(isAnyCancelledStatus(SettlementStatusENUM::failed));
    EXPECT_FALSE(isAnyCancelledStatus(SettlementStatusENUM::refunded));
    EXPECT_FALSE(isNotOpen(TillStatusENUM::unknown));
    EXPECT_TRUE(isNotOpen(TillStatusENUM::closedNotCounted));
    EXPECT_TRUE(isReadyOrFinished(ServiceStateENUM::cancelled));
    EXPECT_FALSE(isReadyOrFinished(ServiceStateENUM::waitingCustomer));
    EXPECT_TRUE(isAnyPurchaseOrder(SalesReservationTypeENUM::requestPurchaseorder));
    EXPECT_FALSE(isOnPurchaseOrder(SalesReservationTypeENUM::requestPurchaseorder));
    EXPECT_FALSE(isAny(SalesReservationTypeENUM::none));
    EXPECT_TRUE(isManualOrPriceReduction(DiscountOriginENUM::priceReduction));
    EXPECT_TRUE(isWrittenByPerson(ServiceEventTypeENUM::storeMessage));
    EXPECT_FALSE(isWrittenByPerson(ServiceEventTypeENUM::statusChanged));
    EXPECT_TRUE(isCompanyOrB2B(CustomerTypeENUM::b2b));
    EXPECT_FALSE(isCompanyOrB2B(CustomerTypeENUM::person));
}

TEST(ClientEnumPredicates, CustomerTypeIsValid) {
    using P = PaymentMethodCustomerTypeENUM;
    using C = CustomerTypeENUM;
    EXPECT_FALSE(customerTypeIsValid(P::any, std::nullopt));
    EXPECT_FALSE(customerTypeIsValid(P::unknown, std::nullopt));
    EXPECT_TRUE(customerTypeIsValid(P::unknown, C::company));
    EXPECT_TRUE(customerTypeIsValid(P::any, C::unknown));
    EXPECT_TRUE(customerTypeIsValid(P::person, C::person));
    EXPECT_FALSE(customerTypeIsValid(P::person, C::b2b));
    EXPECT_TRUE(customerTypeIsValid(P::company, C::b2b));
    EXPECT_FALSE(customerTypeIsValid(P::company, C::person));
}

TEST(SettlementCode, FromTextAndToPaymentMethod) {
    using S = SettlementCodeENUM;
    const std::pair<const char *, S> codes[] = {
        {"CASH", S::cash}, {"cash", S::unknown}, {"", S::unknown}, {"DINTERO_PAYMENT_LINK", S::dintero},
        {"DINTERO", S::unknown}, {"EXTERNAL", S::external_}, {"EXTERNAL_KLARNA", S::external_},
        {"UNKNOWN", S::unknown}, {"STORE_CREDIT", S::storecredit},
    };
    for (const auto &[text, code] : codes)
        EXPECT_EQ(settlementCodeToEnum(QString::fromUtf8(text)), code) << text;

    using P = PaymentMethodCodeENUM;
    EXPECT_EQ(toPaymentMethodCodeENUM(S::dintero), P::dinteroPaymentLink);
    EXPECT_EQ(toPaymentMethodCodeENUM(S::storecredit), P::storeCredit);
    EXPECT_EQ(toPaymentMethodCodeENUM(S::cashback), P::unknown);
    EXPECT_EQ(toPaymentMethodCodeENUM(S::rounding), P::unknown);
    EXPECT_EQ(toPaymentMethodCodeENUM(S::unknown), P::unknown);
    EXPECT_EQ(toPaymentMethodCodeENUM(S::external_), P::external_);
    EXPECT_EQ(enumText(S::cash), QStringLiteral("SettlementCodeENUM.cash"));
    EXPECT_EQ(enumName(S::external_), QStringLiteral("$external"));
}

TEST(SettlementCode, IconsAndTheHistoryIcon) {
    EXPECT_EQ(icon(SettlementCodeENUM::cash, false), char32_t(0xEF63));
    EXPECT_EQ(icon(SettlementCodeENUM::loyaltyPoints, false), char32_t(0xE89A));
    EXPECT_EQ(icon(SettlementCodeENUM::foreignCash, false), char32_t(59898));
    EXPECT_EQ(icon(SettlementCodeENUM::cash, true), char32_t(0xE889));
    EXPECT_EQ(iconData(ServiceUserNotificationTypeENUM::unknown), char32_t(0xE7F5));
    EXPECT_EQ(iconData(ServiceUserNotificationTypeENUM::shipmentIncoming), char32_t(0xE558));
}

TEST(ClientEnumColors, FixedExceptTheClassicGreen) {
    const ColorTheme &classic = ColorTheme::quelanClassic();
    const ColorTheme &standard = ColorTheme::teskalDefault();
    EXPECT_EQ(color(PriorityENUM::highest, standard), QColor::fromRgba(0xFFD5110F));
    EXPECT_EQ(color(PriorityENUM::high, classic), QColor::fromRgba(0xFFB06612));
    EXPECT_EQ(color(PriorityENUM::low, standard), std::nullopt);
    EXPECT_EQ(color(PriorityENUM::none, standard), std::nullopt);
    EXPECT_EQ(backgroundColor(CampaignStatusENUM::active, classic), QColor::fromRgba(0xFF089F3F));
    EXPECT_EQ(backgroundColor(CampaignStatusENUM::active, standard), QColor::fromRgba(0xFFDAF1E2));
    EXPECT_EQ(foregroundColor(CampaignStatusENUM::unknown, standard), QColor::fromRgba(0xFF0F00E3));
    EXPECT_EQ(chipBackgroundColor(CampaignSelectionItemInclusionENUM::include, classic), QColor::fromRgba(0xFF089F3F));
    EXPECT_EQ(chipBackgroundColor(CampaignSelectionItemInclusionENUM::exclude, classic), QColor::fromRgba(0xFFF8DDD7));
    EXPECT_EQ(chipForegroundColor(CampaignSelectionItemInclusionENUM::exclude, standard), QColor::fromRgba(0xFFC20A0A));
}

TEST(ClientEnumStrings, ReceivementStatusIsLenient) {
    EXPECT_EQ(receivementStatusFromString("PENDING"), ReceivementStatusENUM::pending);
    EXPECT_EQ(receivementStatusFromString(" Received "), ReceivementStatusENUM::received);
    EXPECT_EQ(receivementStatusFromString(""), std::nullopt);
    EXPECT_EQ(receivementStatusFromString("unknown"), std::nullopt);
    EXPECT_EQ(receivementStatusFromString("SHIPPED"), std::nullopt);
}

TEST(ClientEnumStrings, BuildStageIsExact) {
    EXPECT_EQ(buildStageFromString("DEVELOPMENT"), BuildStageENUM::development);
    EXPECT_EQ(buildStageFromString("DEVELOPER"), BuildStageENUM::developer);
    EXPECT_EQ(buildStageFromString("PRODUCTION"), BuildStageENUM::production);
    for (const char *text : {"development", "Development", " DEVELOPMENT", "DEVELOPMENT ", "", "STAGE"})
        EXPECT_THROW(buildStageFromString(QString::fromUtf8(text)), ArgumentError) << '"' << text << '"';
}

TEST(ClientEnumTwinFallbacks, UnmatchedBackendValuesReadAsUnknownAndWriteAsNull) {
    EXPECT_EQ(fromApi(api::CustomerExtensionCodeENUM::klaviyoProfileId), CustomerExtensionCodeENUM::unknown);
    EXPECT_EQ(fromApi(api::CustomerExtensionCodeENUM::swaggerGeneratedUnknown), CustomerExtensionCodeENUM::unknown);
    EXPECT_EQ(fromApi(api::ExtensionCodeENUM::verifone), ExtensionCodeENUM::unknowm);
    EXPECT_EQ(toApi(ExtensionCodeENUM::unknowm), api::ExtensionCodeENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(api::enumJsonValue(toApi(WeekDayENUM::unknown)), std::nullopt);
    EXPECT_EQ(api::enumJsonValue(toApi(CustomerTypeENUM::b2b)), QStringLiteral("B2B"));
    // The client keeps person before company; conversion goes by name.
    EXPECT_EQ(fromApi(api::CustomerTypeENUM::company), CustomerTypeENUM::company);
    EXPECT_EQ(fromApi(api::AvailablePrintActionENUM::picknote), AvailablePrintActionENUM::pickNote);

    // Backend values that the client copy lacks, and copies without an unknown.
    EXPECT_EQ(fromApi(api::PaymentMethodCodeENUM::swish), PaymentMethodCodeENUM::unknown);
    EXPECT_EQ(api::enumJsonValue(toApi(PaymentMethodCodeENUM::unknown)), std::nullopt);
    EXPECT_EQ(fromApi(api::PaymentMethodCodeENUM::prepayment), PaymentMethodCodeENUM::prePayment);
    // Hidden only where not required: listed, so that the till can still offer the method.
    EXPECT_EQ(fromApi(api::PaymentMethodVisibilityENUM::hiddenWhenNotRequired), PaymentMethodVisibilityENUM::listed);
    EXPECT_EQ(fromApi(api::PaymentMethodVisibilityENUM::hidden), PaymentMethodVisibilityENUM::hidden);
    EXPECT_EQ(toApi(PaymentMethodVisibilityENUM::listed), api::PaymentMethodVisibilityENUM::listed);
    // A form field without a system meaning is the form's own field.
    EXPECT_EQ(fromApi(api::ServiceFormFieldSystemKindENUM::null_), ServiceFormFieldSystemKindENUM::customField);
    EXPECT_EQ(fromApi(api::ServiceFormFieldSystemKindENUM::swaggerGeneratedUnknown), ServiceFormFieldSystemKindENUM::unknown);
    EXPECT_EQ(fromApi(api::PaymentMethodVisibilityENUM::swaggerGeneratedUnknown), PaymentMethodVisibilityENUM::listed);
    EXPECT_EQ(fromApi(api::TurnoverReportBasisENUM::swaggerGeneratedUnknown), TurnoverReportBasisENUM::settled);
    EXPECT_EQ(fromApi(api::LedgerTypeENUM::customerLedger), LedgerTypeENUM::unknown);
    EXPECT_EQ(fromApi(api::ServiceShipmentLegENUM::null_), ServiceShipmentLegENUM::none);
    EXPECT_EQ(toApi(ServiceQuoteDecisionViaENUM::portal), api::ServiceQuoteDecisionViaENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(fromApi(api::SalesReservationTypeENUM::purchaseorderConfirmed), SalesReservationTypeENUM::purchaseOrderConfirmed);
    EXPECT_EQ(fromApi(api::LabelENUM::value_51x25BarcodeNameSku), LabelENUM::value_51x25BarcodeNameSku);

    const std::optional<api::WeekDayENUM> none;
    EXPECT_EQ(fromApi(none), std::nullopt);
    EXPECT_EQ(fromApi(std::optional(api::WeekDayENUM::friday)), WeekDayENUM::friday);
    EXPECT_EQ(fromApi(QList<api::WeekDayENUM>{api::WeekDayENUM::sunday, api::WeekDayENUM::swaggerGeneratedUnknown}),
              (QList<WeekDayENUM>{WeekDayENUM::sunday, WeekDayENUM::unknown}));
    EXPECT_EQ(toApi(QList<ReasonTypeENUM>{ReasonTypeENUM::return_}), QList<api::ReasonTypeENUM>{api::ReasonTypeENUM::return_});
}

TEST(AsyncStatusX, WhenRunsOnlyOnErrorAndMapShowsTheIndicatorWhileWaiting) {
    using S = AsyncStatus;
    EXPECT_TRUE(AsyncStatusX::isInProgress(S::inProgress));
    EXPECT_FALSE(AsyncStatusX::isInProgress(S::idle));
    EXPECT_TRUE(AsyncStatusX::isError(S::error));
    EXPECT_FALSE(AsyncStatusX::isError(S::complete));

    int ran = 0;
    for (S s : {S::idle, S::inProgress, S::complete})
        AsyncStatusX::when(s, [&] { ++ran; });
    EXPECT_EQ(ran, 0);
    AsyncStatusX::when(S::error, [&] { ++ran; });
    EXPECT_EQ(ran, 1);

    QLabel done, failed, indicator;
    AsyncStatusX::setWorkingIndicatorFactory([&] { return &indicator; });
    int waited = 0;
    auto mapped = [&](S s) {
        return AsyncStatusX::map(s, [&] { return static_cast<QWidget *>(&done); },
                                 [&] { return static_cast<QWidget *>(&failed); }, [&] { ++waited; });
    };
    EXPECT_EQ(mapped(S::complete), &done);
    EXPECT_EQ(mapped(S::error), &failed);
    EXPECT_EQ(waited, 0);
    EXPECT_EQ(mapped(S::idle), &indicator);
    EXPECT_EQ(mapped(S::inProgress), &indicator);
    EXPECT_EQ(waited, 2);
    AsyncStatusX::setWorkingIndicatorFactory(nullptr);
}
