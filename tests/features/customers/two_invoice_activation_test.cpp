// The TWO invoice activation of a contact on the main window over the stand-in, with the fake
// clock: the request, the reads every 3 seconds until the extension shows, a failed request or
// read, a read that outlasts a tick, closing, and a contact completed in the form first.
#include "core/ui/route_host.h"
#include "features/customers/contacts/customer_contact_form_dialog.h"
#include "features/customers/contacts/customer_contact_form_widget.h"
#include "features/customers/contacts/two_invoice_extension_activation_cubit.h"
#include "features/customers/contacts/two_invoice_extension_activation_dialog.h"
#include "features/customers/customer_contacts_fixture.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class TwoInvoiceActivationTest : public CustomerContactsFixture {
protected:
    void SetUp() override {
        CustomerContactsFixture::SetUp();
        api::CustomerResponseSchema &c = addCompany("C", "Fjord AS", "911");
        link(c, contact("K1", "Ola", "Nord", "ola@x.no", "+4790000001"));
        link(c, contact("K2", "Kari", "Berg", "kari@x.no", ""));
    }
    QString extensionPath(const QString &contactUid) const {
        return tenantPath("/customers/C/contacts/" + contactUid + "/extensions/TWO_INVOICE");
    }
    int reads(const QString &contactUid) const { return count("GET", "/customers/C/contacts/" + contactUid); }
    TwoInvoiceExtensionActivationDialog *activation() {
        Route *r = waitForRoute(TwoInvoiceExtensionActivationDialog::routeName);
        return r ? qobject_cast<TwoInvoiceExtensionActivationDialog *>(r->content()) : nullptr;
    }
    // The request sent, and the dialog waiting for the first tick.
    TwoInvoiceExtensionActivationDialog *startFor(const QString &contactUid) {
        const CustomerContact contact = onCustomer("C", contactUid);
        const Customer customer = stored("C");
        backend.server().clearRequests();
        answer = start(onAddTwoInvoiceToContact(host->page(), contact, customer));
        TwoInvoiceExtensionActivationDialog *d = activation();
        if (d) runTask(d->cubit().initialRequest());
        settle();
        return d;
    }
    void tick() {
        clock.advance(TwoInvoiceExtensionActivationCubit::pollIntervalMs);
        settle();
    }
    bool readsReach(const QString &contactUid, int n) {
        return QTest::qWaitFor([&] { return reads(contactUid) >= n; }, 5000);
    }

    Answer<CustomerContact> answer;
};

TEST_F(TwoInvoiceActivationTest, AContactWithEmailAndMobileIsReadEveryThreeSecondsUntilItCarriesTheExtension) {
    backend.tenant().twoInvoiceActivationReads = 2;
    TwoInvoiceExtensionActivationDialog *d = startFor("K1");
    ASSERT_TRUE(d);
    EXPECT_EQ(changes(), QStringList{"POST " + extensionPath("K1")});
    EXPECT_EQ(sent("POST", "/extensions/TWO_INVOICE").first().body,
              R"({"storeUid":")" + backend.script().storeUid.toUtf8() + R"("})");
    EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("twoInvoiceMobile"))->text(), "+4790000001");
    EXPECT_TRUE(d->findChild<QWidget *>(QStringLiteral("twoInvoicePhoneAnimation")));
    saveScreenshot(window.get(), QStringLiteral("TwoInvoiceExtensionActivationDialog"));
    EXPECT_EQ(reads("K1"), 0) << "nothing read before the first tick";

    tick();
    ASSERT_TRUE(readsReach("K1", 1));
    settle();
    EXPECT_FALSE(answer.arrived()) << "a read without the extension changes nothing";
    tick();
    ASSERT_TRUE(arrives(answer));
    ASSERT_TRUE(*answer);
    EXPECT_TRUE((*answer)->hasExtension());
    EXPECT_EQ(reads("K1"), 2);
    EXPECT_EQ(bannerText(), "TWO invoice was activated on the contact");
    tick();
    EXPECT_EQ(reads("K1"), 2) << "no reads after the extension showed";
}

TEST_F(TwoInvoiceActivationTest, AContactThatHasTheExtensionAlreadyIsAskedForAndDoneAtTheFirstRead) {
    withTwoInvoice(backend.tenant().customer("C")->contacts[0]);
    ASSERT_TRUE(startFor("K1"));
    EXPECT_EQ(count("POST", "/extensions/TWO_INVOICE"), 1);
    tick();
    ASSERT_TRUE(arrives(answer));
    EXPECT_TRUE(*answer);
    EXPECT_EQ(reads("K1"), 1);
}

TEST_F(TwoInvoiceActivationTest, AFailedReadClosesWithTheBannerAndClosingStopsTheReads) {
    ASSERT_TRUE(startFor("K1"));
    backend.failNext("GET", tenantPath("/customers/C/contacts/K1"), 500, "ErrInternal", "Down");
    tick();
    ASSERT_TRUE(arrives(answer));
    EXPECT_FALSE(*answer);
    EXPECT_EQ(bannerText(), "Unable to get status for TWO invoice activation");

    TwoInvoiceExtensionActivationDialog *d = startFor("K1");
    ASSERT_TRUE(d);
    QPointer<TwoInvoiceExtensionActivationCubit> holder(&d->cubit());
    clickOn(button(d, "twoInvoiceClose"));
    ASSERT_TRUE(arrives(answer));
    EXPECT_FALSE(*answer);
    settle();
    EXPECT_TRUE(!holder || holder->isClosed());
    tick();
    tick();
    EXPECT_EQ(reads("K1"), 0);
}

TEST_F(TwoInvoiceActivationTest, ATickWhileTheReadRunsReadsNothingMore) {
    backend.tenant().twoInvoiceActivationReads = 3;
    TwoInvoiceExtensionActivationDialog *d = startFor("K1");
    ASSERT_TRUE(d);
    devbackend::HeldAnswer held = backend.holdNext("GET", tenantPath("/customers/C/contacts/K1"));
    tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    tick();
    tick();
    EXPECT_EQ(reads("K1"), 1);
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d->cubit().isReading(); }, 5000));
    tick();
    EXPECT_TRUE(readsReach("K1", 2));
}

TEST_F(TwoInvoiceActivationTest, AFailedRequestKeepsTheDialogOpenWithoutReading) {
    backend.failNext("POST", extensionPath("K1"), 400, "ErrTwoInvoice", "The contact cannot use TWO invoice");
    TwoInvoiceExtensionActivationDialog *d = startFor("K1");
    ASSERT_TRUE(d);
    EXPECT_EQ(bannerText(), "The contact cannot use TWO invoice");
    EXPECT_TRUE(d->cubit().state().activationState.isError());
    tick();
    tick();
    EXPECT_EQ(reads("K1"), 0);
    EXPECT_FALSE(answer.arrived());
    EXPECT_TRUE(isTop(TwoInvoiceExtensionActivationDialog::routeName));
    key(Qt::Key_Escape);
    ASSERT_TRUE(arrives(answer));
    EXPECT_FALSE(*answer);
}

TEST_F(TwoInvoiceActivationTest, AContactWithoutMobileIsCompletedFirstAndDeclinedOrCancelledEndsThere) {
    const auto begin = [&] {
        const CustomerContact contact = onCustomer("C", "K2");
        const Customer customer = stored("C");
        backend.server().clearRequests();
        answer = start(onAddTwoInvoiceToContact(host->page(), contact, customer));
        EXPECT_TRUE(QTest::qWaitFor([&] { return question() != nullptr; }, 5000));
        settle();
    };
    begin();
    key(Qt::Key_Escape);
    ASSERT_TRUE(arrives(answer));
    EXPECT_FALSE(*answer);
    EXPECT_TRUE(changes().isEmpty());

    begin();
    key(Qt::Key_Return, Qt::ControlModifier);
    Route *r = waitForRoute(CustomerContactFormDialog::routeName);
    ASSERT_TRUE(r);
    key(Qt::Key_Escape);
    ASSERT_TRUE(arrives(answer));
    EXPECT_FALSE(*answer) << "the form closed without saving";
    EXPECT_TRUE(changes().isEmpty());

    begin();
    key(Qt::Key_Return, Qt::ControlModifier);
    r = waitForRoute(CustomerContactFormDialog::routeName);
    ASSERT_TRUE(r);
    auto *form = r->content()->findChild<CustomerContactFormWidget *>();
    typeInto(form, "mobile", "91234567");
    key(Qt::Key_Return, Qt::ControlModifier);
    TwoInvoiceExtensionActivationDialog *d = activation();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("twoInvoiceMobile"))->text(), "+4791234567")
        << "the contact as the form saved it";
    EXPECT_EQ(changes(), (QStringList{"PUT " + tenantPath("/customer-contacts/K2"), "POST " + extensionPath("K2")}));
}

} // namespace
