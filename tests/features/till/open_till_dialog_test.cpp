// The open till dialog by keys against the stand-in: the float typed and sent once, the
// required amount, a till without drawer opened with 0 and no form, Escape, a lost answer, and
// the view of a till the backend does not know.
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_error_widget.h"
#include "features/till/counting_help/counting_help_cubit.h"
#include "features/till/counting_help/counting_help_dialog.h"
#include "features/till/counting_help/counting_helper_denomination_widget.h"
#include "features/till/open_till/open_till_dialog.h"
#include "features/till/till_fixture.h"
#include "features/till/till_services_impl.h"
#include "app/app_view_registry.h"
#include "features/sale/sale_services.h"

#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

// Records when the open order was left, and whether the onboarding was already showing then.
class RecordingSaleServices final : public SaleServices {
public:
    explicit RecordingSaleServices(RouteHost *&host) : host_(host) { SaleServices::install(this); }
    ~RecordingSaleServices() override {
        if (SaleServices::current() == this) SaleServices::install(nullptr);
    }
    Cubit<SaleState> &saleStateHolder() override { return holder_; }
    QCoro::Task<> onParkOrConfirmOrder(QWidget *) override {
        log << (host_->topRoute() && host_->topRoute()->name() == "OnboardingPage" ? "left after onboarding"
                                                                                   : "left");
        co_return;
    }
    QStringList log;

private:
    RouteHost *&host_;
    Cubit<SaleState> holder_{SaleState{}};
};

class OpenTillDialogTest : public TillFixture {
protected:
    void startDialog() {
        keep([](QWidget *from, std::optional<std::optional<bool>> &answer) -> QCoro::Task<> {
            TillServicesImpl services;
            answer = co_await services.openTillDialog(from);
        }(host->page(), answer));
    }
    OpenTillDialog *dialog() const {
        Route *r = topRoute();
        return r ? qobject_cast<OpenTillDialog *>(r->content()) : nullptr;
    }
    // Opens the dialog on the closed till and waits for its form with the amount focused.
    OpenTillDialog *openForm() {
        backend.tenant().tillClosed = true;
        fetch();
        startDialog();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            OpenTillDialog *d = dialog();
            if (!d || !d->amountField()) return false;
            QWidget *focused = QApplication::focusWidget();
            return focused && (focused == d->amountField()->focusNode() || d->amountField()->isAncestorOf(focused));
        }, 5000));
        return dialog();
    }
    int openings() const { return backend.appliedWrites("setTillStatusByDeviceInToken"); }
    std::optional<std::optional<bool>> answer;
};

TEST_F(OpenTillDialogTest, TheTypedFloatGoesOnceAsBothAmountsAndTheDialogAnswersTrue) {
    OpenTillDialog *d = openForm();
    ASSERT_TRUE(d);
    saveScreenshot(window.get(), "open_till_form");
    typeText(input(), "1234,50");
    EXPECT_EQ(d->amountField()->text(), "1 234,50");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, std::optional<bool>(true));
    EXPECT_EQ(openings(), 1);
    EXPECT_EQ(lastBody("POST"), nlohmann::json::parse(
                                    R"({"bankdepositAmount":123450,"cashAmount":123450,"status":"OPEN","cashDetails":[]})"));
    EXPECT_EQ(bannerText(), "The till was opened");
    EXPECT_EQ(status(), TillStatusENUM::open);
}

TEST_F(OpenTillDialogTest, ACountFillsTheAmountReadOnlyAndGoesWithItsLines) {
    OpenTillDialog *d = openForm();
    ASSERT_TRUE(d);
    keyTap(input(), Qt::Key_H, Qt::ControlModifier);
    CountingHelpDialog *count = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Route *r = topRoute();
        count = r ? qobject_cast<CountingHelpDialog *>(r->content()) : nullptr;
        return count != nullptr;
    }, 5000));
    ASSERT_EQ(count->rows().size(), 9);
    count->cubit().onQuantityCountedChanged(CurrencyDenominationMaterialENUM::note, 100000, 1);
    count->cubit().onQuantityCountedChanged(CurrencyDenominationMaterialENUM::coin, 500, 47);
    count->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->amountField()->text() == "1 235"; }, 5000));
    EXPECT_TRUE(d->amountField()->lineEdit()->isReadOnly());
    EXPECT_EQ(d->countedLines().size(), 9);
    saveScreenshot(window.get(), "open_till_form_counted");
    d->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    const nlohmann::json body = lastBody("POST");
    EXPECT_EQ(body["cashAmount"], 123500);
    ASSERT_EQ(body["cashDetails"].size(), 9u);
    EXPECT_EQ(body["cashDetails"][1]["quantityCounted"], 47);
}

TEST_F(OpenTillDialogTest, AnEmptyAmountIsRefusedAndZeroPasses) {
    OpenTillDialog *d = openForm();
    ASSERT_TRUE(d);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(d->amountField()->shownError(), std::optional<QString>("The field is required."));
    EXPECT_EQ(openings(), 0);
    typeText(input(), "0");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, std::optional<bool>(true));
    EXPECT_EQ(lastBody("POST")["cashAmount"], 0);
}

TEST_F(OpenTillDialogTest, EscapeAnswersNoneAndSendsNothing) {
    ASSERT_TRUE(openForm());
    typeText(input(), "100");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_FALSE(*answer);
    EXPECT_EQ(openings(), 0);
}

TEST_F(OpenTillDialogTest, ALostAnswerGivesOneOpeningAndTrue) {
    ASSERT_TRUE(openForm());
    backend.dropAnswerAfterApply("POST", tillStatusPath);
    typeText(input(), "500");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, std::optional<bool>(true));
    EXPECT_EQ(openings(), 1);
    EXPECT_TRUE(lines().contains("GET " + base() + "/till/status"));
}

TEST_F(OpenTillDialogTest, ATillWithoutDrawerOpensWithZeroAndNoForm) {
    DeviceInfo info = manager->deviceInfo();
    info.tillInfo.cashDrawer.clear();
    runTask(manager->setDeviceInfo(info));
    backend.tenant().tillClosed = true;
    fetch();
    startDialog();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, std::optional<bool>(true));
    EXPECT_EQ(lastBody("POST"), nlohmann::json::parse(
                                    R"({"bankdepositAmount":0,"cashAmount":0,"status":"OPEN","cashDetails":[]})"));
}

TEST_F(OpenTillDialogTest, AnUnknownTillShowsItsOwnView) {
    backend.tenant().noTill = true;
    runTask(till().onFetchTill());
    startDialog();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->content(); }, 5000));
    QStringList texts;
    for (const QLabel *label : dialog()->content()->findChildren<QLabel *>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Till is not ready")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("The till has been disconnected from this device")) << texts.join('|').toStdString();
    EXPECT_FALSE(dialog()->amountField());
    saveScreenshot(window.get(), "open_till_not_found");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
}

TEST_F(OpenTillDialogTest, ConnectToTillLeavesTheOpenOrderBeforeTheOnboardingOpens) {
    RecordingSaleServices sale(host);
    backend.tenant().noTill = true;
    runTask(till().onFetchTill());
    backend.server().clearRequests();
    startDialog();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->content(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *button = qobject_cast<GlobalButtonBody *>(QApplication::focusWidget());
        return button && button->label() == "Connect to till";
    }, 5000)) << "the view's one action has the focus";
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == "OnboardingPage"; }, 5000));
    EXPECT_EQ(sale.log, QStringList({"left"}));
    EXPECT_TRUE(lines().isEmpty()) << "the till is not read again";
}

TEST_F(OpenTillDialogTest, TheRegistryOpensTheDialogByName) {
    registerTillViews();
    backend.tenant().tillClosed = true;
    fetch();
    QCoro::Task<> opening = AppViewRegistry::instance().openDialog(host->page(), "OpenTillDialog", "Open till");
    const bool shown = QTest::qWaitFor([&] { return dialog() && dialog()->amountField(); }, 5000);
    AppViewRegistry::instance().unregister("OpenTillDialog");
    ASSERT_TRUE(shown);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opening.isReady(); }, 5000));
}

TEST_F(OpenTillDialogTest, TheFormsKeysMoveTheFocusAsTheTableSays) {
    OpenTillDialog *d = openForm();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->drawerButton()) << "the seed's drawer has control";
    QWidget *amount = d->amountField()->focusNode();
    QWidget *count = d->countButton();
    QWidget *drawer = d->drawerButton();
    QWidget *confirm = d->confirmButton();
    expectFocusMoves({
        {"amount Tab", amount, Qt::Key_Tab, {}, count},
        {"amount Enter", amount, Qt::Key_Return, {}, count},
        {"amount Down", amount, Qt::Key_Down, {}, count},
        {"count Right", count, Qt::Key_Right, {}, amount},
        {"count Tab", count, Qt::Key_Tab, {}, drawer},
        {"count Shift+Tab", count, Qt::Key_Backtab, Qt::ShiftModifier, amount},
        {"drawer Down", drawer, Qt::Key_Down, {}, count},
        {"drawer Tab", drawer, Qt::Key_Tab, {}, confirm},
        {"confirm Up", confirm, Qt::Key_Up, {}, drawer},
        {"confirm Shift+Tab", confirm, Qt::Key_Backtab, Qt::ShiftModifier, drawer},
    });
    EXPECT_EQ(openings(), 0) << "moving sends nothing";
}

TEST_F(OpenTillDialogTest, TheLoadingAndTheErrorViewAndTryAgainBringTheForm) {
    backend.tenant().tillClosed = true;
    devbackend::HeldAnswer held = backend.holdNext("GET", tillStatusPath);
    QCoro::Task<> reading = till().onFetchTill();
    startDialog();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->content(); }, 5000));
    const auto texts = [&] {
        QStringList out;
        for (const QLabel *label : dialog()->content()->findChildren<QLabel *>()) out << label->text();
        if (auto *label = qobject_cast<QLabel *>(dialog()->content())) out << label->text();
        return out.join('|');
    };
    EXPECT_TRUE(texts().contains("Loading checkout information")) << texts().toStdString();
    saveScreenshot(window.get(), "open_till_loading");
    backend.failNext("GET", tillStatusPath, 500, "ErrInternal", "The till service is down");
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reading.isReady(); }, 5000));
    runTask(till().onFetchTill());
    ASSERT_TRUE(QTest::qWaitFor([&] { return texts().contains("Unable to get till status"); }, 5000)) << texts().toStdString();
    EXPECT_TRUE(texts().contains("Till is not ready")) << texts().toStdString();
    settle();
    saveScreenshot(window.get(), "open_till_error");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *button = qobject_cast<GlobalButtonBody *>(QApplication::focusWidget());
        return button && button->label() == "Try again";
    }, 5000));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog()->amountField() != nullptr; }, 5000));
}

} // namespace
