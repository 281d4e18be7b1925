// The suppliers page and its panel by keys to the window against the stand-in: the list's read,
// the create and change requests, the percentage fields, the deletion by button and by Ctrl+X
// (which cuts in a text field), the missing country and the title of an existing supplier.
#include "core/focus/focus_node.h"
#include "core/ui/dropdowns/future_country_dropdown_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/orders/order_search_fixture.h"
#include "features/suppliers/create_or_update_supplier_modal.h"
#include "features/suppliers/suppliers_view.h"
#include "support/drop_down_rows.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

using Json = nlohmann::json;

class SuppliersPageTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        signInSeller();
        api::SupplierResponseSchema &s = backend.tenant().suppliers.first();
        s.address = "Havnegata 1";
        s.city = "Oslo";
        s.postalCode = "0150";
        s.externalId = "EXT-1";
        backend.server().clearRequests();
    }

    SuppliersView *showPage() {
        auto *page = new SuppliersPage(window.get());
        host->setPage(page);
        view = page->view();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().itemList.isComplete(); }, 5000));
        settle();
        return view;
    }
    QList<devbackend::BackendRequest> requestsTo(const QByteArray &method, const QString &part) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.contains(part)) out << r;
        return out;
    }
    // The page's reads of the list (the panel's look-ups by name left out).
    int listReads() const {
        int n = 0;
        for (const auto &r : requestsTo("GET", "/suppliers"))
            if (!r.query.contains("supplierName")) ++n;
        return n;
    }
    CreateOrUpdateSupplierModal *panel() const {
        Route *r = topRoute();
        return r ? r->content()->findChild<CreateOrUpdateSupplierModal *>() : nullptr;
    }
    CreateOrUpdateSupplierModal *waitForPanel() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel() != nullptr; }, 5000));
        settle();
        return panel();
    }
    bool waitForPanelGone() {
        return QTest::qWaitFor([&] {
            settle();
            return panel() == nullptr;
        }, 5000);
    }
    // The row of the supplier, focused, and Enter on it.
    void openRow(const QString &name) {
        const auto &items = view->cubit()->state().itemList.data->items;
        for (int i = 0; i < items.size(); ++i)
            if (items[i].name == name) {
                view->layout()->rows().at(i)->setFocus(Qt::OtherFocusReason);
                keyTap(input(), Qt::Key_Return);
                waitForPanel();
                return;
            }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    void typeInto(GlobalTextFieldWidget *field, const QString &text) {
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        keyTap(input(), Qt::Key_Backspace);
        for (const QChar ch : text) {
            if (ch == u',')
                keyTap(input(), Qt::Key_Comma, {}, ",");
            else
                typeText(input(), QString(ch));
        }
        settle();
    }
    bool chooseCountry(const QString &name) {
        auto *picker = static_cast<FutureCountryDropdownWidget *>(panel()->fields()->countryPicker());
        EXPECT_TRUE(QTest::qWaitFor([&] { return picker->dropDown() != nullptr; }, 5000));
        return chooseDropDownRow(picker->dropDown(), name);
    }
    void submit() {
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        settle();
    }
    static QStringList keysOf(const Json &body) {
        QStringList out;
        for (auto it = body.begin(); it != body.end(); ++it) out << QString::fromStdString(it.key());
        return out;
    }

    SuppliersView *view = nullptr;
};

TEST_F(SuppliersPageTest, AnEmptySearchListsEverySupplierByNameAPageAtATime) {
    showPage();
    const auto reads = requestsTo("GET", "/suppliers");
    ASSERT_EQ(reads.size(), 1);
    EXPECT_EQ(reads.first().path, "/tenants/" + backend.script().tenantUid + "/suppliers");
    const qint64 pageSize = view->cubit()->state().pageSize;
    EXPECT_GT(pageSize, 1);
    EXPECT_EQ(queryOf(reads.first(), "pageNumber"), "1");
    EXPECT_EQ(queryOf(reads.first(), "pageSize"), QString::number(pageSize));
    EXPECT_EQ(queryOf(reads.first(), "sortBy"), "name");
    EXPECT_FALSE(reads.first().query.contains("supplierName"));
    EXPECT_EQ(view->cubit()->state().itemList.data->items.first().name, "Nordic Parts AB");
    saveScreenshot(window.get(), QStringLiteral("SuppliersPage"));
}

TEST_F(SuppliersPageTest, ANewSupplierSendsOnlyWhatWasFilledIn) {
    showPage();
    keyTap(input(), Qt::Key_N, Qt::ControlModifier);
    CreateOrUpdateSupplierModal *p = waitForPanel();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width(), CreateOrUpdateSupplierModal::panelWidth);
    EXPECT_EQ(p->mapTo(window.get(), QPoint(p->width(), 0)).x(), window->width());
    EXPECT_TRUE(p->fields()->nameField()->isAncestorOf(QApplication::focusWidget()) ||
                p->fields()->nameField()->lineEdit() == QApplication::focusWidget());
    EXPECT_EQ(p->secondButton()->label(), "Cancel");
    saveScreenshot(window.get(), QStringLiteral("SupplierPanelNew"));

    // Without a country nothing is sent.
    typeInto(p->fields()->nameField(), "Fjord Tools");
    typeInto(p->fields()->postalCodeField(), "5003");
    submit();
    EXPECT_TRUE(requestsTo("POST", "/suppliers").isEmpty());
    EXPECT_EQ(bannerText(), "Choose the supplier's country.");

    ASSERT_TRUE(chooseCountry("Norway"));
    typeInto(p->fields()->fixedDiscountRateField(), "0");
    submit();
    ASSERT_TRUE(waitForPanelGone());
    const auto creates = requestsTo("POST", "/suppliers");
    ASSERT_EQ(creates.size(), 1);
    const Json body = bodyOf(creates.first());
    QStringList keys = keysOf(body);
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"countryCode", "name", "postalCode"}));
    EXPECT_EQ(body["countryCode"], "NO");
    EXPECT_EQ(bannerText(), "Supplier Fjord Tools was created");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listReads() >= 2; }, 5000)) << "read again";
}

TEST_F(SuppliersPageTest, AChangeSendsTextsAsTheyAreAndTheExternalIdBack) {
    showPage();
    openRow("Supplier AS");
    CreateOrUpdateSupplierModal *p = panel();
    ASSERT_NE(p, nullptr);
    auto *titleName = p->findChild<QLabel *>(QStringLiteral("supplierPanelTitleName"));
    ASSERT_NE(titleName, nullptr);
    EXPECT_EQ(p->secondButton()->label(), "Remove");
    EXPECT_EQ(p->submitButton()->label(), "Save");
    saveScreenshot(window.get(), QStringLiteral("SupplierPanelExisting"));

    typeInto(p->fields()->nameField(), "Supplier ASA");
    EXPECT_EQ(titleName->text(), "Supplier AS");
    typeInto(p->fields()->addressField(), "");
    struct Case {
        QString typed;
        std::optional<QString> error;
        std::optional<qint64> stored;
    } cases[] = {{"101", "Maximum value is 100", 10100}, {"1,2,3", "Invalid percentage", 0}, {"12,5", std::nullopt, 1250}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeInto(p->fields()->fixedDiscountRateField(), c.typed);
        EXPECT_EQ(p->cubit()->state().formData.fixedDiscountRate, c.stored);
        if (!c.error) continue;
        submit();
        ASSERT_EQ(panel(), p);
        EXPECT_EQ(p->fields()->fixedDiscountRateField()->currentError(), c.error);
        EXPECT_TRUE(requestsTo("PUT", "/suppliers/").isEmpty());
    }
    typeInto(p->fields()->freightPercentageField(), "");
    submit();
    ASSERT_TRUE(waitForPanelGone());
    const auto updates = requestsTo("PUT", "/suppliers/dev-supplier-1");
    ASSERT_EQ(updates.size(), 1);
    const Json body = bodyOf(updates.first());
    EXPECT_EQ(body["name"], "Supplier ASA");
    EXPECT_EQ(body["address"], "");
    EXPECT_EQ(body["externalId"], "EXT-1");
    EXPECT_EQ(body["fixedDiscountRate"], 1250);
    // 5,5 % seeded, emptied: left out.
    EXPECT_FALSE(body.contains("freightPercentage"));
    EXPECT_EQ(bannerText(), "Supplier Supplier ASA was updated");
}

TEST_F(SuppliersPageTest, RemoveAndCtrlXOnAButtonDeleteAtOnceCtrlXInTheNameFieldOnlyCuts) {
    showPage();
    openRow("Supplier AS");
    CreateOrUpdateSupplierModal *p = panel();
    ASSERT_NE(p, nullptr);
    const int reads = int(requestsTo("GET", "/suppliers").size());
    QLineEdit *name = p->fields()->nameField()->lineEdit();
    name->setFocus();
    name->setSelection(0, 8);
    keyTap(input(), Qt::Key_X, Qt::ControlModifier);
    settle();
    EXPECT_EQ(name->text(), " AS");
    EXPECT_EQ(QApplication::clipboard()->text(), "Supplier");
    EXPECT_TRUE(requestsTo("DELETE", "/suppliers/").isEmpty());
    ASSERT_NE(panel(), nullptr);

    // On a button the key deletes, with the name as it stands in the form.
    p->submitButton()->setFocus();
    keyTap(input(), Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(waitForPanelGone());
    ASSERT_EQ(requestsTo("DELETE", "/suppliers/dev-supplier-1").size(), 1);
    EXPECT_EQ(bannerText(), "Supplier  AS was deleted");

    // The Remove button likewise, once the list is read again.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return requestsTo("GET", "/suppliers").size() > reads && view->cubit()->state().itemList.isComplete();
    }, 5000));
    settle();
    openRow("Nordic Parts AB");
    ASSERT_NE(panel(), nullptr);
    clickOn(panel()->secondButton());
    ASSERT_TRUE(waitForPanelGone());
    EXPECT_EQ(requestsTo("DELETE", "/suppliers/dev-supplier-2").size(), 1);
    EXPECT_EQ(bannerText(), "Supplier Nordic Parts AB was deleted");
}

TEST_F(SuppliersPageTest, AFailedChangeKeepsThePanelAndShowsItsBannerOnce) {
    showPage();
    openRow("Supplier AS");
    backend.failNext("PUT", "/tenants/{t}/suppliers/dev-supplier-1", 500, "ErrInternal", "Suppliers are down");
    submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel() && panel()->cubit()->state().updatedSupplier.isError(); }, 5000));
    EXPECT_EQ(bannerText(), "Suppliers are down");
    GlobalBanner::clearBanner();
    typeInto(panel()->fields()->addressField(), "Kaia 2");
    EXPECT_EQ(bannerText(), "");
    submit();
    ASSERT_TRUE(waitForPanelGone());
    EXPECT_EQ(bodyOf(requestsTo("PUT", "/suppliers/dev-supplier-1").last())["address"], "Kaia 2");
}

// A lost create answer is read back by name, at once or before the next submit sends
// anything; the supplier found is the new one, not an older one with the same details.
TEST_F(SuppliersPageTest, ALostCreateAnswerIsReadBackAndNeverSentTwice) {
    api::SupplierResponseSchema older = backend.tenant().suppliers.first();
    older.supplierUid = "supplier-older-fjord";
    older.name = "Fjord Tools";
    older.countryCode = "NO";
    older.postalCode = "5003";
    older.address.clear();
    older.city.clear();
    older.externalId.clear();
    backend.tenant().suppliers << older;
    const QString createPath = "/tenants/{t}/suppliers";
    showPage();
    struct Case {
        const char *name;
        bool readBackFails;
    };
    QStringList ours;
    for (const Case c : {Case{"read back at once", false}, Case{"read back before the retry", true}}) {
        SCOPED_TRACE(c.name);
        keyTap(input(), Qt::Key_N, Qt::ControlModifier);
        CreateOrUpdateSupplierModal *p = waitForPanel();
        ASSERT_NE(p, nullptr);
        std::optional<Supplier> answered;
        QObject::connect(p->cubit(), &CubitBase::changed, p, [&answered, cubit = p->cubit()] {
            if (cubit->state().newSupplier.isComplete()) answered = cubit->state().newSupplier.value();
        });
        typeInto(p->fields()->nameField(), "Fjord Tools");
        typeInto(p->fields()->postalCodeField(), "5003");
        ASSERT_TRUE(chooseCountry("Norway"));
        backend.server().clearRequests();
        const int appliedBefore = backend.appliedWrites("createSupplier");
        backend.dropAnswerAfterApply("POST", createPath);
        if (c.readBackFails)
            // Once the supplier is made, the look-up that would find it fails once.
            backend.server().override("POST", createPath, [this, createPath](const devbackend::BackendRequest &r,
                                                                             const devbackend::PathParams &) {
                backend.failNext("GET", createPath, 503, "ErrUnavailable", "Suppliers are down");
                return backend.server().answerFor(r);
            });
        submit();
        if (c.readBackFails) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return panel() && panel()->cubit()->state().newSupplier.isError(); }, 5000));
            submit();
        }
        ASSERT_TRUE(waitForPanelGone());
        EXPECT_EQ(backend.appliedWrites("createSupplier"), appliedBefore + 1);
        EXPECT_EQ(requestsTo("POST", "/suppliers").size(), 1);
        EXPECT_EQ(bannerText(), "Supplier Fjord Tools was created");
        const QString newest = backend.tenant().suppliers.last().supplierUid;
        ASSERT_TRUE(answered.has_value());
        EXPECT_EQ(answered->supplierUid, newest);
        ours << newest;
        // The look-up by name went out before the create.
        ASSERT_FALSE(backend.requests().isEmpty());
        const devbackend::BackendRequest &first = backend.requests().first();
        EXPECT_EQ(first.method, "GET");
        // Blanks go out as "+" in a query.
        EXPECT_EQ(queryOf(first, "supplierName"), "Fjord+Tools");
    }
    EXPECT_NE(ours.first(), ours.last());
}

TEST(SupplierFormDataTest, TheTwoRequestRules) {
    SupplierFormData f;
    f.name = "N";
    f.countryCode = "NO";
    f.address = "";
    f.city = "C";
    f.fixedDiscountRate = 0;
    f.freightPercentage = 250;
    f.currencyCode = "";
    const SupplierCreate create = f.toSupplierCreate();
    EXPECT_EQ(create.address, std::nullopt);
    EXPECT_EQ(create.city, std::optional<QString>("C"));
    EXPECT_EQ(create.currency, std::nullopt);
    EXPECT_EQ(create.fixedDiscountRate, std::nullopt);
    EXPECT_EQ(create.freightPercentage, std::optional<qint64>(250));
    const SupplierUpdate update = f.toSupplierUpdate();
    EXPECT_EQ(update.address, std::optional<QString>(""));
    EXPECT_EQ(update.currency, std::optional<QString>(""));
    EXPECT_EQ(update.fixedDiscountRate, std::nullopt);
    EXPECT_EQ(update.email, std::nullopt);
}

} // namespace
