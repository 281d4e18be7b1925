// The contact form on the main window over the stand-in, keys sent to the window: creating on a
// customer and alone, the delete button and its permission and question, the e-mail check, the
// required fields with the hidden address, one save at a time, and a create whose answer was lost.
#include "core/ui/global_checkbox_widget.h"
#include "features/customers/contacts/customer_contact_form_dialog.h"
#include "features/customers/contacts/customer_contact_form_widget.h"
#include "features/customers/customer_contacts_fixture.h"

using namespace palvik;
using namespace palvik::test;

namespace {

class CustomerContactFormTest : public CustomerContactsFixture {
protected:
    using Result = CustomerContactAction;

    CustomerContactFormWidget *showForm(QCoro::Task<std::optional<Result>> task) {
        answer = start(std::move(task));
        Route *r = waitForRoute(CustomerContactFormDialog::routeName);
        form = r ? r->content()->findChild<CustomerContactFormWidget *>() : nullptr;
        settle();
        return form;
    }
    QString titleShown() {
        auto *dialog = qobject_cast<GlobalDialog *>(topRoute()->content());
        return dialog ? dialog->args().title.value_or("") : QString();
    }
    void submit() { key(Qt::Key_Return, Qt::ControlModifier); }

    Answer<Result> answer;
    QPointer<CustomerContactFormWidget> form;
};

TEST_F(CustomerContactFormTest, AFormForACustomerCreatesTheContactOnItAndSaysSo) {
    addCompany("C", "Fjord AS", "911");
    ASSERT_TRUE(showForm(CustomerContactFormDialog::open(host->page(), QStringLiteral("C"))));
    EXPECT_EQ(titleShown(), "Create contact");
    EXPECT_EQ(button(form, "submit")->label(), "Create and add");
    EXPECT_FALSE(button(form, "delete")) << "a form for a customer deletes nothing";
    EXPECT_FALSE(form->showsAddressFields());
    saveScreenshot(window.get(), QStringLiteral("CustomerContactFormNew"));

    typeInto(form, "firstname", "Ola");
    typeInto(form, "lastname", "Nordmann");
    submit();
    ASSERT_TRUE(arrives(answer));
    ASSERT_TRUE(*answer);
    EXPECT_TRUE((*answer)->is(CustomerContactAction::Kind::createdAndAdded));
    EXPECT_EQ((*answer)->onCustomer()->displayName, "Ola Nordmann");
    EXPECT_EQ(changes(), QStringList{"POST " + tenantPath("/customers/C/contacts")});
    EXPECT_EQ(sent("POST", "/customers/C/contacts").first().body, R"({"firstname":"Ola","lastname":"Nordmann"})");
    EXPECT_EQ(bannerText(), "The contact was added to the customer");
    EXPECT_EQ(backend.tenant().customer("C")->contacts.size(), 1);
}

TEST_F(CustomerContactFormTest, AFormAloneCreatesAStandAloneContactWithTheAddressItWasGiven) {
    ASSERT_TRUE(showForm(CustomerContactFormDialog::open(host->page(), std::nullopt)));
    EXPECT_EQ(button(form, "submit")->label(), "Create");
    typeInto(form, "firstname", "Kari");
    typeInto(form, "lastname", "Hansen");
    // The address fields come with the button and take the focus.
    clickOn(button(form, "addAddress"));
    settle();
    ASSERT_TRUE(form->showsAddressFields());
    EXPECT_TRUE(form->part("address")->isAncestorOf(QApplication::focusWidget()));
    typeInto(form, "city", "Bergen");
    saveScreenshot(window.get(), QStringLiteral("CustomerContactFormWithAddress"));
    submit();
    ASSERT_TRUE(arrives(answer));
    ASSERT_TRUE(*answer && (*answer)->is(CustomerContactAction::Kind::created));
    EXPECT_EQ(sent("POST", "/customer-contacts").first().body,
              R"({"firstname":"Kari","lastname":"Hansen","city":"Bergen"})")
        << "fields never typed in stay out";
    EXPECT_EQ(bannerText(), "The contact was created");
}

TEST_F(CustomerContactFormTest, BlankRequiredFieldsStopTheSubmitAndRequiredAddressFieldsShowAtOnce) {
    setContactSettings(false, true, QList<QString>{"postalcode", "mobile"});
    ASSERT_TRUE(showForm(CustomerContactFormDialog::open(host->page(), std::nullopt)));
    EXPECT_TRUE(form->showsAddressFields()) << "a required postal code shows the address fields";
    typeInto(form, "firstname", "  ");
    submit();
    settle();
    EXPECT_FALSE(answer.arrived());
    EXPECT_TRUE(changes().isEmpty());
    const auto errorOf = [&](const char *name) {
        auto *field = form->findChild<GlobalTextFieldWidget *>(QString::fromLatin1(name));
        return field ? field->shownError().value_or("") : QString("<no field>");
    };
    EXPECT_EQ(errorOf("firstname"), "The field is required.");
    EXPECT_EQ(errorOf("email"), "The field is required.");
    EXPECT_EQ(errorOf("postalCode"), "The field is required.");
    EXPECT_EQ(errorOf("city"), "");
    auto *mobile = form->part("mobile")->findChild<GlobalTextFieldWidget *>();
    EXPECT_EQ(mobile->shownError().value_or(""), "Required");
    typeInto(form, "email", "not-an-address");
    submit();
    EXPECT_EQ(errorOf("email"), "Invalid E-mail address.");
}

TEST_F(CustomerContactFormTest, DeleteIsOfferedOnlyAloneAndWorksOnlyForAContactWithoutCustomers) {
    api::CustomerResponseSchema &c = addCompany("C", "Fjord AS", "911");
    link(c, contact("K1", "Ola", "Nord"));
    addUnlinked(contact("K2", "Kari", "Alone"));
    struct Case {
        const char *name;
        std::optional<QString> customerUid;
        bool fromContactWithCustomers;
        QString uid;
        bool shown, enabled;
    };
    for (const Case &k : {Case{"linked to a customer", std::nullopt, true, "K1", true, false},
                          Case{"linked to none", std::nullopt, true, "K2", true, true},
                          Case{"opened without its customers", std::nullopt, false, "K2", true, false},
                          Case{"opened for a customer", QString("C"), true, "K1", false, false}}) {
        SCOPED_TRACE(k.name);
        const CustomerContactWithCustomers full = withCustomers(k.uid);
        std::optional<CustomerContact> plain;
        if (!k.fromContactWithCustomers) plain = CustomerContact{full.firstname, full.lastname, {}, {}, {}, {}, {}, {},
                                                                 {}, full.customerContactUid, full.displayName, {}};
        ASSERT_TRUE(showForm(CustomerContactFormDialog::open(
            host->page(), k.customerUid, plain,
            k.fromContactWithCustomers ? std::optional<CustomerContactWithCustomers>(full) : std::nullopt)));
        EXPECT_EQ(titleShown(), "Edit contact");
        EXPECT_EQ(button(form, "submit")->label(), "Update");
        GlobalButtonBody *remove = button(form, "delete");
        ASSERT_EQ(remove != nullptr, k.shown);
        if (remove) {
            EXPECT_EQ(remove->isButtonDisabled(), !k.enabled);
            // Typing keeps what the form knows of the customers.
            typeInto(form, "lastname", "Changed");
            EXPECT_EQ(remove->isButtonDisabled(), !k.enabled);
        }
        if (k.enabled) saveScreenshot(window.get(), QStringLiteral("CustomerContactFormEditWithDelete"));
        key(Qt::Key_Escape);
        ASSERT_TRUE(arrives(answer));
        EXPECT_FALSE(*answer);
    }
    EXPECT_TRUE(changes().isEmpty());
}

TEST_F(CustomerContactFormTest, DeleteAsksForThePermissionThenForIAmSure) {
    addUnlinked(contact("K2", "Kari", "Alone"));
    ASSERT_TRUE(showForm(CustomerContactFormDialog::open(host->page(), std::nullopt, std::nullopt, withCustomers("K2"))));
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(bannerText(), "You are missing permission: Customer delete");
    EXPECT_FALSE(question());

    allowDelete(true);
    key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() != nullptr; }, 5000));
    settle();
    EXPECT_EQ(question()->confirmCheckBox()->label(), "I'm sure");
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(question()) << "not confirmed before the box is ticked";
    EXPECT_TRUE(changes().isEmpty());
    clickOn(question()->confirmCheckBox());
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(arrives(answer));
    ASSERT_TRUE(*answer && (*answer)->is(CustomerContactAction::Kind::deleted));
    EXPECT_EQ(changes(), QStringList{"DELETE " + tenantPath("/customer-contacts/K2")});
    EXPECT_EQ(bannerText(), "The contact was deleted");
    EXPECT_TRUE(backend.tenant().unlinkedContacts.isEmpty());
}

TEST_F(CustomerContactFormTest, TheEmailCheckSearchesOnlyForAChangedAddressAndNamesTheOtherContact) {
    setContactSettings(true);
    addUnlinked(contact("K1", "Ola", "Nord", "ola@x.no"));
    addUnlinked(contact("K2", "Kari", "", "kari@x.no"));
    struct Case {
        const char *name;
        QString email;
        int searches;
        QString banner;
    };
    for (const Case &k : {Case{"unchanged but for case and blanks", "Ola@X.no ", 0, "The contact was updated"},
                          Case{"empty", "", 0, "The contact was updated"},
                          Case{"held by another contact", "kari@x.no",
                               1, "The email address kari@x.no is already in use by the contact Kari"},
                          Case{"free", "ola@nord.no", 1, "The contact was updated"}}) {
        SCOPED_TRACE(k.name);
        GlobalBanner::clearBanner();
        // Each case starts from the stored contact as the test began.
        backend.tenant().unlinkedContacts[0].email = "ola@x.no";
        ASSERT_TRUE(showForm(CustomerContactFormDialog::open(host->page(), std::nullopt, std::nullopt, withCustomers("K1"))));
        backend.server().clearRequests();
        typeInto(form, "email", k.email);
        submit();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == k.banner; }, 5000)) << bannerText().toStdString();
        EXPECT_EQ(count("POST", "/customer-contacts/search"), k.searches);
        if (k.searches) {
            EXPECT_EQ(sent("POST", "/customer-contacts/search").first().body.toStdString(),
                      R"({"email":")" + k.email.trimmed().toStdString() + R"("})");
        }
        const bool saved = k.banner == "The contact was updated";
        EXPECT_EQ(count("PUT", "/customer-contacts/K1"), saved ? 1 : 0);
        if (!saved) {
            EXPECT_FALSE(answer.arrived()) << "the form stays with its values";
            key(Qt::Key_Escape);
        }
        ASSERT_TRUE(arrives(answer));
    }
}

TEST_F(CustomerContactFormTest, ASecondSubmitWhileTheCreateRunsSendsNothingMore) {
    addCompany("C", "Fjord AS", "911");
    ASSERT_TRUE(showForm(CustomerContactFormDialog::open(host->page(), QStringLiteral("C"))));
    typeInto(form, "firstname", "Ola");
    typeInto(form, "lastname", "Nordmann");
    devbackend::HeldAnswer held = backend.holdNext("POST", tenantPath("/customers/{c}/contacts"));
    submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    // The overlay swallows keys; the submit itself is ignored while one runs as well.
    form->submit();
    settle();
    held.release();
    ASSERT_TRUE(arrives(answer));
    EXPECT_EQ(count("POST", "/customers/C/contacts"), 1);
}

TEST_F(CustomerContactFormTest, ACreateWhoseAnswerWasLostIsFoundAgainInsteadOfMadeTwice) {
    addCompany("C", "Fjord AS", "911");
    ASSERT_TRUE(showForm(CustomerContactFormDialog::open(host->page(), QStringLiteral("C"))));
    typeInto(form, "firstname", "Ola");
    typeInto(form, "lastname", "Nordmann");
    backend.dropAnswerAfterApply("POST", tenantPath("/customers/{c}/contacts"));
    submit();
    ASSERT_TRUE(arrives(answer));
    ASSERT_TRUE(*answer && (*answer)->is(CustomerContactAction::Kind::createdAndAdded));
    EXPECT_EQ((*answer)->onCustomer()->customerContactUid, backend.tenant().customer("C")->contacts.at(0).customerContactUid);
    EXPECT_EQ(backend.appliedWrites("createCustomerContactAndAddItToACustomer"), 1);
    EXPECT_EQ(count("GET", "/customers/C/contacts"), 1) << "read back once";
}

} // namespace
