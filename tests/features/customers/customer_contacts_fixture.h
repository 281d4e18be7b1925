// The contact dialogs on the main window over the stand-in: a signed-in seller of the demo store
// (with or without the right to delete), the tenant's contact settings, contacts put on the demo
// tenant's customers or linked to none, the dialogs' answers kept, and the requests the
// stand-in got as "METHOD path" lines.
#pragma once

#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_text_field_widget.h"
#include "data/repository/customer_contact_repository.h"
#include "features/customers/customer_info_fixture.h"

#include <QLineEdit>
#include <memory>

namespace palvik::test {

class CustomerContactsFixture : public CustomerInfoFixture {
protected:
    void SetUp() override {
        CustomerInfoFixture::SetUp();
        allowDelete(false);
    }
    void TearDown() override {
        window.reset();
        settle();
        CustomerInfoFixture::TearDown();
    }

    void setContactSettings(bool emailDuplicateCheck, bool requiresEmail = false,
                            std::optional<QList<QString>> requiredContactFields = std::nullopt) {
        DeviceInfo info = manager->deviceInfo();
        info.tenantInfo.settings.customerContactsEmailDuplicateCheck = emailDuplicateCheck;
        info.tenantInfo.settings.customerContactsRequiresEmail = requiresEmail;
        info.tenantInfo.settings.requiredContactFields = std::move(requiredContactFields);
        runTask(manager->setDeviceInfo(info));
    }

    static api::CustomerContactResponseSchema contact(const QString &uid, const QString &first, const QString &last,
                                                      const QString &email = {}, const QString &mobile = {}) {
        api::CustomerContactResponseSchema k;
        k.customerContactUid = uid;
        k.firstname = first;
        k.lastname = last;
        k.displayName = (first + u' ' + last).trimmed();
        k.email = email;
        k.mobile = mobile;
        return k;
    }
    static void withTwoInvoice(api::CustomerContactResponseSchema &k) {
        api::CustomerContactExtensionResponseSchema e;
        e.extensionCode = api::CustomerExtensionCodeENUM::twoInvoice;
        e.organizationUid = QStringLiteral("dev-organization-1");
        k.extensions << e;
    }
    api::CustomerContactResponseSchema &link(api::CustomerResponseSchema &customer, api::CustomerContactResponseSchema k) {
        customer.contacts << k;
        return customer.contacts.last();
    }
    void addUnlinked(api::CustomerContactResponseSchema k) { backend.tenant().unlinkedContacts << k; }

    // The contact as the client reads it, with its customers.
    CustomerContactWithCustomers withCustomers(const QString &uid) {
        CustomerContactSearchOptions options;
        options.pageSize = 100;
        const CustomerContactSearchListResponse all = runTask(
            scope->repositories().customerContactRepository().searchCustomerContacts(backend.script().tenantUid, options));
        for (const CustomerContactWithCustomers &c : all.items)
            if (c.customerContactUid == uid) return c;
        ADD_FAILURE() << "no contact " << uid.toStdString();
        return {};
    }
    CustomerContact onCustomer(const QString &customerUid, const QString &uid) {
        return runTask(scope->repositories().customerContactRepository().getCustomerContactOnCustomer(
            uid, customerUid, backend.script().tenantUid));
    }

    // Holds what a dialog's caller gets.
    template <typename T> struct Answer {
        std::shared_ptr<std::optional<std::optional<T>>> value = std::make_shared<std::optional<std::optional<T>>>();
        bool arrived() const { return value->has_value(); }
        const std::optional<T> &operator*() const { return **value; }
    };
    template <typename T> Answer<T> start(QCoro::Task<std::optional<T>> task) {
        Answer<T> answer;
        keep([](QCoro::Task<std::optional<T>> t, Answer<T> a) -> QCoro::Task<> { *a.value = co_await std::move(t); }(
            std::move(task), answer));
        return answer;
    }
    template <typename T> bool arrives(const Answer<T> &answer) {
        return QTest::qWaitFor([&] { return answer.arrived(); }, 5000);
    }

    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        keyTap(input(), k, m);
        settle();
    }
    // Focuses the text field of that name inside root and replaces its text by typing.
    void typeInto(QWidget *root, const char *name, const QString &text) {
        QWidget *part = root ? root->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
        ASSERT_TRUE(part) << name;
        QWidget *input = part;
        if (auto *field = qobject_cast<GlobalTextFieldWidget *>(part)) input = field->focusNode();
        else if (auto *line = part->findChild<QLineEdit *>()) input = line;
        input->setFocus();
        QCoreApplication::processEvents();
        keyTap(this->input(), Qt::Key_A, Qt::ControlModifier);
        keyTap(this->input(), Qt::Key_Backspace);
        typeText(this->input(), text);
        settle();
    }
    GlobalButtonBody *button(QWidget *root, const char *name) {
        return root ? root->findChild<GlobalButtonBody *>(QString::fromLatin1(name)) : nullptr;
    }
    GlobalConfirmDialog *question() {
        Route *r = topRoute();
        return r && r->isPending() && r->name() == "GlobalConfirmDialog" ? qobject_cast<GlobalConfirmDialog *>(r->content())
                                                                          : nullptr;
    }
    bool isTop(const QString &name) {
        Route *r = topRoute();
        return r && r->isPending() && r->name() == name;
    }
    // The writes the stand-in got, "METHOD path" in the order sent; searches (reads
    // sent as POST) left out.
    QStringList changes() const {
        QStringList out;
        for (const QString &line : writes())
            if (!line.endsWith(QStringLiteral("/search"))) out << line;
        return out;
    }
    // Requests of one method whose path ends so.
    int count(const QByteArray &method, const QString &pathEnd) const { return int(sent(method, pathEnd).size()); }
};

} // namespace palvik::test
