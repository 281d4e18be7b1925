// The price list dialog on the stand-in by keys to the window: a new date and its struck-through
// time and the one batch Ctrl+Enter sends, a refused price and the empty
// batch Ctrl+Enter sends, the close question, deleting marked prices with Ctrl+X, deleting the
// list, the add steps from the search with their chips, the add dialog's price and proposed
// start, and typing into the rename and creation dialogs through to their save.
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_time_form_field_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_number_field_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "data/repository/repositories.h"
#include "features/orders/order_search_fixture.h"
#include "features/pricelists/pricelist_create_cubit.h"
#include "features/pricelists/pricelist_create_dialog.h"
#include "features/pricelists/pricelist_open_add_product_dialog.h"
#include "features/pricelists/pricelist_open_cubit.h"
#include "features/pricelists/pricelist_open_dialog.h"
#include "features/pricelists/pricelist_open_edit_name_dialog.h"
#include "features/pricelists/pricelist_open_set_from_date_of_selected_dialog.h"
#include "features/pricelists/pricelist_open_set_price_of_selected_dialog.h"
#include "core/day_boundaries.h"
#include "features/pricelists/pricelist_prices_list_widget.h"
#include "features/products/product_services.h"
#include "l10n/app_localizations.h"
#include "pages/products/pricelists/pricelists_page.h"
#include "support/run_task.h"
#include "features/sale/start_unawaited.h"
#include "features/pricelists/pricelist_search_view.h"
#include "core/ui/global_overlay_entry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

// The tenant product search: records what it was opened with and runs the add action of the
// products it is told to pick.
class PickingProductServices final : public ProductServices {
public:
    struct Opened {
        ProductSearchDialogArgs args;
        QList<QString> chips;
    };
    QList<Opened> opened;
    QList<Product> offered;
    QList<Product> pick;
    QCoro::Task<std::optional<Product>> openProductSearchDialog(QWidget *from, ProductSearchDialogArgs args) override {
        Opened o{args, {}};
        auto *host = new QWidget(from);
        for (const Product &p : offered) {
            InfinitePaginationItemBuilderData<Product> data;
            data.item = p;
            QString text;
            for (const auto &column : args.additionalColumnsBuilder(host)) {
                QWidget *cell = column.cellBuilder(host, data);
                cell->setParent(host);
                if (QWidget *chip = cell->findChild<QWidget *>(QStringLiteral("pricelistAddedChip")))
                    text = chip->property("chipText").toString();
            }
            o.chips << text;
        }
        opened << o;
        QList<Product> toPick = std::exchange(pick, {});
        for (const Product &p : toPick) {
            auto actions = args.itemActionsBuilder(host, p, [](Product) {});
            if (!actions.empty()) actions.front().onPressed();
        }
        co_return std::nullopt;
    }
};

class PricelistOpenDialogTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        ProductServices::install(&products);
    }
    void TearDown() override {
        ProductServices::install(nullptr);
        OrderScreensFixture::TearDown();
    }

    PricelistOpenDialog *openDialog(const QString &uid = "dev-pricelist-1") {
        opened.emplace(PricelistOpenDialog::open(host->page(), uid));
        PricelistOpenDialog *dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                dialog = window->findChild<PricelistOpenDialog *>();
                return dialog && dialog->pricesList() &&
                       !dialog->pagination()->state().shouldRefreshSearchResults() &&
                       !rowsOf(dialog).isEmpty() == !list(uid).prices.isEmpty();
            },
            5000));
        settle();
        backend.server().clearRequests();
        return dialog;
    }
    bool closed() {
        return QTest::qWaitFor([&] { return opened && opened->isReady(); }, 5000);
    }
    devbackend::DemoPricelist &list(const QString &uid = "dev-pricelist-1") {
        for (auto &l : backend.tenant().pricelists)
            if (l.record.pricelistUid == uid) return l;
        throw std::runtime_error("no list");
    }
    static QList<GlobalListItem *> rowsOf(QWidget *dialog) {
        QList<GlobalListItem *> out;
        for (GlobalListItem *row : dialog->findChildren<GlobalListItem *>(QStringLiteral("pricelistPriceRow")))
            if (row->isVisible()) out << row;
        return out;
    }
    static GlobalListItem *rowOf(QWidget *dialog, const QString &priceUid) {
        for (GlobalListItem *row : rowsOf(dialog))
            if (row->property("priceUid").toString() == priceUid) return row;
        return nullptr;
    }
    template <typename T> static T *in(GlobalListItem *row, const char *name) {
        return row ? row->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    static QList<QLabel *> oldValues(GlobalListItem *row) {
        return row->findChildren<QLabel *>(QStringLiteral("pricelistOldValue"));
    }
    void focusLine(QLineEdit *line) {
        ASSERT_TRUE(line);
        line->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return line->hasFocus(); }, 2000));
    }
    void typeInto(QLineEdit *line, const QString &text) {
        focusLine(line);
        line->selectAll();
        typeText(input(), text);
        settle();
    }
    QList<nlohmann::json> batches() const {
        QList<nlohmann::json> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/prices/batch")) out << bodyOf(r);
        return out;
    }
    template <typename T> T *waitFor() {
        T *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (found = window->findChild<T *>()) != nullptr; }, 5000));
        settle();
        return found;
    }

    PickingProductServices products;
    std::optional<QCoro::Task<>> opened;
};

TEST_F(PricelistOpenDialogTest, ATypedDateStrikesTheSavedTimeAndCtrlEnterSavesTheChangedRowsInOneBatch) {
    PricelistOpenDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel *>("pricelistHeaderName")->text(), QString("Standard prices"));
    EXPECT_TRUE(dialog->saveButton()->isButtonDisabled());

    GlobalListItem *first = rowOf(dialog, "dev-price-1");
    ASSERT_TRUE(first);
    auto *date = in<GlobalDateFieldWidget>(first, "pricelistFromDateField");
    ASSERT_TRUE(date);
    // What the date field reports for a complete date: that day at midnight.
    dialog->cubit()->onPriceFromDateChanged(*DateTime::parseIso8601(u"2025-01-07T00:00:00"),
                                            *dialog->cubit()->state().data.value().price("dev-price-1"));
    settle();
    const PricelistPriceFormData *edit = dialog->cubit()->state().pricesFormData.find("dev-price-1");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->fromTime, (TimeOfDay{0, 0}));
    // The saved 10:30 shows struck through above the time; the price line keeps its room hidden.
    QList<QLabel *> olds = oldValues(first);
    ASSERT_EQ(olds.size(), 3);
    EXPECT_FALSE(olds[0]->isVisible());
    EXPECT_TRUE(olds[1]->isVisible());
    EXPECT_TRUE(olds[2]->isVisible());
    EXPECT_TRUE(olds[2]->font().strikeOut());
    EXPECT_FALSE(dialog->saveButton()->isButtonDisabled());

    auto *time = in<GlobalTimeFormFieldWidget>(first, "pricelistFromTimeField");
    typeInto(time->lineEdit(), "1030");
    EXPECT_FALSE(oldValues(first)[2]->isVisible());
    EXPECT_TRUE(oldValues(first)[1]->isVisible());

    // A second row changed, a third changed and typed back.
    typeInto(in<GlobalListItemNumberFieldWidget>(rowOf(dialog, "dev-price-2"), "pricelistNewPriceField")->field()->lineEdit(), "12,5");
    auto *thirdPrice = in<GlobalListItemNumberFieldWidget>(rowOf(dialog, "dev-price-3"), "pricelistNewPriceField");
    const QString saved = thirdPrice->text();
    typeInto(thirdPrice->field()->lineEdit(), "1");
    typeInto(thirdPrice->field()->lineEdit(), saved);
    saveScreenshot(window.get(), QStringLiteral("pricelist_open_dialog_edits"));

    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(closed());
    ASSERT_EQ(batches().size(), 1);
    const nlohmann::json body = batches().first();
    ASSERT_EQ(body.size(), 1u);
    ASSERT_EQ(body["update"].size(), 2u);
    // 2025-01-07 10:30 in Oslo.
    EXPECT_EQ(body["update"][0]["fromDate"], "2025-01-07T09:30:00.000Z");
    EXPECT_EQ(body["update"][0]["priceUid"], "dev-price-1");
    EXPECT_EQ(body["update"][1]["price"], 1250);
    EXPECT_EQ(body["update"][1]["priceUid"], "dev-price-2");
    EXPECT_EQ(bannerText(), AppLocalizations::current().pricelistPricesSavedSuccessBannerText());
}

TEST_F(PricelistOpenDialogTest, ARefusedPriceKeepsTheDialogOpenAndWithoutChangesCtrlEnterSendsAnEmptyList) {
    PricelistOpenDialog *dialog = openDialog();
    backend.tenant().priceBatchRefusals.insert("dev-price-2", "Locked by a campaign");
    typeInto(in<GlobalListItemNumberFieldWidget>(rowOf(dialog, "dev-price-1"), "pricelistNewPriceField")->field()->lineEdit(), "5");
    typeInto(in<GlobalListItemNumberFieldWidget>(rowOf(dialog, "dev-price-2"), "pricelistNewPriceField")->field()->lineEdit(), "6");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().savePricesState.isError(); }, 5000));
    settle();
    EXPECT_FALSE(opened->isReady());
    EXPECT_EQ(bannerText(), AppLocalizations::current().pricelistPricesNotSavedErrorBannerText(1, "Locked by a campaign"));
    EXPECT_TRUE(dialog->cubit()->state().priceHasChanges("dev-price-2"));
    EXPECT_FALSE(dialog->cubit()->state().pricesFormData.find("dev-price-1"));

    // A fresh dialog without changes: Ctrl+Enter sends an empty list and closes.
    backend.tenant().priceBatchRefusals.clear();
    dialog->cubit()->onMultiplePriceNewPriceChanged(list().prices[8].price, {*dialog->cubit()->state().data.value().price("dev-price-2")});
    ASSERT_FALSE(dialog->cubit()->state().hasChanges());
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(closed());
    ASSERT_EQ(batches().size(), 1);
    EXPECT_EQ(batches().first().dump(), R"({"update":[]})");
}

TEST_F(PricelistOpenDialogTest, EscapeWithChangesAsksAndCloseWithoutSavingSendsNothingWhileYesSaves) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save);
        PricelistOpenDialog *dialog = openDialog();
        typeInto(in<GlobalListItemNumberFieldWidget>(rowOf(dialog, "dev-price-1"), "pricelistNewPriceField")->field()->lineEdit(), "77");
        keyTap(input(), Qt::Key_Escape);
        auto *question = waitFor<GlobalConfirmDialog>();
        ASSERT_TRUE(question);
        if (save) keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        else keyTap(input(), Qt::Key_X);
        ASSERT_TRUE(closed());
        EXPECT_EQ(batches().size(), save ? 1 : 0);
        if (save) EXPECT_EQ(list().prices.last().price, 7700);
        settle();
    }
}

TEST_F(PricelistOpenDialogTest, CtrlXDeletesTheMarkedPricesWithoutAQuestionAndTheEmptiedListCanBeDeleted) {
    PricelistOpenDialog *dialog = openDialog();
    for (const char *uid : {"dev-price-1", "dev-price-2", "dev-price-3"})
        dialog->pagination()->onItemSelectionToggled(*dialog->cubit()->state().data.value().price(uid));
    settle();
    saveScreenshot(window.get(), QStringLiteral("pricelist_open_dialog_selection"));
    ASSERT_TRUE(window->findChild<QWidget *>("pricelistDeletePricesButton"));
    rowOf(dialog, "dev-price-5")->setFocus();
    keyTap(input(), Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().priceDeleteState.isComplete(); }, 5000));
    settle();
    EXPECT_FALSE(window->findChild<GlobalConfirmDialog *>());
    ASSERT_EQ(batches().size(), 1);
    EXPECT_EQ(batches().first().dump(),
              R"({"delete":[{"priceUid":"dev-price-1"},{"priceUid":"dev-price-2"},{"priceUid":"dev-price-3"}]})");
    EXPECT_EQ(bannerText(), AppLocalizations::current().pricelistPricesDeletedSuccessBannerText());
    EXPECT_TRUE(dialog->pagination()->state().selectedItems.isEmpty());

    // With prices left the list may not go.
    startUnawaited(dialog->onDeletePricelist(), dialog);
    settle();
    EXPECT_FALSE(window->findChild<GlobalConfirmDialog *>());
    EXPECT_EQ(bannerText(), AppLocalizations::current().pricelistDeleteNotPossibleWarningBannerText());
}

TEST_F(PricelistOpenDialogTest, TheAddStepsWarnForAPricedProductAndOfferVariantsWithTheirCount) {
    PricelistOpenDialog *dialog = openDialog();
    const auto &seeded = backend.tenant().products;
    Product priced = Product::fromTeskalCore(api::ProductResponseSchema::fromJson(seeded[0].record.toJson()));
    Product parent = Product::fromTeskalCore(api::ProductResponseSchema::fromJson(seeded[20].record.toJson()));
    parent.variantProductUids = {seeded[0].record.productUid, seeded[21].record.productUid, seeded[22].record.productUid};
    products.offered = {priced, parent};
    products.pick = {priced};
    startUnawaited(dialog->onAddProductBySearch(), dialog);
    settle();
    ASSERT_EQ(products.opened.size(), 1);
    EXPECT_EQ(products.opened[0].args.title, AppLocalizations::current().choose());
    EXPECT_EQ(products.opened[0].chips, (QList<QString>{AppLocalizations::current().alreadyAdded(),
                                                        AppLocalizations::current().pricelistProductWithVariantsAlreadyAddedChipLabel(1, 3)}));
    EXPECT_EQ(bannerText(), AppLocalizations::current().pricelistProductAlreadyAddedWarningBannerText());
    EXPECT_FALSE(window->findChild<PricelistOpenAddProductDialog *>());

    // The parent opens the variant search over its three variants.
    products.pick = {parent};
    startUnawaited(dialog->onAddProductBySearch(), dialog);
    settle();
    ASSERT_EQ(products.opened.size(), 3);
    EXPECT_EQ(products.opened[2].args.title, AppLocalizations::current().selectVariant());
    EXPECT_EQ(products.opened[2].args.dialogSize->width(), 1000);
    EXPECT_EQ(products.opened[2].args.filter.productUids.value(), parent.variantProductUids);
}

TEST_F(PricelistOpenDialogTest, AddingTakesAPointAsACommaAndTheSecondAddProposesTheFirstsStart) {
    PricelistOpenDialog *dialog = openDialog("dev-pricelist-2");
    const auto &seeded = backend.tenant().products;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Product p = Product::fromTeskalCore(api::ProductResponseSchema::fromJson(seeded[30 + i].record.toJson()));
        startUnawaited(PricelistOpenAddProductDialog::open(dialog, p), dialog);
        auto *add = waitFor<PricelistOpenAddProductDialog>();
        ASSERT_TRUE(add);
        if (i == 0) {
            EXPECT_EQ(add->timeField()->text(), QString("00:00"));
            saveScreenshot(window.get(), QStringLiteral("pricelist_add_product_dialog"));
            typeInto(add->priceField()->lineEdit(), i == 0 ? "12.5" : "12,5");
            typeInto(add->timeField()->lineEdit(), "0815");
        } else {
            // The first add's start is proposed.
            EXPECT_EQ(add->timeField()->text(), QString("08:15"));
            typeInto(add->priceField()->lineEdit(), "12,5");
        }
        EXPECT_EQ(add->cubit()->state().price, 1250);
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChild<PricelistOpenAddProductDialog *>(); }, 5000));
        settle();
        ASSERT_TRUE(dialog->cubit()->state().productAddState.isIdle() ||
                    dialog->cubit()->state().productAddState.isComplete());
    }
    ASSERT_EQ(list("dev-pricelist-2").prices.size(), 2);
    EXPECT_EQ(list("dev-pricelist-2").prices[0].price, 1250);
    EXPECT_EQ(list("dev-pricelist-2").prices[1].price, 1250);
    EXPECT_EQ(timeOfDayOf(list("dev-pricelist-2").prices[0].fromDate.toLocal()), (TimeOfDay{8, 15}));
}

// Keys go to whichever window has the focus, as a cashier's would.
TEST_F(PricelistOpenDialogTest, TheRenameDialogTakesTypedKeysAndEnterSavesTheNewName) {
    PricelistOpenDialog *dialog = openDialog();
    startUnawaited(PricelistOpenEditNameDialog::open(dialog), dialog);
    auto *rename = waitFor<PricelistOpenEditNameDialog>();
    ASSERT_TRUE(rename);
    typeInto(rename->nameField()->lineEdit(), "Sommer");
    ASSERT_TRUE(QApplication::focusWindow());
    typeText(QApplication::focusWindow(), " 2");
    keyTap(QApplication::focusWindow(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChild<PricelistOpenEditNameDialog *>(); }, 5000));
    settle();
    EXPECT_EQ(list().record.name, QString("Sommer 2"));
    ASSERT_TRUE(dialog->cubit()->state().data.isComplete());
    EXPECT_EQ(dialog->cubit()->state().data.value().pricelist().name, QString("Sommer 2"));
}

TEST_F(PricelistOpenDialogTest, TheCreateDialogTakesTypedKeysInBothFieldsAndCtrlEnterCreatesTheList) {
    const qsizetype before = backend.tenant().pricelists.size();
    std::optional<QCoro::Task<std::optional<Pricelist>>> creating;
    creating.emplace(PricelistCreateDialog::open(host->page()));
    PricelistCreateDialog *create = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (create = window->findChild<PricelistCreateDialog *>()) && create->externalIdField(); }, 5000));
    settle();
    typeInto(create->nameField()->lineEdit(), "Vinter");
    typeInto(create->externalIdField()->lineEdit(), "V-");
    ASSERT_TRUE(QApplication::focusWindow());
    typeText(QApplication::focusWindow(), "7");
    // Enter walks the form; Ctrl+Enter is its submit.
    keyTap(QApplication::focusWindow(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return creating->isReady(); }, 5000));
    settle();
    const std::optional<Pricelist> made = runTask(std::move(*creating));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name, QString("Vinter"));
    EXPECT_EQ(made->externalId, QString("V-7"));
    ASSERT_EQ(backend.tenant().pricelists.size(), before + 1);
    EXPECT_EQ(backend.tenant().pricelists.back().record.name, QString("Vinter"));
}

// Ctrl+P and Ctrl+D on marked rows: the new price and the new start go into the pending edits
// of exactly those rows; nothing is sent before the list is saved.
TEST_F(PricelistOpenDialogTest, SetPriceAndSetValidFromEditEveryMarkedRowAndSendNothing) {
    PricelistOpenDialog *dialog = openDialog();
    for (const char *uid : {"dev-price-1", "dev-price-2"})
        dialog->pagination()->onItemSelectionToggled(*dialog->cubit()->state().data.value().price(uid));
    settle();
    rowOf(dialog, "dev-price-5")->setFocus();
    settle();
    keyTap(input(), Qt::Key_P, Qt::ControlModifier);
    auto *setPrice = waitFor<PricelistOpenSetPriceOfSelectedDialog>();
    ASSERT_TRUE(setPrice);
    EXPECT_TRUE(setPrice->submitButton()->isButtonDisabled()) << "nothing typed yet";
    saveScreenshot(window.get(), QStringLiteral("pricelist_set_price_of_selected"));
    typeInto(setPrice->field()->lineEdit(), QStringLiteral("12.5"));
    EXPECT_FALSE(setPrice->submitButton()->isButtonDisabled());
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChild<PricelistOpenSetPriceOfSelectedDialog *>(); }, 3000));
    settle();
    const auto editOf = [&](const char *uid) { return dialog->cubit()->state().pricesFormData.find(uid); };
    for (const char *uid : {"dev-price-1", "dev-price-2"}) {
        ASSERT_TRUE(editOf(uid)) << uid;
        EXPECT_EQ(editOf(uid)->newPrice, 1250) << uid;
    }
    EXPECT_FALSE(editOf("dev-price-5"));

    rowOf(dialog, "dev-price-5")->setFocus();
    settle();
    keyTap(input(), Qt::Key_D, Qt::ControlModifier);
    auto *setFrom = waitFor<PricelistOpenSetFromDateOfSelectedDialog>();
    ASSERT_TRUE(setFrom);
    ASSERT_TRUE(QTest::qWaitFor([&] { return setFrom->dateField()->dayFocusNode()->hasFocus(); }, 3000));
    saveScreenshot(window.get(), QStringLiteral("pricelist_set_from_date_of_selected"));
    typeText(input(), QStringLiteral("01072031"));
    settle();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChild<PricelistOpenSetFromDateOfSelectedDialog *>(); }, 3000));
    settle();
    for (const char *uid : {"dev-price-1", "dev-price-2"}) {
        ASSERT_TRUE(editOf(uid)) << uid;
        EXPECT_EQ(calendarDate(editOf(uid)->fromDate), QDate(2031, 7, 1)) << uid;
        EXPECT_EQ(editOf(uid)->fromTime, (TimeOfDay{0, 0})) << uid;
        EXPECT_EQ(editOf(uid)->newPrice, 1250) << "the price edit stays";
    }
    EXPECT_FALSE(editOf("dev-price-5"));
    EXPECT_TRUE(batches().isEmpty());
}

} // namespace
