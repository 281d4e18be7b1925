// The duplicates dialog: the question and the confirm choice only while the tenant's duplicate
// check for the field is off, the create or update question, and the answer it gives.
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/route_host.h"
#include "features/customers/form/existing_customers_found_dialog.h"
#include "features/orders/order_search_fixture.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class ExistingCustomersFoundDialogTest : public OrderScreensFixture {
protected:
    void setChecks(bool vat, bool phone) {
        DeviceInfo info = manager->deviceInfo();
        info.tenantInfo.settings.duplicateCheckCustomerVatNumber = vat;
        info.tenantInfo.settings.duplicateCheckCustomerPhoneNumber = phone;
        runTask(manager->setDeviceInfo(info));
    }
    static QCoro::Task<> keep(QCoro::Task<bool> task, std::optional<bool> *answer) {
        *answer = co_await std::move(task);
    }
    GlobalConfirmDialog *waitForDialog() {
        GlobalConfirmDialog *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            Route *r = topRoute();
            found = r && r->isPending() ? qobject_cast<GlobalConfirmDialog *>(r->content()) : nullptr;
            return found != nullptr;
        }));
        return found;
    }
    static ExistingCustomersFound found(CustomerDuplicateFieldENUM field) {
        Customer c;
        c.customerUid = QStringLiteral("c1");
        c.displayName = QStringLiteral("Firma AS");
        c.vatNumber = QStringLiteral("999888777");
        return {{c}, field, QStringLiteral("999888777")};
    }
};

TEST_F(ExistingCustomersFoundDialogTest, TheQuestionOnlyWhileTheTenantsCheckIsOff) {
    struct Case {
        const char *name;
        bool vatCheck, phoneCheck;
        CustomerDuplicateFieldENUM field;
        bool isNew;
        // Empty: no question and no confirm choice.
        QString question;
    };
    using F = CustomerDuplicateFieldENUM;
    const QString create = QStringLiteral("Do you still want to create the customer?");
    const QString update = QStringLiteral("Do you still want to update the customer?");
    const std::vector<Case> cases{
        {"VAT check on", true, false, F::vatNumber, true, {}},
        {"VAT check off, new form", false, true, F::vatNumber, true, create},
        {"VAT check off, stored customer", false, true, F::vatNumber, false, update},
        {"phone check on stops an e-mail duplicate", false, true, F::email, true, {}},
        {"phone check off", true, false, F::mobile, true, create},
    };
    for (const Case &c : cases) {
        setChecks(c.vatCheck, c.phoneCheck);
        std::optional<bool> answer;
        keep(onOpenExistingCustomersFoundDialog(host->page(), CustomerTypeENUM::company, found(c.field), c.isNew),
             &answer);
        GlobalConfirmDialog *dialog = waitForDialog();
        ASSERT_TRUE(dialog) << c.name;
        auto *question = dialog->findChild<QLabel *>(QStringLiteral("existingCustomersQuestion"));
        EXPECT_EQ(question ? question->text() : QString(), c.question) << c.name;
        EXPECT_EQ(dialog->confirmButton() != nullptr, !c.question.isEmpty()) << c.name;
        EXPECT_EQ(dialog->width(), 600) << c.name;
        // With and without the question, for the eye.
        saveScreenshot(window.get(), QStringLiteral("existing_customers_found_%1").arg(&c - cases.data()));
        if (c.question.isEmpty()) {
            dialog->onConfirmPressed();
            settle();
            EXPECT_FALSE(answer.has_value()) << "nothing to confirm: " << c.name;
            QTest::keyClick(input(), Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); })) << c.name;
            EXPECT_EQ(answer, false) << c.name;
        } else {
            dialog->onConfirmPressed();
            ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); })) << c.name;
            EXPECT_EQ(answer, true) << c.name;
        }
        settle();
    }
}

} // namespace
