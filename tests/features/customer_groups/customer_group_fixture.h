// The customer group screens over the stand-in: the customer information fixture's customers and
// groups, members put into a group, the customer information answered by a recording fake, and
// the helpers that find the shown dialogs and rows.
#pragma once

#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/list/global_list_item.h"
#include "features/customers/customer_info_fixture.h"
#include "features/customers/customer_services.h"

#include <QLabel>

namespace palvik::test {

// Records the customer information dialogs asked for and answers as told.
class RecordingGroupCustomerServices final : public CustomerServices {
public:
    QList<QString> infos;
    std::optional<CustomerInfoDialogResult> infoAnswer;

    QCoro::Task<std::optional<CustomerInfoDialogResult>> openCustomerInfoDialog(QWidget *, QString uid, bool) override {
        infos << uid;
        co_return infoAnswer;
    }
};

class CustomerGroupFixture : public CustomerInfoFixture {
protected:
    void SetUp() override {
        CustomerInfoFixture::SetUp();
        CustomerServices::install(&customerServices);
    }
    void TearDown() override {
        window.reset();
        settle();
        CustomerServices::install(nullptr);
        CustomerInfoFixture::TearDown();
    }

    void addMember(api::CustomerResponseSchema &customer, const QString &groupUid) {
        customer.customerGroupUids << groupUid;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        keyTap(input(), k, m);
        settle();
    }
    bool isTop(const QString &name) {
        Route *r = topRoute();
        return r && r->isPending() && r->name() == name;
    }
    template <typename T> T *topAs() {
        Route *r = topRoute();
        return r && r->isPending() ? qobject_cast<T *>(r->content()) : nullptr;
    }
    // The visible list rows of that object name below root, top to bottom.
    static QList<GlobalListItem *> rowsIn(QWidget *root, const char *name) {
        settle();
        QList<GlobalListItem *> out;
        if (!root) return out;
        for (GlobalListItem *row : root->findChildren<GlobalListItem *>(QString::fromLatin1(name)))
            if (row->isVisible()) out << row;
        std::sort(out.begin(), out.end(), [](QWidget *a, QWidget *b) {
            return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
        });
        return out;
    }
    static GlobalListItem *rowOf(QWidget *root, const char *name, const char *property, const QString &value) {
        for (GlobalListItem *row : rowsIn(root, name))
            if (row->property(property).toString() == value) return row;
        return nullptr;
    }
    static bool showsText(QWidget *root, const QString &text) {
        if (!root) return false;
        for (QLabel *label : root->findChildren<QLabel *>())
            if (label->isVisible() && label->text() == text) return true;
        return false;
    }
    // The requests of one method whose path ends so, oldest first.
    QList<devbackend::BackendRequest> requestsTo(const QByteArray &method, const QString &pathEnd) const {
        return sent(method, pathEnd);
    }
    void focusOn(QWidget *widget) {
        widget->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    RecordingGroupCustomerServices customerServices;
};

} // namespace palvik::test
