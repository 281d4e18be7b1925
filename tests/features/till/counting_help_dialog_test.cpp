// The counting help by keys: the device's rows or an earlier count's, digits only in the fields,
// the totals against the expected amount while the till is open, and the lines confirmed.
#include "core/ui/global_button_primary.h"
#include "core/ui/global_text_field_widget.h"
#include "features/till/counting_help/counting_help_cubit.h"
#include "features/till/counting_help/counting_help_dialog.h"
#include "features/till/counting_help/counting_helper_denomination_widget.h"
#include "features/till/till_fixture.h"
#include "core/color_theme.h"

#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class CountingHelpDialogTest : public TillFixture {
protected:
    // Opens the counting help over the page; answer holds its result once it closes.
    CountingHelpDialog *openDialog(QList<CashDetail> earlier = {}) {
        keep([](QWidget *from, QList<CashDetail> earlier,
                std::optional<std::optional<CashDetailsWithTotalAmount>> &answer) -> QCoro::Task<> {
            answer = co_await CountingHelpDialog::open(from, std::move(earlier));
        }(host->page(), std::move(earlier), answer));
        CountingHelpDialog *dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            Route *r = topRoute();
            dialog = r ? qobject_cast<CountingHelpDialog *>(r->content()) : nullptr;
            if (!dialog) return false;
            QWidget *first = dialog->rows().first()->field()->focusNode();
            QWidget *focused = QApplication::focusWidget();
            return focused && (focused == first || first->isAncestorOf(focused));
        }, 5000));
        return dialog;
    }
    static QStringList shownRows(const CountingHelpDialog &dialog) {
        QStringList out;
        for (const CountingHelperDenominationWidget *row : dialog.rows())
            out << QString::number(row->denomination()) + "=" + row->field()->text();
        return out;
    }
    std::optional<std::optional<CashDetailsWithTotalAmount>> answer;
};

TEST_F(CountingHelpDialogTest, TheDevicesRowsInOrderOrOnlyThoseOfTheEarlierCount) {
    fetch();
    CountingHelpDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(shownRows(*dialog), QStringList({"100=0", "500=0", "1000=0", "2000=0", "5000=0", "10000=0", "20000=0",
                                               "50000=0", "100000=0"}));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_FALSE(*answer);

    answer.reset();
    dialog = openDialog({CashDetail{"NOK", 10000, CurrencyDenominationMaterialENUM::note, 2, 20000},
                         CashDetail{"NOK", 1000, CurrencyDenominationMaterialENUM::coin, 3, 3000}});
    ASSERT_TRUE(dialog);
    EXPECT_EQ(shownRows(*dialog), QStringList({"1000=3", "10000=2"}));
    EXPECT_EQ(dialog->cubit().state().totalValueOfCounted(), 23000);
    EXPECT_EQ(dialog->countedLabel()->text(), "230");
    keyTap(input(), Qt::Key_Escape);
}

TEST_F(CountingHelpDialogTest, TheDifferenceIsRedUnlessZeroAndConfirmReturnsEveryRow) {
    api::TillCashReportResponseSchema report;
    report.cashreportUid = "cr-7";
    report.status = api::TillStatusENUM::open;
    report.changeAmount = 100000;
    report.cashRevenueAmount = 53000;
    report.withdrawalAmount = 20000;
    backend.tenant().tillCashReport = report;
    fetch();
    using M = CurrencyDenominationMaterialENUM;
    CountingHelpDialog *dialog =
        openDialog({CashDetail{"NOK", 50, M::coin, 1, 50}, CashDetail{"NOK", 100, M::coin, 1329, 132900},
                    CashDetail{"NOK", 5000, M::note, 0, 0}});
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->totals()->isVisible());
    EXPECT_EQ(dialog->expectedLabel()->text(), "1 330");
    EXPECT_EQ(dialog->countedLabel()->text(), "1 329,50");
    EXPECT_EQ(dialog->differenceLabel()->text(), "-0,50");
    EXPECT_EQ(dialog->differenceLabel()->palette().color(QPalette::WindowText), currentColorTheme().error);

    typeInto(dialog->rows()[0], "2");
    EXPECT_EQ(dialog->countedLabel()->text(), "1 330");
    EXPECT_EQ(dialog->differenceLabel()->text(), "0");
    EXPECT_NE(dialog->differenceLabel()->palette().color(QPalette::WindowText), currentColorTheme().error);
    saveScreenshot(window.get(), "counting_help_with_totals");

    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(*answer);
    EXPECT_EQ((*answer)->cashDetails, QList<CashDetail>({CashDetail{"NOK", 50, M::coin, 2, 100},
                                                          CashDetail{"NOK", 100, M::coin, 1329, 132900},
                                                          CashDetail{"NOK", 5000, M::note, 0, 0}}));
    EXPECT_EQ((*answer)->totalAmount, 133000);
}

TEST_F(CountingHelpDialogTest, AClosedTillShowsNoTotals) {
    backend.tenant().tillClosed = true;
    fetch();
    CountingHelpDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->totals()->isVisible());
    saveScreenshot(window.get(), "counting_help_without_totals");
    CountingHelperDenominationWidget *coin = dialog->rows()[0];
    typeInto(coin, "1-2a,0.0");
    EXPECT_EQ(coin->field()->text(), "1 200") << "digits only";
    EXPECT_EQ(dialog->cubit().state().coinCounts[0].second, 1200);

    CountingHelperDenominationWidget *note = dialog->rows()[4];
    note->step(-1);
    EXPECT_EQ(note->field()->text(), "0") << "minus stops at 0";
    note->step(1);
    note->step(1);
    EXPECT_EQ(dialog->cubit().state().noteCounts[0].second, 2);
    keyTap(input(), Qt::Key_Escape);
}

} // namespace
