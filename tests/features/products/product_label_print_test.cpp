// The label print dialog by keys and clicks against the stand-in: the lines it opens with, the
// printer's default size and the remembered layout, the print run and its refusals.
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/list/global_list_item_number_field_widget.h"
#include "data/models/device/device_info.h"
#include "data/models/enums/products_enum_operations.h"
#include "features/orders/order_search_fixture.h"
#include "features/printer/future_printer_dropdown_widget.h"
#include "features/products/label_print/product_label_print_dialog.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString printerUid = QStringLiteral("printer-shelf");

class ProductLabelPrintTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        api::BasicPrinterResponseSchema printer;
        printer.printerUid = printerUid;
        printer.name = QStringLiteral("Shelf labels");
        printer.type = api::PrinterTypeENUM::label;
        printer.availablePrintActions = {api::AvailablePrintActionENUM::product};
        backend.tenant().devicePrinters = {printer};
        DeviceInfo info = manager->deviceInfo();
        info.printers = {BasicPrinter::fromTeskalCore(printer)};
        runTask(manager->setDeviceInfo(info));
    }

    LabelPrintProduct product(int index, qint64 quantity) {
        const auto &p = backend.tenant().products.at(index).record;
        return {p.productUid, p.name, p.sku, quantity};
    }
    void setDefaultSize(const QString &value) {
        api::GeneralParameterResponseSchema p;
        p.key = QStringLiteral("DEFAULT_LABEL_SIZE");
        p.value = value;
        backend.tenant().printerSettings[printerUid] = {p};
    }
    static api::LabelResponseSchema layout(api::LabelENUM key, api::LabelSizeENUM size) {
        api::LabelResponseSchema l;
        l.key = key;
        l.name = api::enumJsonValue(key).value_or(QString());
        l.size = size;
        return l;
    }

    GlobalItemsActionDialog *openDialog(std::optional<QList<LabelPrintProduct>> lines,
                                        std::optional<QList<QString>> uids = std::nullopt) {
        keep(ProductLabelPrintDialog::open(host->page(), std::move(lines), std::move(uids)));
        Route *route = waitForRoute(QStringLiteral("ProductLabelPrintDialog"));
        auto *dialog = route ? qobject_cast<GlobalItemsActionDialog *>(route->content()) : nullptr;
        if (dialog) EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->workingArea() != nullptr; }, 5000));
        settle();
        return dialog;
    }
    static ProductLabelPrintCubit *cubitOf(GlobalItemsActionDialog *dialog) {
        return dynamic_cast<ProductLabelPrintCubit *>(GlobalItemsActionDialogCubitCore::of(dialog->workingArea()));
    }
    static QList<ProductLabelPrintItemTableRowWidget *> rows(GlobalItemsActionDialog *dialog) {
        settle();
        QList<ProductLabelPrintItemTableRowWidget *> out;
        for (auto *row : dialog->findChildren<ProductLabelPrintItemTableRowWidget *>())
            if (row->isVisible()) out << row;
        std::sort(out.begin(), out.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
        return out;
    }
    static QStringList rowTexts(GlobalItemsActionDialog *dialog) {
        QStringList out;
        for (auto *row : rows(dialog)) out << row->objectName() + u'=' + row->quantityField()->text();
        return out;
    }
    static bool chooseRow(GlobalDropDownButtonCore *drop, const QString &text) {
        drop->openMenu();
        settle();
        if (!drop->menu()) return false;
        for (QLabel *label : drop->menu()->findChildren<QLabel *>(QStringLiteral("dropdownRowText")))
            if (label->text() == text) {
                QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
                settle();
                return true;
            }
        drop->closeMenu();
        return false;
    }
    static ProductLabelPrintTopFormWidget *form(GlobalItemsActionDialog *dialog) {
        return dialog->findChild<ProductLabelPrintTopFormWidget *>();
    }
    // Picks the printer by a click and waits until its size is set.
    bool choosePrinter(GlobalItemsActionDialog *dialog) {
        auto *printers = form(dialog)->findChild<FuturePrinterDropdownWidget *>();
        // The list is there once the store's printers are read.
        if (!printers || !QTest::qWaitFor([&] { return printers->dropDown() != nullptr; }, 5000)) return false;
        if (!chooseRow(printers->dropDown(), QStringLiteral("Shelf labels"))) return false;
        return QTest::qWaitFor([&] { return cubitOf(dialog)->state().selectedLabelSize.has_value(); }, 5000);
    }
    QList<devbackend::BackendRequest> prints() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/print") && r.path.contains("/products/")) out << r;
        return out;
    }
    QString printPath(const LabelPrintProduct &p) const {
        return "/tenants/" + backend.script().tenantUid + "/products/" + p.productUid + "/print";
    }
};

TEST_F(ProductLabelPrintTest, TheLinesOpenMergedPerProductOrReadByUidOrEmpty) {
    const LabelPrintProduct a = product(0, 200), b = product(1, 100);
    GlobalItemsActionDialog *dialog = openDialog(QList<LabelPrintProduct>{a, b, a.copyWith(300)});
    ASSERT_TRUE(dialog);
    EXPECT_EQ(rowTexts(dialog), (QStringList{a.productUid + "=5", b.productUid + "=1"}));
    // Every line starts marked with its whole count.
    EXPECT_TRUE(cubitOf(dialog)->state().isAllSelected());
    saveScreenshot(window.get(), QStringLiteral("ProductLabelPrintDialog"));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == nullptr; }, 3000));

    // By uid: the tenant's search, one label each, in the answer's order (by name).
    const LabelPrintProduct c = product(2, 100);
    dialog = openDialog(std::nullopt, QList<QString>{c.productUid, a.productUid});
    ASSERT_TRUE(dialog);
    QStringList expected{a.productUid + "=1", c.productUid + "=1"};
    if (c.name < a.name) expected = QStringList{c.productUid + "=1", a.productUid + "=1"};
    EXPECT_EQ(rowTexts(dialog), expected);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == nullptr; }, 3000));

    dialog = openDialog(std::nullopt);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(rows(dialog).isEmpty());
    // Nothing marked: no action row, so no "Add more products" either.
    EXPECT_EQ(dialog->selectedActions(), nullptr);
}

TEST_F(ProductLabelPrintTest, ThePrintersDefaultSizeIsMatchedExactlyElseTheFirstSizeIsTaken) {
    using S = api::LabelSizeENUM;
    using L = api::LabelENUM;
    backend.tenant().labelLayouts = QList<api::LabelResponseSchema>{
        layout(L::value_40x27BarcodeNameSkuPrice, S::value_40x27), layout(L::value_40x27BarcodeNameSku, S::value_40x27),
        layout(L::value_40x50BarcodeNameSku, S::value_40x50)};
    struct Case {
        QString setting;
        std::optional<LabelSizeENUM> size;
        QStringList layouts;
    };
    const Case cases[] = {
        {"40x27", LabelSizeENUM::value_40x27, {"Barcode, name, sku", "Barcode, name, sku, price"}},
        {" 40x27", LabelSizeENUM::value_40x50, {"Barcode, name, sku"}},
        {"40X27", LabelSizeENUM::value_40x50, {"Barcode, name, sku"}},
        // Chosen though no layout has it: nothing can be printed then.
        {"36x20", LabelSizeENUM::value_36x20, {}},
    };
    for (const Case &c : cases) {
        setDefaultSize(c.setting);
        backend.server().clearRequests();
        GlobalItemsActionDialog *dialog = openDialog(QList<LabelPrintProduct>{product(0, 100)});
        ASSERT_TRUE(dialog);
        // The layout waits for printer and size.
        ASSERT_TRUE(form(dialog)->typeDropDown());
        EXPECT_FALSE(form(dialog)->typeDropDown()->isEnabled());
        ASSERT_TRUE(choosePrinter(dialog)) << c.setting.toStdString();
        const ProductLabelPrintState s = cubitOf(dialog)->state();
        EXPECT_EQ(s.selectedLabelSize, c.size) << c.setting.toStdString();
        QStringList shown;
        for (const LabelMetadata &l : s.selectableLabels) shown << labelWithoutSize(l.key);
        EXPECT_EQ(shown, c.layouts) << c.setting.toStdString();
        if (c.layouts.isEmpty()) {
            EXPECT_FALSE(s.selectedLabel);
            keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Something went wrong"; }, 3000));
            EXPECT_TRUE(prints().isEmpty());
            // The dialog stays.
            EXPECT_EQ(topRoute()->name(), "ProductLabelPrintDialog");
        } else {
            EXPECT_TRUE(form(dialog)->typeDropDown()->isEnabled());
            EXPECT_EQ(form(dialog)->sizeDropDown()->face()->text(), label(*c.size));
        }
        GlobalBanner::clearBanner();
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == nullptr; }, 3000));
    }
}

TEST_F(ProductLabelPrintTest, TheLastUsedKindPicksTheLayoutAndAnotherChoiceIsStoredOnTheDevice) {
    runTask(manager->setLastUsedProductLabelType(api::LabelTypeENUM::barcodeNameSkuPrice));
    setDefaultSize("51x25");
    GlobalItemsActionDialog *dialog = openDialog(QList<LabelPrintProduct>{product(0, 100)});
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(choosePrinter(dialog));
    ProductLabelPrintCubit *cubit = cubitOf(dialog);
    ASSERT_TRUE(cubit->state().selectedLabel);
    EXPECT_EQ(cubit->state().selectedLabel->key, LabelENUM::value_51x25BarcodeNameSkuPrice);

    ASSERT_TRUE(chooseRow(form(dialog)->typeDropDown(), QStringLiteral("Barcode, name, sku")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return manager->lastUsedProductLabelType() == api::LabelTypeENUM::barcodeNameSku; }, 3000));
    EXPECT_EQ(cubit->state().selectedLabel->key, LabelENUM::value_51x25BarcodeNameSku);
    // Another size starts with the kind just stored.
    ASSERT_TRUE(chooseRow(form(dialog)->sizeDropDown(), QStringLiteral("40 x 50")));
    EXPECT_EQ(cubit->state().selectedLabel->key, LabelENUM::value_40x50BarcodeNameSku);
}

TEST_F(ProductLabelPrintTest, PrintingSendsOneBodyPerLineInOrderAndStopsAtTheFirstFailure) {
    setDefaultSize("40x50");
    const LabelPrintProduct a = product(0, 300), b = product(1, 200), c = product(2, 100);
    GlobalItemsActionDialog *dialog = openDialog(QList<LabelPrintProduct>{a, b, c});
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(choosePrinter(dialog));
    ProductLabelPrintCubit *cubit = cubitOf(dialog);
    // Three lines of 3, 2 and 1 marked.
    GlobalButtonBody *all = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (all = dialog->findChild<GlobalButtonBody *>("labelPrintSelected")); }, 2000));
    EXPECT_EQ(all->label(), "Print labels (6)");

    backend.failNext("POST", printPath(b), 500, "ErrPrinterOffline", "The printer is offline");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The printer is offline"; }, 5000));
    const auto sent = prints();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].path, printPath(a));
    EXPECT_EQ(sent[1].path, printPath(b));
    const auto body = nlohmann::ordered_json::parse(sent[0].body.toStdString());
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"storeUid", "type", "template", "printerUid", "copies"}));
    EXPECT_EQ(body["storeUid"], backend.script().storeUid.toStdString());
    EXPECT_EQ(body["type"], "BARCODE");
    EXPECT_EQ(body["template"], "40X50_BARCODE_NAME_SKU");
    EXPECT_EQ(body["printerUid"], printerUid.toStdString());
    EXPECT_EQ(body["copies"], 3);
    EXPECT_EQ(topRoute()->name(), "ProductLabelPrintDialog");
    // Typing after the failure repeats no banner.
    GlobalBanner::clearBanner();
    cubit->onItemChanged(c.productUid, {400});
    settle();
    EXPECT_EQ(bannerText(), "");

    // Unmark c with Space on its row; lines of 3 and 2 are left.
    rows(dialog).at(2)->quantityField()->input()->setFocus();
    keyTap(input(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *button = dialog->findChild<GlobalButtonBody *>("labelPrintSelected");
        return button && button->label() == "Print labels (5)";
    }, 2000));

    // A held print keeps the dialog through Escape; the run ends with the banner and closes it.
    backend.server().clearRequests();
    devbackend::HeldAnswer held = backend.holdNext("POST", printPath(a));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    keyTap(input(), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(topRoute());
    EXPECT_EQ(topRoute()->name(), "ProductLabelPrintDialog");
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Labels was sent to printer"; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == nullptr; }, 3000));
    QStringList paths;
    for (const auto &r : prints()) paths << r.path;
    EXPECT_EQ(paths, (QStringList{printPath(a), printPath(b)}));
    ASSERT_EQ(backend.tenant().labelPrints.size(), 3);
    EXPECT_EQ(backend.tenant().labelPrints.last().copies, 2);
}

TEST_F(ProductLabelPrintTest, AFractionalCountBlocksBothPrintsAndAZeroLineCannotPrint) {
    setDefaultSize("40x50");
    const LabelPrintProduct a = product(0, 150), b = product(1, 0);
    GlobalItemsActionDialog *dialog = openDialog(QList<LabelPrintProduct>{a, b});
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(choosePrinter(dialog));
    QList<ProductLabelPrintItemTableRowWidget *> lines = rows(dialog);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]->quantityField()->text(), "1,5");
    // The zero line is unmarked and its print button is off.
    EXPECT_EQ(lines[1]->quantityField()->text(), "0");
    EXPECT_FALSE(lines[1]->printButton()->isEnabled());
    EXPECT_FALSE(cubitOf(dialog)->state().getItem(b.productUid)->isSelected());

    clickOn(lines[0]->printButton());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(prints().isEmpty());
    EXPECT_EQ(lines[0]->quantityField()->field()->currentError(), std::optional<QString>("Must be an integer"));

    // A whole count on the zero line marks it and its button prints it alone.
    lines[1]->quantityField()->input()->setFocus();
    keyTap(input(), Qt::Key_Backspace);
    typeText(input(), "2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubitOf(dialog)->state().getItem(b.productUid)->isSelected(); }, 2000));
    lines = rows(dialog);
    ASSERT_TRUE(lines[1]->printButton()->isEnabled());
    // The fraction still blocks.
    clickOn(lines[1]->printButton());
    settle();
    EXPECT_TRUE(prints().isEmpty());
    lines[0]->quantityField()->input()->setFocus();
    keyTap(input(), Qt::Key_End);
    for (int i = 0; i < 3; ++i) keyTap(input(), Qt::Key_Backspace);
    typeText(input(), "1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubitOf(dialog)->state().getItem(a.productUid)->inputDetails.quantity == 100; }, 2000));
    clickOn(rows(dialog)[1]->printButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return prints().size() == 1; }, 5000));
    EXPECT_EQ(prints()[0].path, printPath(b));
    EXPECT_EQ(bodyOf(prints()[0])["copies"], 2);
}

} // namespace
