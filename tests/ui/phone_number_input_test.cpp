// The phone input: start state, the controller's "00" and dial-code rules, onChanged only on a
// new international text, validation, arrow exits, the fallback country, the country selector
// and the country drop-down over the backend's list.
#include "core/ui/dropdowns/future_country_dropdown_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_phone_number_input_widget.h"
#include "core/ui/phone_country_selector_dialog.h"
#include "core/ui/safe_phone_controller.h"
#include "core/ui/tenant_country_reader.h"
#include "data/repository/country_repository.h"
#include "kit_panel.h"
#include "support/backend_fakes.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace palvik;
using namespace palvik::test;

namespace {

// A Norwegian tenant unless a test says otherwise.
class PhoneInputTest : public KitPanelTest {
protected:
    void SetUp() override {
        KitPanelTest::SetUp();
        setTenantCountryReader([this] { return tenantCountry; });
    }
    void TearDown() override {
        setTenantCountryReader({});
        KitPanelTest::TearDown();
    }

    GlobalPhoneNumberInputWidget *showInput(GlobalPhoneNumberInputArgs args) {
        if (!args.onChanged) args.onChanged = [this](const QString &t) { changes << t; };
        auto *input = new GlobalPhoneNumberInputWidget(std::move(args));
        show({input});
        return input;
    }
    void type(GlobalPhoneNumberInputWidget *input, const QString &text) {
        input->lineEdit()->setFocus();
        for (const QChar c : text)
            tap(Qt::Key(c.toUpper().unicode()), {}, QString(c));
    }
    void clear(GlobalPhoneNumberInputWidget *input) {
        input->lineEdit()->setFocus();
        input->lineEdit()->end(false);
        while (!input->lineEdit()->text().isEmpty())
            tap(Qt::Key_Backspace);
    }

    std::optional<QString> tenantCountry = QStringLiteral("NO");
    QStringList changes;
};

TEST_F(PhoneInputTest, StartStateReadsInternationalAndNationalNumbers) {
    struct Case {
        std::optional<QString> number;
        std::optional<QString> iso;
        std::optional<QString> tenant;
        QString text;
        PhoneNumber shown;
    };
    const QString no = QStringLiteral("NO"), se = QStringLiteral("SE");
    const Case cases[] = {
        // The number's own country wins over the default.
        {QStringLiteral("+4791234567"),
         se,
         no,
         QStringLiteral("+4791234567"),
         {no, QStringLiteral("91234567")}},
        // National: the default country, in any letter case, else the tenant's.
        {QStringLiteral("0701234567"),
         QStringLiteral("se"),
         no,
         QStringLiteral("+46701234567"),
         {se, QStringLiteral("0701234567")}},
        {QStringLiteral("91234567"),
         std::nullopt,
         no,
         QStringLiteral("+4791234567"),
         {no, QStringLiteral("91234567")}},
        {QStringLiteral("91234567"),
         QStringLiteral("XX"),
         no,
         QStringLiteral("+4791234567"),
         {no, QStringLiteral("91234567")}},
        // Kept as typed, not valid.
        {QStringLiteral("12ab"), no, no, QString(), {no, QStringLiteral("12ab")}},
        {QStringLiteral("+"), se, no, QString(), {se, QString()}},
        {std::nullopt, std::nullopt, no, QString(), {no, QString()}},
        // No known country at all: only "+" numbers are valid.
        {QStringLiteral("12345678"),
         std::nullopt,
         QStringLiteral("XX"),
         QString(),
         {QString(), QStringLiteral("12345678")}},
        {QStringLiteral("+4791234567"),
         std::nullopt,
         std::nullopt,
         QStringLiteral("+4791234567"),
         {no, QStringLiteral("91234567")}},
    };
    for (const Case &c : cases) {
        tenantCountry = c.tenant;
        const auto [text, shown] = GlobalPhoneNumberInputWidget::initialState(c.number, c.iso);
        EXPECT_EQ(text, c.text) << c.number.value_or("-").toStdString();
        EXPECT_EQ(shown, c.shown) << c.number.value_or("-").toStdString();
    }
}

TEST_F(PhoneInputTest, CreationShowsTheNumbersCountryAndCallsNothing) {
    auto *input =
        showInput({.phoneNumber = QStringLiteral("+4791234567"), .defaultIsoCode = QStringLiteral("SE")});
    EXPECT_EQ(input->countryButton()->text(), QStringLiteral("NO +47"));
    EXPECT_EQ(input->lineEdit()->text(), QStringLiteral("91234567"));
    EXPECT_EQ(input->lastInternational(), QStringLiteral("+4791234567"));
    EXPECT_TRUE(changes.isEmpty());
    saveScreenshot(input->window(), QStringLiteral("phone_number_input"));
}

TEST_F(PhoneInputTest, TypedNumbersThroughTheController) {
    struct Case {
        QString typed;
        PhoneNumber result;
        QStringList reported;
    };
    const QString no = QStringLiteral("NO");
    const Case cases[] = {
        // "00" is read as "+" and may switch the country.
        {QStringLiteral("004791234567"), {no, QStringLiteral("91234567")}, {QStringLiteral("+4791234567")}},
        {QStringLiteral("+46701234567"),
         {QStringLiteral("SE"), QStringLiteral("701234567")},
         {QStringLiteral("+46701234567")}},
        // A national number beginning with the dial code stays whole.
        {QStringLiteral("47123456"), {no, QStringLiteral("47123456")}, {QStringLiteral("+4747123456")}},
        // Typed digit by digit it passes a valid eight-digit number on the way.
        {QStringLiteral("4791234567"),
         {no, QStringLiteral("4791234567")},
         {QStringLiteral("+4747912345"), QString()}},
    };
    for (const Case &c : cases) {
        changes.clear();
        auto *input = showInput({.defaultIsoCode = QStringLiteral("DK")});
        // Typed into a Norwegian field.
        input->controller()->changeCountry(no);
        type(input, c.typed);
        EXPECT_EQ(input->value(), c.result) << c.typed.toStdString();
        EXPECT_EQ(input->lineEdit()->text(), c.result.nationalNumber) << c.typed.toStdString();
        EXPECT_EQ(changes, c.reported) << c.typed.toStdString();
        UiTest::TearDown();
        UiTest::SetUp();
    }
}

TEST_F(PhoneInputTest, TheControllerKeepsALeadingDialCodeThePlainOneWouldDrop) {
    const PhoneNumber no{QStringLiteral("NO"), {}};
    PhoneController plain(no);
    plain.changeNationalNumber(QStringLiteral("4791234567"));
    EXPECT_EQ(plain.value().nationalNumber, QStringLiteral("91234567"));

    SafePhoneController safe(no);
    int told = 0;
    QObject::connect(&safe, &PhoneController::changed, [&] { ++told; });
    safe.changeNationalNumber(QStringLiteral("47 91 23"));
    EXPECT_EQ(safe.pendingNumber(), (PhoneNumber{QStringLiteral("NO"), QStringLiteral("479123")}));
    EXPECT_EQ(safe.value().nationalNumber, QStringLiteral("479123"));
    EXPECT_EQ(told, 1);
    // Setting the pending number itself changes nothing; another one replaces it.
    safe.setValue(*safe.pendingNumber());
    EXPECT_EQ(told, 1);
    safe.changeCountry(QStringLiteral("SE"));
    EXPECT_EQ(safe.pendingNumber(), std::nullopt);
    EXPECT_EQ(safe.value(), (PhoneNumber{QStringLiteral("SE"), QStringLiteral("479123")}));
    EXPECT_FALSE(safe.isUpdating());
}

TEST_F(PhoneInputTest, ValidToEmptyReportsAnEmptyTextOnce) {
    auto *input = showInput({.phoneNumber = QStringLiteral("91234567")});
    clear(input);
    EXPECT_EQ(changes, QStringList{QString()});
    EXPECT_EQ(input->lastInternational(), QString());
}

TEST_F(PhoneInputTest, ValidationOfEmptyRequiredAndWrongNumbers) {
    struct Case {
        bool required;
        std::optional<QString> number;
        std::optional<QString> error;
    };
    const Case cases[] = {
        {false, std::nullopt, std::nullopt},
        {true, std::nullopt, QStringLiteral("Required")},
        {false, QStringLiteral("123"), QStringLiteral("Invalid phone number.")},
        {true, QStringLiteral("123"), QStringLiteral("Invalid phone number.")},
        {true, QStringLiteral("91234567"), std::nullopt},
    };
    for (const Case &c : cases) {
        auto *input = showInput({.phoneNumber = c.number, .required = c.required});
        EXPECT_EQ(GlobalForm::validate(panel), !c.error)
            << c.required << c.number.value_or("-").toStdString();
        EXPECT_EQ(input->field()->shownError(), c.error);
        if (c.required && !c.number)
            saveScreenshot(input->window(), QStringLiteral("phone_number_input_required"));
        UiTest::TearDown();
        UiTest::SetUp();
    }
    // The field checks itself as the user types.
    auto *input = showInput({});
    type(input, QStringLiteral("12"));
    EXPECT_EQ(input->field()->shownError(), QStringLiteral("Invalid phone number."));
}

TEST_F(PhoneInputTest, ArrowsLeaveOnlyAnEmptyNumber) {
    auto *before = new QLineEdit;
    auto *input = new GlobalPhoneNumberInputWidget({.onChanged = [](const QString &) {}});
    auto *after = new QLineEdit;
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->addWidget(before);
    layout->addWidget(input);
    layout->addWidget(after);
    show({row}, 900);
    input->lineEdit()->setFocus();
    tap(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), after);
    input->lineEdit()->setFocus();
    tap(Qt::Key_Left);
    // The nearest stop to the left is the field's own country button.
    EXPECT_EQ(QApplication::focusWidget(), input->countryButton());

    type(input, QStringLiteral("9"));
    tap(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), input->lineEdit());
    EXPECT_EQ(input->lineEdit()->cursorPosition(), 0);
    tap(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), input->lineEdit());
    EXPECT_EQ(input->lineEdit()->cursorPosition(), 1);
}

TEST_F(PhoneInputTest, WithoutAKnownCountryOnlyPlusNumbersAreValid) {
    tenantCountry = QStringLiteral("??");
    auto *input = showInput({.defaultIsoCode = QStringLiteral("")});
    EXPECT_EQ(input->countryButton()->text(), QStringLiteral("+"));
    type(input, QStringLiteral("12345678"));
    EXPECT_EQ(input->validationError(), QStringLiteral("Invalid phone number."));
    EXPECT_TRUE(changes.isEmpty());
    clear(input);
    type(input, QStringLiteral("+4791234567"));
    EXPECT_EQ(input->validationError(), std::nullopt);
    EXPECT_EQ(changes, QStringList{QStringLiteral("+4791234567")});
    EXPECT_EQ(input->countryButton()->text(), QStringLiteral("NO +47"));
}

TEST_F(PhoneInputTest, ANewConfigurationShowsTheNumberWithoutOnChanged) {
    auto *input = showInput({.phoneNumber = QStringLiteral("91234567")});
    input->setNumber(QStringLiteral("+46701234567"), std::nullopt);
    EXPECT_EQ(input->value(), (PhoneNumber{QStringLiteral("SE"), QStringLiteral("701234567")}));
    EXPECT_EQ(input->lineEdit()->text(), QStringLiteral("701234567"));
    EXPECT_EQ(input->lastInternational(), QStringLiteral("+46701234567"));
    EXPECT_TRUE(changes.isEmpty());
    // The next real change is compared with the new text.
    type(input, QStringLiteral("x"));
    EXPECT_EQ(changes, QStringList{QString()});
}

TEST_F(PhoneInputTest, TheCountrySelectorListsFavouritesFirstAndSaysWhenNothingMatches) {
    EXPECT_EQ(PhoneCountrySelectorDialog::countries().size(), 70);
    auto *input = showInput({.phoneNumber = QStringLiteral("91234567")});
    click(input->countryButton());
    settle();
    auto *selector = root.host->topRoute()->content()->findChild<PhoneCountrySelectorDialog *>();
    if (!selector) selector = qobject_cast<PhoneCountrySelectorDialog *>(root.host->topRoute()->content());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->size(), QSize(300, 500));
    EXPECT_EQ(QApplication::focusWidget(), selector->searchField());
    const QStringList shown = selector->shownCodes();
    EXPECT_EQ(shown.mid(0, 5), PhoneCountrySelectorDialog::favourites());
    EXPECT_EQ(shown.size(), 70 + 1);

    for (const QChar c : QStringLiteral("zzq"))
        tap(Qt::Key(c.toUpper().unicode()), {}, QString(c));
    EXPECT_TRUE(selector->shownCodes().isEmpty());
    EXPECT_TRUE(selector->noResults()->isVisible());
    EXPECT_EQ(selector->noResults()->text(),
              QStringLiteral(
                  "   Can't find your country?\n   \n   Close this dialog\n   and type the country code in\n"
                  "   the phone number field instead\n   \n   (e.g., +44 0123456789)   "));
    saveScreenshot(selector->window(), QStringLiteral("phone_country_selector_no_results"));

    // A search by name, and Enter takes the first row shown.
    selector->searchField()->clear();
    for (const QChar c : QStringLiteral("swed"))
        tap(Qt::Key(c.toUpper().unicode()), {}, QString(c));
    EXPECT_EQ(selector->shownCodes(), QStringList{QStringLiteral("SE")});
    tap(Qt::Key_Return);
    settle();
    EXPECT_EQ(input->value(), (PhoneNumber{QStringLiteral("SE"), QStringLiteral("91234567")}));
    EXPECT_EQ(QApplication::focusWidget(), input->lineEdit());
}

// The country drop-down over a stand-in backend.
class CountryDropdownTest : public PhoneInputTest {
protected:
    void SetUp() override {
        PhoneInputTest::SetUp();
        device.url = server.baseUrl();
        DeviceContext::install(&device);
        NetworkStatus::install(&network);
        TokenRefreshNotifier::instance().resetForTesting();
        TokenRefreshNotifier::instance().init();
        CertificateWarmUp::instance().resetForTesting();
        clients = ApiClients::create();
    }
    void TearDown() override {
        PhoneInputTest::TearDown();
        clients.reset();
        DeviceContext::install(nullptr);
        NetworkStatus::install(nullptr);
        TokenRefreshNotifier::instance().resetForTesting();
    }
    static QByteArray countries() {
        auto country = [](const char *code, const char *name) {
            return QStringLiteral(R"({"code":"%1","countryUid":"c-%1","createdAt":"2024-01-01T00:00:00Z",)"
                                  R"("currency":"NOK","lastModifiedAt":"2024-01-01T00:00:00Z","name":"%2",)"
                                  R"("phonePrefix":"+1","languageCode":"en"})")
                .arg(QLatin1String(code), QLatin1String(name));
        };
        return QStringLiteral(R"({"items":[%1,%2,%3],"paging":{"pageNumber":1,"pageSize":3,"totalCount":3}})")
            .arg(country("DK", "Denmark"), country("NO", "Norway"), country("SE", "Sweden"))
            .toUtf8();
    }

    StandInServer server;
    FakeDeviceContext device;
    FakeNetworkStatus network;
    std::unique_ptr<ApiClients> clients;
};

TEST_F(CountryDropdownTest, ReadsTheListOnceAndPicksTheGivenCode) {
    server.setFallback(ScriptedAnswer::json(200, countries()));
    CountryRepository repository(*clients->coreApi);
    QList<std::optional<Country>> picked;
    auto *dropdown = new FutureCountryDropdownWidget(
        repository, {.required = true,
                     .countryCode = QStringLiteral("NO"),
                     .onChanged = [&](const std::optional<Country> &c) { picked << c; }});
    show({dropdown});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropdown->dropDown() != nullptr; }, 5000));
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().requestLine(), "GET /v2/countries");
    GlobalDropDownButtonWidget<Country> *drop = dropdown->dropDown();
    EXPECT_EQ(drop->face()->text(), QStringLiteral("Norway"));
    EXPECT_EQ(drop->face()->floatingLabel(), QStringLiteral("Country *"));
    dropdown->update();
    settle();
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(CountryDropdownTest, ARequiredOneWithoutACodeFailsValidation) {
    server.setFallback(ScriptedAnswer::json(200, countries()));
    CountryRepository repository(*clients->coreApi);
    auto *dropdown =
        new FutureCountryDropdownWidget(repository, {.required = true, .countryCode = QStringLiteral("FI")});
    show({dropdown});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropdown->dropDown() != nullptr; }, 5000));
    EXPECT_FALSE(GlobalForm::validate(panel));
    EXPECT_EQ(dropdown->dropDown()->shownError(), QStringLiteral("The field is required."));
}

} // namespace
