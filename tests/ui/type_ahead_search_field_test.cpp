// The type-ahead fields with keys sent to the window, the fake clock, fake search dialogs and
// the real repositories over a stand-in: the pause search, Enter's exact match, the quantity
// prefix, the customer card and a failing exact match.
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/search/global_type_ahead_search_field_widget.h"
#include "core/user_manager.h"
#include "data/repository/customer_repository.h"
#include "data/repository/product_repository.h"
#include "kit_backend.h"
#include "kit_panel.h"
#include "support/fake_time_source.h"
#include "support/screenshot.h"

#include <QLineEdit>
#include <QTest>

using namespace palvik;
using namespace palvik::test;

namespace {

class FakeSearchServices final : public TypeAheadSearchServices {
public:
    QCoro::Task<bool> onHandleCustomerScan(QWidget *, QString text) override {
        scans << text;
        co_return text.trimmed().startsWith(QStringLiteral("cust#"), Qt::CaseInsensitive);
    }
    QCoro::Task<std::optional<StoreProductSearchPick>> openStoreProductSearchDialog(QWidget *, QString title,
                                                                                   QString text) override {
        productDialogs << title + QLatin1Char(':') + text;
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<Customer>> onOpenSelectCustomerDialog(QWidget *, QString text) override {
        customerDialogs << text;
        co_return std::nullopt;
    }
    QStringList scans, productDialogs, customerDialogs;
};

const QByteArray emptyPage = R"({"items":[],"paging":{"pageNumber":1,"pageSize":1,"totalCount":0}})";

class TypeAheadTest : public KitPanelTest {
protected:
    void SetUp() override {
        KitPanelTest::SetUp();
        backend.install();
        TypeAheadSearchServices::install(&services);
        TeskalUser user;
        user.tenantUid = QStringLiteral("tenant-9");
        user.storeUid = QStringLiteral("store-9");
        UserManager::instance().setUser(user);
        GlobalBanner::clearBanner();
        backend.server.setFallback(ScriptedAnswer::json(200, emptyPage));
        products = std::make_unique<ProductRepository>(backend.api());
    }
    void TearDown() override {
        KitPanelTest::TearDown();
        products.reset();
        UserManager::instance().clearUser();
        TypeAheadSearchServices::install(nullptr);
        backend.uninstall();
    }
    GlobalTypeAheadSearchFieldStoreProductWidget *showProductField(bool openOnEmpty = false) {
        auto *field = new GlobalTypeAheadSearchFieldStoreProductWidget(
            *products, {.onProductSelected = [this](const StoreProduct &p,
                                                    std::shared_ptr<const StoreProductSearchFilter> f) {
                            selected << p.productUid;
                            filters << bool(f);
                        },
                        .onQuantityChanged = [this](int n) { quantities << n; },
                        .openSearchOnEmptySubmit = openOnEmpty});
        show({field});
        field->field()->lineEdit()->setFocus();
        settle();
        return field;
    }
    void type(const QString &text) {
        for (const QChar c : text) tap(Qt::Key(c.toUpper().unicode()), {}, QString(c));
    }
    // Lets the stand-in's answers and the fakes' tasks run, without moving the fake clock, until
    // the dialogs the fakes saw reach the given count: a later dialog proves the steps before it ran.
    void waitForDialogs(const QStringList &dialogs, qsizetype count) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.size() >= count; }, 5000));
        settle();
    }

    FakeTimeSource clock;
    KitBackend backend;
    FakeSearchServices services;
    std::unique_ptr<ProductRepository> products;
    QStringList selected;
    QList<bool> filters;
    QList<int> quantities;
};

TEST_F(TypeAheadTest, ThePauseSearchStartsAtThreeCharactersAndTakesTheLatestText) {
    auto *field = showProductField();
    EXPECT_EQ(field->field()->lineEdit()->placeholderText(),
              QStringLiteral("Search by product code, product name, EAN"));
    saveScreenshot(field, QStringLiteral("type_ahead_product_field"));
    type(QStringLiteral("ab"));
    clock.advance(1000);
    EXPECT_TRUE(services.productDialogs.isEmpty());
    type(QStringLiteral("c"));
    clock.advance(299);
    EXPECT_TRUE(services.productDialogs.isEmpty());
    type(QStringLiteral("d"));
    clock.advance(299);
    EXPECT_TRUE(services.productDialogs.isEmpty());
    clock.advance(1);
    // The one dialog is the latest text's: a search started by "ab" or "abc" would be before it.
    waitForDialogs(services.productDialogs, 1);
    EXPECT_EQ(services.productDialogs, QStringList{QStringLiteral("Products:abcd")});
    // The pause search checks the card first, and the field is emptied when the dialog closes.
    EXPECT_EQ(services.scans, QStringList{QStringLiteral("abcd")});
    EXPECT_TRUE(field->field()->text().isEmpty());
    EXPECT_TRUE(backend.server.requests().isEmpty());
}

TEST_F(TypeAheadTest, AShorterTextDoesNotCancelTheWait) {
    showProductField();
    type(QStringLiteral("abc"));
    tap(Qt::Key_Backspace);
    clock.advance(300);
    waitForDialogs(services.productDialogs, 1);
    EXPECT_EQ(services.productDialogs, QStringList{QStringLiteral("Products:abc")});
}

TEST_F(TypeAheadTest, EnterCancelsTheWaitAndSendsOnlyTheExactMatch) {
    auto *field = showProductField();
    type(QStringLiteral("  abc"));
    tap(Qt::Key_Return);
    waitForDialogs(services.productDialogs, 1);
    ASSERT_EQ(backend.server.requests().size(), 1);
    const RecordedRequest &r = backend.server.requests().first();
    EXPECT_TRUE(r.path.contains(QStringLiteral("tenant-9")));
    EXPECT_TRUE(r.path.contains(QStringLiteral("store-9")));
    EXPECT_TRUE(r.query.contains(QStringLiteral("pageNumber=1")));
    EXPECT_TRUE(r.query.contains(QStringLiteral("pageSize=1")));
    EXPECT_TRUE(r.body.contains(R"("query":"  abc")")) << r.body.toStdString();
    EXPECT_TRUE(r.body.contains(R"("exactMatch":true)"));
    EXPECT_TRUE(r.body.contains(R"("hideVariants":false)"));
    // No match: the dialog opens once, with the text, after the card is checked a second time.
    EXPECT_EQ(services.productDialogs, QStringList{QStringLiteral("Products:  abc")});
    EXPECT_EQ(services.scans.size(), 2);
    EXPECT_TRUE(field->field()->text().isEmpty());

    // The wait Enter cancelled stays cancelled: a later pause search goes the way it would have
    // gone, and once its dialog is there, it is the only one after Enter's.
    clock.advance(1000);
    type(QStringLiteral("xyz"));
    clock.advance(300);
    waitForDialogs(services.productDialogs, 2);
    EXPECT_EQ(services.productDialogs, (QStringList{QStringLiteral("Products:  abc"), QStringLiteral("Products:xyz")}));
    EXPECT_EQ(backend.server.requests().size(), 1);
}

TEST_F(TypeAheadTest, AFailingExactMatchShowsTheErrorAndKeepsTheText) {
    backend.server.setFallback(ScriptedAnswer::json(500, "{}"));
    auto *field = showProductField();
    type(QStringLiteral("abc"));
    tap(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return GlobalBanner::instance().currentBanner() != nullptr; }, 5000));
    EXPECT_EQ(GlobalBanner::instance().currentBanner()->type(), BannerType::error);
    EXPECT_EQ(field->field()->text(), QStringLiteral("abc"));
    EXPECT_TRUE(services.productDialogs.isEmpty());
}

TEST_F(TypeAheadTest, TheQuantityPrefixIsReportedOnlyWhenItChanges) {
    auto *field = showProductField();
    type(QStringLiteral("2*"));
    EXPECT_EQ(quantities, QList<int>{2});
    EXPECT_TRUE(field->field()->text().isEmpty());
    type(QStringLiteral("2*"));
    EXPECT_EQ(quantities, QList<int>{2});
    EXPECT_EQ(field->field()->text(), QStringLiteral("2*"));
    field->field()->setText(QString());
    type(QStringLiteral("3*"));
    EXPECT_EQ(quantities, (QList<int>{2, 3}));
    for (const QString &text : {QStringLiteral("0*"), QStringLiteral("123*"), QStringLiteral("*")}) {
        field->field()->setText(QString());
        type(text);
        EXPECT_EQ(quantities.size(), 2) << text.toStdString();
        EXPECT_EQ(field->field()->text(), text);
    }
}

TEST_F(TypeAheadTest, ACustomerCardEmptiesTheFieldWithNoRequest) {
    auto *field = showProductField();
    type(QStringLiteral("CUST#7"));
    tap(Qt::Key_Return);
    EXPECT_TRUE(field->field()->text().isEmpty());
    // A later Enter with a product text: its search and dialog are the only ones.
    type(QStringLiteral("abc"));
    tap(Qt::Key_Return);
    waitForDialogs(services.productDialogs, 1);
    EXPECT_EQ(services.productDialogs, QStringList{QStringLiteral("Products:abc")});
    ASSERT_EQ(backend.server.requests().size(), 1);
    EXPECT_TRUE(backend.server.requests().first().body.contains(R"("query":"abc")"));
}

TEST_F(TypeAheadTest, EnterInTheEmptyProductFieldOpensTheSearchOnlyWhenAsked) {
    showProductField(false);
    tap(Qt::Key_Return);
    EXPECT_TRUE(services.productDialogs.isEmpty());
    // The field that opens it is the later proof: its dialog is the only one.
    showProductField(true);
    tap(Qt::Key_Return);
    waitForDialogs(services.productDialogs, 1);
    EXPECT_EQ(services.productDialogs, QStringList{QStringLiteral("Products:")});
}

TEST_F(TypeAheadTest, TheCustomerFieldSearchesExactlyThenOpensItsDialog) {
    CustomerRepository customers(backend.api());
    int empty = 0;
    auto *field = new GlobalTypeaheadSearchFieldCustomerWidget(customers, {.onEmptySubmitted = [&] { ++empty; }});
    show({field});
    field->field()->lineEdit()->setFocus();
    settle();
    tap(Qt::Key_Return);
    EXPECT_EQ(empty, 1);
    type(QStringLiteral("ann"));
    tap(Qt::Key_Return);
    waitForDialogs(services.customerDialogs, 1);
    ASSERT_EQ(backend.server.requests().size(), 1);
    EXPECT_TRUE(backend.server.requests().first().body.contains(R"("exactMatch":true)"));
    EXPECT_TRUE(backend.server.requests().first().body.contains(R"("query":"ann")"));
    EXPECT_EQ(services.customerDialogs, QStringList{QStringLiteral("ann")});
}

// A theme without a colour for the enabled outline, for this scope.
struct ThemeWithoutEnabledOutline {
    ThemeWithoutEnabledOutline() {
        static const ColorTheme theme = [] {
            ColorTheme t = ColorTheme::teskalDefault();
            t.enabledBorder = QColor();
            return t;
        }();
        setColorThemeReader([]() -> const ColorTheme & { return theme; });
    }
    ~ThemeWithoutEnabledOutline() { setColorThemeReader({}); }
};

TEST_F(TypeAheadTest, TheCustomerFieldsSquareOutlineStandsOnlyWhereTheThemeHasNone) {
    CustomerRepository customers(backend.api());
    auto *customer = new GlobalTypeaheadSearchFieldCustomerWidget(customers, {});
    auto *product = new GlobalTypeAheadSearchFieldStoreProductWidget(*products, {});
    show({customer, product});
    GlobalTextFieldWidget *square = customer->field()->searchField()->field();
    GlobalTextFieldWidget *plain = product->field()->searchField()->field();
    // The theme colours every state: the customer field looks as any other.
    EXPECT_EQ(square->shownOutline(), (FieldOutline{currentColorTheme().enabledBorder, 1, 4}));

    ThemeWithoutEnabledOutline theme;
    customer->field()->lineEdit()->clearFocus();
    product->field()->lineEdit()->clearFocus();
    settle();
    EXPECT_EQ(square->shownOutline(), GlobalTypeAheadSearchFieldWidget::squareOutline);
    EXPECT_EQ(plain->shownOutline().radius, 4);
    // The focused outline stays the theme's.
    customer->field()->lineEdit()->setFocus();
    settle();
    EXPECT_EQ(square->shownOutline(), (FieldOutline{currentColorTheme().focusedBorder(), 2, 4}));
}

} // namespace
