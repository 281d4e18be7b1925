// The demo tenant from the program's side: signed in through the screens, a seeded product is
// found by its bar code through the product repository, and the settings' language and PIN
// change are saved to the stand-in; the PIN works after a log-out and the run meets no missing call.
#include "app/settings/app_settings_form_cubit.h"
#include "data/repository/product_repository.h"
#include "data/repository/tenant_repository.h"
#include "dev_backend/demo_tenant.h"
#include "end_to_end_fixture.h"

using namespace palvik;
using namespace palvik::test;

namespace {

class StandInRoadTest : public EndToEndTest {
protected:
    void SetUp() override {
        EndToEndTest::SetUp();
        QObject::connect(&backend.server(), &devbackend::RoutedServer::answered,
                         [this](const devbackend::BackendRequest &request, int status) {
                             answered << QStringLiteral("%1 -> %2").arg(request.requestLine()).arg(status);
                         });
    }
    // No request of the run got a 404 or a 501, in the stand-in's record and in the client's log.
    void expectNoMissingCall() {
        EXPECT_FALSE(answered.isEmpty());
        for (const QString &line : answered)
            EXPECT_FALSE(line.endsWith("-> 404") || line.endsWith("-> 501")) << line.toStdString();
        for (const HTTPLogEntry &entry : HTTPLogRepository::instance().entries()) {
            const int status = entry.statusCode.value_or(0);
            EXPECT_NE(status, 404) << entry.url.toString().toStdString();
            EXPECT_NE(status, 501) << entry.url.toString().toStdString();
        }
    }

    QStringList answered;
};

TEST_F(StandInRoadTest, AfterSigningInASeededProductIsFoundByItsBarcode) {
    LoginFormUserWidget *login = linkAndOpenLogin();
    ASSERT_TRUE(login);
    signInToShell(login, "1234");
    const devbackend::DemoProduct &seeded = backend.tenant().products.first();
    ASSERT_FALSE(seeded.record.gtins.isEmpty());

    StoreProductSearch scan;
    scan.query = seeded.record.gtins.first().gtin;
    scan.exactMatch = true;
    const StoreProductListResponse found =
        runTask(application->scope()->repositories().productRepository().searchProductsForStore(
            scan, 25, backend.script().storeUid, backend.script().tenantUid, 1));
    ASSERT_EQ(found.items.size(), 1);
    EXPECT_EQ(found.items[0].name, seeded.record.name);
    EXPECT_EQ(GlobalBanner::instance().currentBanner(), nullptr);
    expectNoMissingCall();
}

TEST_F(StandInRoadTest, TheLanguageAndANewPinAreSavedAndTheNewPinSignsInAfterALogOut) {
    LoginFormUserWidget *login = linkAndOpenLogin();
    ASSERT_TRUE(login);
    signInToShell(login, "1234");

    AppSettingsFormCubit form(application->scope()->repositories().tenantRepository(), UserManager::instance().user());
    form.onLanguageCodeChanged("de");
    runTask(form.onSubmitted());
    ASSERT_TRUE(form.state().saveSettingsState.isComplete());
    EXPECT_EQ(backend.tenant().accountLanguage, "de");
    runTask(form.onChangePassword("5678"));
    ASSERT_TRUE(form.state().saveSettingsState.isComplete());
    EXPECT_EQ(backend.script().pin, "5678");
    EXPECT_EQ(backend.appliedWrites("updateTenantAccountInfo"), 2);

    // The old PIN is refused now, the new one taken.
    runTask(application->scope()->authCubit().onAuthenticationSignOutRequested());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            login = top<LoginFormUserWidget>();
            return login && login->userCodeField()->focusNode()->hasFocus();
        },
        5000));
    typeText(input(), "demo");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->pinField()->focusNode()->hasFocus(); }, 5000));
    typeText(input(), "1234");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            BannerWidget *banner = GlobalBanner::instance().currentBanner();
            return banner && banner->text() == devbackend::DevBackend::wrongPinMessage();
        },
        5000));
    GlobalBanner::clearBanner();
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->pinField()->focusNode()->hasFocus(); }, 5000));
    typeText(input(), "5678");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shellShowsSale(); }, 5000));
    EXPECT_EQ(GlobalBanner::instance().currentBanner(), nullptr);
    EXPECT_TRUE(crashes.reports().isEmpty());
    expectNoMissingCall();
}

} // namespace
