// Every client enumeration against its backend twin: each member maps by name both ways, with
// the few names that differ listed here, unmatched values read as unknown or a fallback, and
// the client's value strings equal the backend's JSON texts.
#include "data/models/enums/client_enum_twins.h"

#include <QStringList>
#include <iostream>
#include <gtest/gtest.h>

using namespace palvik;

namespace {

// Pairs whose names differ beyond the "$" sign and "$null" for none. Read-only ones are
// backend values that the client folds into a member that writes back as its own namesake.
struct NameException {
    const char *enumeration;
    const char *client;
    const char *api;
    bool bothWays;
};
constexpr NameException nameExceptions[] = {
    {"DiscountOriginENUM", "priceReduction", "pricereduction", true},
    {"AvailablePrintActionENUM", "pickNote", "picknote", true},
    {"AvailablePrintActionENUM", "shortageNote", "shortagenote", true},
    {"PaymentMethodCodeENUM", "prePayment", "prepayment", true},
    {"SalesReservationTypeENUM", "purchaseOrderConfirmed", "purchaseorderConfirmed", true},
    {"OrderReceiptTaskTypeENUM", "teskalGiftcardCapture", "teskalgiftcardCapture", true},
    {"OrderReceiptTaskTypeENUM", "teskalGiftcardDeposit", "teskalgiftcardDeposit", true},
    {"PaymentMethodVisibilityENUM", "listed", "hiddenWhenNotRequired", false},
    {"ServiceFormFieldSystemKindENUM", "customField", "$null", true},
};

// Enumerations without a member named unknown: what the backend's unknown and unmatched values
// read as. That member is written back as the backend's unknown unless it has a namesake.
struct Fallback {
    const char *enumeration;
    const char *member;
};
constexpr Fallback fallbacks[] = {
    {"PaymentMethodVisibilityENUM", "listed"},
    {"AvailabilityTypeENUM", "deliver"},
    {"ProductVisibilityENUM", "notVisible"},
    {"TurnoverReportBasisENUM", "settled"},
    {"ExtensionCodeENUM", "unknowm"},
    {"LabelENUM", "swaggerGeneratedUnknown"},
    {"LabelSizeENUM", "swaggerGeneratedUnknown"},
};

QString normalized(const QString &name) {
    if (name == QLatin1String("$null"))
        return QStringLiteral("none");
    return name.startsWith(QLatin1Char('$')) ? name.mid(1) : name;
}

QString defaultMember(const QString &enumeration) {
    for (const Fallback &f : fallbacks)
        if (enumeration == QLatin1String(f.enumeration))
            return QString::fromUtf8(f.member);
    return QStringLiteral("unknown");
}

// The client member a backend member must read as.
QString expectedClient(const QString &enumeration, const QString &apiName, const QStringList &clientNames) {
    for (const NameException &e : nameExceptions)
        if (enumeration == QLatin1String(e.enumeration) && apiName == QLatin1String(e.api))
            return QString::fromUtf8(e.client);
    for (const QString &c : clientNames)
        if (c != QLatin1String("unknown") && normalized(c) == normalized(apiName))
            return c;
    if (apiName == QLatin1String("unknown") && clientNames.contains(QStringLiteral("unknown")))
        return apiName;
    return defaultMember(enumeration);
}

// The backend member a client member must be written as.
QString expectedApi(const QString &enumeration, const QString &clientName, const QStringList &apiNames) {
    if (clientName == QLatin1String("unknown"))
        return QStringLiteral("swaggerGeneratedUnknown");
    for (const NameException &e : nameExceptions)
        if (e.bothWays && enumeration == QLatin1String(e.enumeration) && clientName == QLatin1String(e.client))
            return QString::fromUtf8(e.api);
    for (const QString &a : apiNames)
        if (normalized(a) == normalized(clientName))
            return a;
    return QStringLiteral("swaggerGeneratedUnknown");
}

template <class E> void checkTwin(const char *name, int &pairs) {
    using A = typename ClientEnumInfo<E>::Api;
    const QString enumeration = QString::fromUtf8(name);
    QStringList clientNames, apiNames;
    for (E c : enumMembers<E>())
        clientNames << enumName(c);
    for (A a : api::enumMembers<A>())
        if (a != A::swaggerGeneratedUnknown)
            apiNames << api::enumName(a);

    EXPECT_EQ(enumName(fromApi(A::swaggerGeneratedUnknown)), defaultMember(enumeration)) << name;
    for (A a : api::enumMembers<A>()) {
        if (a == A::swaggerGeneratedUnknown)
            continue;
        EXPECT_EQ(enumName(fromApi(a)), expectedClient(enumeration, api::enumName(a), clientNames))
            << name << " from " << api::enumName(a).toStdString();
    }
    for (E c : enumMembers<E>()) {
        EXPECT_EQ(api::enumName(toApi(c)), expectedApi(enumeration, enumName(c), apiNames))
            << name << " to the backend: " << enumName(c).toStdString();
        // A client member that is written as a backend member reads back as itself.
        if (toApi(c) != A::swaggerGeneratedUnknown) {
            EXPECT_EQ(fromApi(toApi(c)), c) << name << " round trip of " << enumName(c).toStdString();
            // The client's value string, where it keeps one, is the backend's JSON text.
            if (enumValue(c)) {
                EXPECT_EQ(enumValue(c), api::enumJsonValue(toApi(c))) << name << "." << enumName(c).toStdString();
            }
        }
    }
    ++pairs;
}

} // namespace

TEST(ClientEnumTwins, EveryMemberMapsByNameBothWays) {
    int pairs = 0;
#define PALVIK_CHECK_TWIN(E) checkTwin<E>(#E, pairs);
    PALVIK_CLIENT_ENUM_TWINS(PALVIK_CHECK_TWIN)
#undef PALVIK_CHECK_TWIN
    EXPECT_GT(pairs, 0);
    QStringList pending;
    for (const char *const *p = pendingClientEnumTwins; *p; ++p)
        pending << QString::fromUtf8(*p);
    if (!pending.isEmpty())
        std::cout << "Twins not declared by the backend schemas yet: " << pending.join(", ").toStdString() << "\n";
}
