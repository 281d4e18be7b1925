// The campaign screens over the stand-in: its requests by operation, their bodies, and the
// drop-down, date and time fields driven by keys and clicks sent to the window.
#pragma once

#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_time_form_field_widget.h"
#include "features/orders/order_search_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <nlohmann/json.hpp>

namespace palvik::test {

class CampaignFixture : public OrderScreensFixture {
protected:
    QString tenantPath() const { return "/tenants/" + backend.script().tenantUid; }
    // The requests with this method whose path ends so, oldest first.
    QList<devbackend::BackendRequest> requestsTo(const QByteArray &method, const QString &pathEnd) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.endsWith(pathEnd)) out << r;
        return out;
    }
    static nlohmann::ordered_json orderedBody(const devbackend::BackendRequest &r) {
        return nlohmann::ordered_json::parse(r.body.toStdString());
    }
    // Opens the drop-down's menu and clicks the row with this text; false when there is none.
    bool chooseRow(GlobalDropDownButtonCore *drop, const QString &text) {
        drop->openMenu();
        settle();
        clock.advance(GlobalDropDownButtonCore::focusDelayMs + 10);
        settle();
        if (!drop->menu()) return false;
        for (QLabel *label : drop->menu()->findChildren<QLabel *>(QStringLiteral("dropdownRowText")))
            if (label->text() == text) {
                clickOn(label->parentWidget());
                settle();
                return true;
            }
        return false;
    }
    // Types the date ("dd.mm.yyyy" digits) from the day part on.
    void typeDate(GlobalDateFieldWidget *field, const QString &digits) {
        field->dayFocusNode()->setFocus();
        settle();
        field->dayFocusNode()->selectAll();
        typeText(input(), digits);
        settle();
    }
    void typeTime(GlobalTimeFormFieldWidget *field, const QString &digits) {
        field->lineEdit()->setFocus();
        settle();
        field->lineEdit()->selectAll();
        typeText(input(), digits);
        settle();
    }
    QString productUid(const QString &name) const {
        for (const auto &p : const_cast<CampaignFixture *>(this)->backend.tenant().products)
            if (p.record.name == name) return p.record.productUid;
        return {};
    }
    QString productName(int at) { return backend.tenant().products.at(at).record.name; }
};

} // namespace palvik::test
