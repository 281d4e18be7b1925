// The Z report and the cash control report: the device's store chosen once the stores are there,
// a till of the shown store, the day of the chosen date in the request, one request per preview,
// the PDF in the viewer with its print, and a failure's banner with the choices kept.
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/dropdowns/future_store_dropdown_widget.h"
#include "core/ui/dropdowns/future_till_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_pdf_viewer/global_pdf_viewer_dialog.h"
#include "data/models/auth/tenant_user.h"
#include "data/repository/repositories.h"
#include "features/report/cash_control_report/cash_control_cubit.h"
#include "features/report/cash_control_report/cash_control_report_dialog.h"
#include "features/report/report_file_form.h"
#include "features/report/z_report/z_report_cubit.h"
#include "features/report/z_report/z_report_dialog.h"
#include "features/till/till_fixture.h"
#include "support/drop_down_rows.h"
#include "support/recording_pdf_print_service.h"

#include <QLabel>
#include <QPdfDocument>

namespace palvik::test {
namespace {

class ReportFileDialogTest : public TillFixture {
protected:
    void SetUp() override {
        TillFixture::SetUp();
        auto tenantUser = std::make_shared<TenantUser>();
        tenantUser->role = TenantRoleENUM::admin;
        UserManager::instance().setUser(UserManager::instance().user().withTenantUser(tenantUser));
        PdfPrintService::install(&printer);
    }
    void TearDown() override {
        PdfPrintService::install(nullptr);
        TillFixture::TearDown();
    }
    template <typename Dialog> Dialog *openDialog(const QString &name) {
        keep(Dialog::open(host->page()));
        Route *route = waitForRoute(name);
        return route ? qobject_cast<Dialog *>(route->content()) : nullptr;
    }
    int requestsTo(const QString &path) const {
        int n = 0;
        for (const auto &r : backend.requests()) n += r.method == "POST" && r.path == path;
        return n;
    }
    QString bannerText() const {
        BannerWidget *banner = GlobalBanner::instance().currentBanner();
        return banner ? banner->text() : QString();
    }
    QString tenantPath() const { return "/tenants/" + backend.script().tenantUid; }

    RecordingPdfPrintService printer;
};

TEST_F(ReportFileDialogTest, TheZReportNeedsATillOfTheShownStoreAndShowsTheDaysFile) {
    ZReportDialog *dialog = openDialog<ZReportDialog>("ZReportDialog");
    ASSERT_NE(dialog, nullptr);
    ReportFileForm *form = dialog->form();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit().state().selectedStore.has_value(); }, 5000));
    EXPECT_EQ(dialog->cubit().state().selectedStore->storeUid, backend.script().storeUid) << "the device's, without a click";
    EXPECT_TRUE(form->confirmButton()->isButtonDisabled()) << "no till yet";
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->tillField()->dropDown() != nullptr; }, 5000));
    ASSERT_TRUE(chooseDropDownRow(form->tillField()->dropDown(), "Front desk (1)"));
    EXPECT_FALSE(form->confirmButton()->isButtonDisabled());
    saveScreenshot(window.get(), "z_report_dialog");

    // Twice Ctrl+Enter, one request: the day of the fake clock's date.
    backend.server().clearRequests();
    const QString path = base() + "/tills/" + backend.script().tillUid + "/xzreport/download";
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    Route *viewerRoute = waitForRoute("GlobalPdfViewerDialog");
    ASSERT_NE(viewerRoute, nullptr);
    EXPECT_EQ(requestsTo(path), 1);
    EXPECT_EQ(lastBody("POST"), nlohmann::json::parse(R"({"date":"2025-12-15"})"));
    auto *viewer = qobject_cast<GlobalPdfViewerDialog *>(viewerRoute->content());
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->document()->pageCount() == 1; }, 5000));
    saveScreenshot(window.get(), "z_report_viewer");
    keyTap(input(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return printer.calls == 1; }, 3000));
    EXPECT_EQ(printer.lastBytes, viewer->pdfBytes());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_NE(waitForRoute("ZReportDialog"), nullptr);

    // Another store: its tills read afresh, none chosen.
    FutureTillDropdownWidget *before = form->tillField();
    ASSERT_TRUE(chooseDropDownRow(form->storeField()->dropDown(), "Demo Outlet"));
    EXPECT_EQ(dialog->cubit().state().selectedStore->storeUid, "dev-store-2");
    EXPECT_FALSE(dialog->cubit().state().selectedTill.has_value());
    EXPECT_NE(form->tillField(), before);
    EXPECT_TRUE(form->confirmButton()->isButtonDisabled());

    // A failure shows its message; the dialog and the choices stay, and a second try works.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->tillField()->dropDown() != nullptr; }, 5000));
    ASSERT_TRUE(chooseDropDownRow(form->tillField()->dropDown(), "Front desk (1)"));
    backend.failNext("POST", "/tenants/{t}/stores/{s}/tills/{till}/xzreport/download", 500, "ErrNoReport", "No report for that day");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "No report for that day"; }, 5000));
    EXPECT_EQ(topRoute()->name(), "ZReportDialog");
    EXPECT_EQ(dialog->cubit().state().selectedStore->storeUid, "dev-store-2");
    EXPECT_TRUE(dialog->cubit().state().selectedTill.has_value());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_NE(waitForRoute("GlobalPdfViewerDialog"), nullptr);
}

TEST_F(ReportFileDialogTest, TheCashControlReportNeedsOnlyTheStore) {
    CashControlReportDialog *dialog = openDialog<CashControlReportDialog>("CashControlReportDialog");
    ASSERT_NE(dialog, nullptr);
    ReportFileForm *form = dialog->form();
    EXPECT_EQ(form->tillField(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->confirmButton()->isButtonDisabled(); }, 5000))
        << "enabled once the stores are there";
    saveScreenshot(window.get(), "cash_control_report_dialog");
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_NE(waitForRoute("GlobalPdfViewerDialog"), nullptr);
    EXPECT_EQ(requestsTo(tenantPath() + "/reports/cashcontrolreport/stores/" + backend.script().storeUid), 1);
    EXPECT_EQ(lastBody("POST"), nlohmann::json::parse(R"({"date":"2025-12-15"})"));
}

// The body's day is the chosen date's own day, whatever its time: 00:30 local is still the 5th
// although it is the 4th in UTC.
TEST_F(ReportFileDialogTest, TheRequestCarriesTheChosenDatesOwnDay) {
    Store store;
    store.storeUid = backend.script().storeUid;
    Till till;
    till.tillUid = backend.script().tillUid;
    for (const char *time : {"2026-03-05T00:30:00", "2026-03-05T23:30:00"}) {
        const DateTime date = *DateTime::parseIso8601(QString::fromLatin1(time));
        ZReportCubit z(scope->repositories().reportsRepository(), backend.script().tenantUid);
        z.onStoreSelected(store);
        runTask(z.onPreviewReport());
        EXPECT_TRUE(z.state().previewReportState.isIdle()) << "no till, no request";
        z.onTillSelected(till);
        z.onDateSelected(date);
        runTask(z.onPreviewReport());
        ASSERT_TRUE(z.state().previewReportState.isComplete()) << time;
        EXPECT_EQ(lastBody("POST"), nlohmann::json::parse(R"({"date":"2026-03-05"})")) << time;
        z.onStoreSelected(store);
        EXPECT_FALSE(z.state().selectedTill.has_value()) << "a store clears the till";
        EXPECT_TRUE(z.state().previewReportState.isComplete()) << "the file stays";

        CashControlCubit cash(scope->repositories().reportsRepository(), backend.script().tenantUid);
        cash.onStoreSelected(store);
        cash.onDateSelected(date);
        runTask(cash.onPreviewReport());
        ASSERT_TRUE(cash.state().previewReportState.isComplete()) << time;
        EXPECT_EQ(lastBody("POST"), nlohmann::json::parse(R"({"date":"2026-03-05"})")) << time;
    }
}

} // namespace
} // namespace palvik::test
