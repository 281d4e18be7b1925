// The paste from a spreadsheet by real keys against the stand-in: the clipboard (not the field's
// text) is read, rows come back last row first with one exact product search each, and every
// faulty row ends the attempt with its message while the dialog stays for the next one; and the
// cell rules on their own.
#include "core/banners/global_banner.h"
#include "core/ui/global_text_field_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/magic_paste/magic_paste_cubit.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/magic_paste/magic_paste_dialog.h"
#include "dev_backend/routes/routes.h"
#include "receivement_screens_fixture.h"
#include "support/screenshot.h"

#include <QClipboard>
#include <QVBoxLayout>

namespace palvik::test {
namespace {

using Rows = QList<ParsedPurchaseOrderItemTableData>;

class MagicPasteTest : public ReceivementScreensFixture {
protected:
    void SetUp() override {
        ReceivementScreensFixture::SetUp();
        devbackend::seedAddProductDemo(backend.tenant());
        page = new QWidget;
        host->setPage(page);
        new QVBoxLayout(page);
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        settle();
        ReceivementScreensFixture::TearDown();
    }
    static QCoro::Task<> run(QWidget *from, QString storeUid, QString supplierUid,
                             std::shared_ptr<std::optional<std::optional<Rows>>> into) {
        *into = co_await MagicPasteDialog::open(from, std::move(storeUid), std::move(supplierUid));
    }
    MagicPasteDialog *openDialog(const QString &supplierUid = QStringLiteral("dev-supplier-1")) {
        keep(run(page, backend.script().storeUid, supplierUid, result));
        if (!waitForRoute(MagicPasteDialog::routeName)) return nullptr;
        return window->findChild<MagicPasteDialog *>();
    }
    // Puts the text on the clipboard, types a trigger into the field and presses Enter.
    void paste(MagicPasteDialog *dialog, const QString &clipboard) {
        QGuiApplication::clipboard()->setText(clipboard);
        dialog->pasteField()->focusNode()->setFocus(Qt::OtherFocusReason);
        settle();
        typeText(input(), QStringLiteral("v"));
        keyTap(input(), Qt::Key_Return);
        settle();
    }
    QList<devbackend::BackendRequest> searches() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.contains("/products/search")) out << r;
        return out;
    }
    QWidget *page = nullptr;
    std::shared_ptr<std::optional<std::optional<Rows>>> result = std::make_shared<std::optional<std::optional<Rows>>>();
};

TEST_F(MagicPasteTest, RowsWithWindowsLineEndsComeBackLastFirstWithOneExactSearchEach) {
    MagicPasteDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->pasteField()->focusNode()->hasFocus());
    backend.server().clearRequests();
    paste(dialog, "COF-001\tA-1\t2\t12,5\t24.04.2024\r\nCOF-002\t\t3\t\r\nCOF-003\tC-3\t4\t100\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 5000));
    ASSERT_TRUE(result->value().has_value());
    const Rows rows = ***result;
    ASSERT_EQ(rows.size(), 3);
    const auto uid = [&](int n) { return backend.tenant().products[n].record.productUid; };
    EXPECT_EQ(rows[0].productUid, uid(2));
    EXPECT_EQ(rows[1].productUid, uid(1));
    EXPECT_EQ(rows[2].productUid, uid(0));
    EXPECT_EQ(rows[0].supplierSku, "C-3");
    EXPECT_EQ(rows[0].unitPrice, 10000);
    EXPECT_EQ(rows[1].unitPrice, 0) << "an empty price cell";
    EXPECT_EQ(rows[1].expectedDeliveryDate, std::nullopt);
    EXPECT_EQ(rows[2].quantity, 2);
    EXPECT_EQ(rows[2].unitPrice, 1250);
    ASSERT_TRUE(rows[2].expectedDeliveryDate);
    EXPECT_EQ(rows[2].expectedDeliveryDate->toQDateTime().date(), QDate(2024, 4, 24));
    const auto asked = searches();
    ASSERT_EQ(asked.size(), 3);
    QStringList queries;
    for (const auto &r : asked) {
        const nlohmann::json body = bodyOf(r);
        EXPECT_EQ(body["exactMatch"], true);
        queries << QString::fromStdString(body["query"].get<std::string>());
    }
    EXPECT_EQ(queries, (QStringList{"COF-001", "COF-002", "COF-003"}));
}

TEST_F(MagicPasteTest, AFaultyRowEndsTheAttemptWithItsMessageEmptiesTheFieldAndTheDialogStays) {
    // The tea strainer is on commission from the second supplier only.
    const QString strainer = backend.tenant().products[22].record.sku;
    struct Case {
        QString clipboard;
        QString message;
    } cases[] = {
        {"COF-001\tx\t1", "Expected 4 columns (Sku, Supplier-sku, Quantity, Cost price)"},
        {"COF-001\t\t1\t1\n\nCOF-002\t\t1\t1", "Expected 4 columns (Sku, Supplier-sku, Quantity, Cost price)"},
        {"COF-001\t\t1\t1\n\t\t2\tabc", "Invalid or empty values in row 2: [Item code, Price]"},
        {"COF-001\t\t1\t1\nCOF-002\t\t1\t1\nX\t\t1\t1", "No product found with sku X in row 3"},
        {"COF-001\t\t2,5\t1", "Invalid or empty values in row 1: [Quantity]"},
        {"COF-001\t\t-3\t1", "Invalid or empty values in row 1: [Quantity]"},
        {"COF-001\t\t0\t1", "Invalid or empty values in row 1: [Quantity]"},
        {"COF-001\t\t1\t1 000,50", "Invalid or empty values in row 1: [Price]"},
        {"COF-001\t\t1\t1\t31.02.2024", "Invalid date format in row 1: 31.02.2024"},
        // A header row: the date comes before the other cells.
        {"Item code\tSupl. item code\tQuantity\tPrice\tDate", "Invalid date format in row 1: Date"},
        {"Item code\tSupl. item code\tQuantity\tPrice", "Invalid or empty values in row 1: [Quantity, Price]"},
        {strainer + "\t\t1\t1", "Product with sku " + strainer + " in row 1 has commission against other supplier"},
    };
    MagicPasteDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    bool shot = false;
    for (const Case &c : cases) {
        GlobalBanner::clearBanner();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText().isEmpty(); }, 3000));
        paste(dialog, c.clipboard);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !bannerText().isEmpty(); }, 5000)) << c.clipboard.toStdString();
        EXPECT_EQ(bannerText(), c.message) << c.clipboard.toStdString();
        EXPECT_EQ(dialog->pasteField()->text(), "");
        EXPECT_FALSE(result->has_value());
        ASSERT_EQ(topRoute()->name(), MagicPasteDialog::routeName);
        if (!shot) {
            saveScreenshot(window.get(), "magic_paste_error");
            shot = true;
        }
    }
}

TEST_F(MagicPasteTest, AnEmptyFieldIsRequiredAndAnEmptyClipboardChangesNothing) {
    MagicPasteDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    backend.server().clearRequests();
    QGuiApplication::clipboard()->setText("COF-001\t\t1\t1");
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(dialog->pasteField()->currentError(), std::optional<QString>("The field is required."));
    EXPECT_TRUE(dialog->cubit()->state().isIdle());

    QGuiApplication::clipboard()->clear();
    typeText(input(), QStringLiteral("v"));
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(dialog->cubit()->state().isIdle());
    EXPECT_TRUE(searches().isEmpty());
}

TEST(MagicPasteCellsTest, PricesQuantitiesAndDates) {
    struct Price {
        QString cell;
        std::optional<qint64> minor;
    } prices[] = {{"100", 10000}, {"12,5", 1250}, {"12.50", 1250}, {"0,005", 1}, {"-5", -500},
                  {"1 000,50", std::nullopt}, {"1.000,50", std::nullopt}, {"abc", std::nullopt}, {"12,", std::nullopt}};
    for (const Price &p : prices) EXPECT_EQ(MagicPasteCubit::parsePriceCell(p.cell), p.minor) << p.cell.toStdString();
    struct Quantity {
        QString cell;
        std::optional<qint64> pieces;
    } quantities[] = {{"10", 10}, {"+4", 4}, {"0", std::nullopt}, {"-3", std::nullopt}, {"2,5", std::nullopt},
                      {"1 000", std::nullopt}, {"", std::nullopt}};
    for (const Quantity &q : quantities)
        EXPECT_EQ(MagicPasteCubit::parseQuantityCell(q.cell), q.pieces) << q.cell.toStdString();
    struct Date {
        QString cell;
        std::optional<QDate> day;
    } dates[] = {{"24.04.2024", QDate(2024, 4, 24)}, {"1.2.2024", QDate(2024, 2, 1)},
                 {"29.02.2024", QDate(2024, 2, 29)}, {"24.04.2024 kl 10", QDate(2024, 4, 24)},
                 {"31.02.2024", std::nullopt}, {"2024-04-24", std::nullopt}, {"24.04.24", std::nullopt}};
    for (const Date &d : dates) {
        const std::optional<DateTime> read = MagicPasteCubit::parseDateCell(d.cell);
        EXPECT_EQ(read ? std::optional<QDate>(read->toQDateTime().date()) : std::nullopt, d.day) << d.cell.toStdString();
    }
}

} // namespace
} // namespace palvik::test
