// The till's screens and state holder over the stand-in: a signed-in user of the demo store, the
// application's scope on a shown window, and the paths and bodies the till calls send.
#pragma once

#include "core/ui/global_text_field_widget.h"
#include "core/user_manager.h"
#include "features/till/counting_help/counting_helper_denomination_widget.h"
#include "features/orders/order_search_fixture.h"
#include "features/till/till_cubit.h"
#include "support/run_task.h"

#include <QLineEdit>

namespace palvik::test {

inline const char *tillStatusPath = "/tenants/{t}/stores/{s}/till/status";

// A key pressed with the focus on from, and where the focus must go.
struct FocusMove {
    const char *name;
    QWidget *from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QWidget *to;
};

class TillFixture : public OrderScreensFixture {
protected:
    void expectFocusMoves(std::initializer_list<FocusMove> moves) {
        for (const FocusMove &m : moves) {
            m.from->setFocus(Qt::OtherFocusReason);
            settle();
            keyTap(input(), m.key, m.modifiers);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == m.to; }, 1000)) << m.name;
        }
    }
    void SetUp() override {
        OrderScreensFixture::SetUp();
        signInSeller();
    }
    TillCubit &till() const { return scope->tillCubit(); }
    // Types into a counting row's field after selecting all of it, as focus does.
    void typeInto(CountingHelperDenominationWidget *row, const QString &text) {
        row->field()->focusNode()->setFocus();
        QCoreApplication::processEvents();
        row->field()->lineEdit()->selectAll();
        typeText(input(), text);
    }
    // Reads the till as the shell does, then forgets the requests so far.
    void fetch() {
        runTask(till().onFetchTill());
        ASSERT_TRUE(till().state().tillData.isComplete());
        backend.server().clearRequests();
    }
    QString base() const { return "/tenants/" + backend.script().tenantUid + "/stores/" + backend.script().storeUid; }
    QString reportPath() const {
        return base() + "/tills/" + backend.script().tillUid + "/cashreports/" +
               till().state().tillData.value().cashReport.cashreportUid;
    }
    QStringList lines() const {
        QStringList out;
        for (const auto &r : backend.requests()) out << QString::fromLatin1(r.method) + " " + r.path;
        return out;
    }
    nlohmann::json lastBody(const QByteArray &method) const {
        for (auto it = backend.requests().rbegin(); it != backend.requests().rend(); ++it)
            if (it->method == method) return bodyOf(*it);
        return nullptr;
    }
    TillStatusENUM status() { return till().state().tillData.value().cashReport.status; }
    static CloseTillParams counted() {
        CashDetail note;
        note.currencyCode = "NOK";
        note.denomination = 10000;
        note.material = CurrencyDenominationMaterialENUM::note;
        note.quantityCounted = 2;
        note.amount = 20000;
        return CloseTillParams{100000, 123400, std::nullopt, QList<CashDetail>{note}};
    }
};

} // namespace palvik::test
