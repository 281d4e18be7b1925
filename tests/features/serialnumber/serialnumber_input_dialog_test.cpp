// The single serial number dialog over the stand-in, driven by keys: the known number, taken
// numbers, the validation modes, the reserve option and the stock check of the right warehouse.
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/orders/order_search_fixture.h"
#include "data/repository/repositories.h"
#include "features/serialnumber/serialnumber_input_dialog/serialnumber_input_cubit.h"
#include "features/serialnumber/serialnumber_input_dialog/serialnumber_input_dialog.h"
#include "features/products/product_services_impl.h"

#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class SerialnumberInputDialogTest : public OrderScreensFixture {
protected:
    struct Opened {
        bool done = false;
        std::optional<SerialnumberInputDialogResult> result;
    };

    SerialnumberInputDialog *open(SerialnumberInputDialogArgs args) {
        opened = std::make_shared<Opened>();
        running = run(host->page(), std::move(args), opened);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->findChild<SerialnumberInputDialog *>() != nullptr; }, 3000));
        SerialnumberInputDialog *dialog = window->findChild<SerialnumberInputDialog *>();
        if (dialog) EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->serialnumberField()->focusNode()->hasFocus(); }, 2000));
        return dialog;
    }
    static QCoro::Task<> run(QWidget *from, SerialnumberInputDialogArgs args, std::shared_ptr<Opened> into) {
        into->result = co_await SerialnumberInputDialog::open(from, std::move(args));
        into->done = true;
    }
    static SerialnumberInputDialogArgs always(QString productUid = QStringLiteral("p-1")) {
        SerialnumberInputDialogArgs args;
        args.productName = QStringLiteral("Phone");
        args.productUid = std::move(productUid);
        args.validation = SerialnumberValidation::always;
        args.showWarehouseSelection = false;
        return args;
    }
    void type(const QString &text) { typeText(input(), text); }
    void clearField() {
        keyTap(input(), Qt::Key_A, Qt::ControlModifier);
        keyTap(input(), Qt::Key_Backspace);
    }
    void submitByKeys() { keyTap(input(), Qt::Key_Return, Qt::ControlModifier); }
    int checks() const {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.path.contains(u"/serialnumbers/");
        return n;
    }
    static QString errorOf(SerialnumberInputDialog *d) { return d->serialnumberField()->shownError().value_or(QString()); }
    QString defaultWarehouse() { return backend.tenant().warehouses.first().uid; }

    std::shared_ptr<Opened> opened;
    QCoro::Task<> running;
};

TEST_F(SerialnumberInputDialogTest, AKnownNumberIsComparedTrimmedInAnyCaseWithoutAskingTheStock) {
    SerialnumberInputDialogArgs args = always();
    args.serialnumberToCompareWith = QStringLiteral("ABC");
    SerialnumberInputDialog *dialog = open(args);
    ASSERT_TRUE(dialog);
    type(QStringLiteral("abd"));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return errorOf(dialog) == u"Wrong serial number"; }, 2000));
    clearField();
    EXPECT_EQ(errorOf(dialog), QString()); // typing clears the error at once
    type(QStringLiteral(" abc "));
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened->done; }, 2000));
    ASSERT_TRUE(opened->result);
    EXPECT_EQ(opened->result->serialnumber, QStringLiteral(" abc "));
    EXPECT_EQ(opened->result->warehouseUid, std::nullopt);
    EXPECT_EQ(checks(), 0);

    // A taken number is refused even when it is the known one.
    args.unavailableSerialnumbers = {QStringLiteral("abc")};
    dialog = open(args);
    type(QStringLiteral(" ABC "));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return errorOf(dialog) == u"The serial number is already in use"; }, 2000));
    EXPECT_FALSE(opened->done);
}

TEST_F(SerialnumberInputDialogTest, TheProductsServicesOpenThisDialogForTheSale) {
    ProductServicesImpl products;
    ProductServices::install(&products);
    SerialnumberInputDialogArgs args = always();
    args.serialnumberToCompareWith = QStringLiteral("ABC");
    auto into = std::make_shared<Opened>();
    auto ask = [](QWidget *from, SerialnumberInputDialogArgs a, std::shared_ptr<Opened> to) -> QCoro::Task<> {
        to->result = co_await ProductServices::get().openSerialnumberInputDialog(from, std::move(a));
        to->done = true;
    };
    QCoro::Task<> asking = ask(host->page(), args, into);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<SerialnumberInputDialog *>() != nullptr; }, 3000));
    SerialnumberInputDialog *dialog = window->findChild<SerialnumberInputDialog *>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->serialnumberField()->focusNode()->hasFocus(); }, 2000));
    type(QStringLiteral("abc"));
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return into->done; }, 2000));
    ASSERT_TRUE(into->result);
    EXPECT_EQ(into->result->serialnumber, QStringLiteral("abc"));
    ProductServices::install(nullptr);
}

TEST_F(SerialnumberInputDialogTest, ValidationModesDecideWhatAnEmptyFieldDoes) {
    SerialnumberInputDialogArgs args = always();
    args.validation = SerialnumberValidation::whenNotEmpty;
    open(args);
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened->done; }, 2000));
    ASSERT_TRUE(opened->result);
    EXPECT_EQ(opened->result->serialnumber, QString());
    EXPECT_EQ(opened->result->reserveStock, std::optional<bool>(false));

    SerialnumberInputDialog *dialog = open(always());
    submitByKeys();
    EXPECT_EQ(errorOf(dialog), QStringLiteral("The field is required."));
    QTest::qWait(20);
    EXPECT_FALSE(opened->done);
    EXPECT_EQ(checks(), 0);
}

TEST_F(SerialnumberInputDialogTest, WithoutAWarehouseTheDeviceStoresDefaultIsCheckedAndAnEmptyOneIsRefused) {
    backend.tenant().serialnumbersInStock[defaultWarehouse() + QStringLiteral("/p-1")] << QStringLiteral("A/B 1");
    SerialnumberInputDialog *dialog = open(always());
    type(QStringLiteral("SN-X"));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return errorOf(dialog) == u"The serial number does not exist in this warehouse"; }, 3000));
    EXPECT_TRUE(backend.requests().last().path.contains(QStringLiteral("/warehouses/") + defaultWarehouse() + QStringLiteral("/stock/p-1/")));
    clearField();
    type(QStringLiteral("A/B 1"));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened->done; }, 3000));
    EXPECT_TRUE(backend.requests().last().path.endsWith(u"/serialnumbers/A%2FB%201"));
    EXPECT_EQ(opened->result->serialnumber, QStringLiteral("A/B 1"));

    SerialnumberInputDialogArgs empty = always();
    empty.warehouseUid = QString();
    dialog = open(empty);
    const int before = checks();
    type(QStringLiteral("SN-1"));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return errorOf(dialog) == u"Select a warehouse before entering a serial number"; }, 2000));
    EXPECT_EQ(checks(), before);
}

TEST_F(SerialnumberInputDialogTest, TheReserveBoxIsTickedWhileNotReservingAndReservingWarnsOnceTyped) {
    SerialnumberInputDialogArgs args = always();
    args.reserveStock = false;
    args.skipAvailabilityCheck = true;
    SerialnumberInputDialog *dialog = open(args);
    ASSERT_TRUE(dialog->reserveCheckbox());
    EXPECT_EQ(dialog->reserveCheckbox()->label(), QStringLiteral("Deliver on payment"));
    EXPECT_TRUE(dialog->reserveCheckbox()->value());
    keyTap(input(), Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->reserveCheckbox()->hasFocus(); }, 2000));
    keyTap(input(), Qt::Key_Space, {}, QStringLiteral(" "));
    EXPECT_FALSE(dialog->reserveCheckbox()->value());
    EXPECT_FALSE(dialog->onlyReservedChip()->isVisible());
    dialog->serialnumberField()->focusNode()->setFocus();
    type(QStringLiteral("X1"));
    EXPECT_TRUE(dialog->onlyReservedChip()->isVisible());
    saveScreenshot(window.get());
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened->done; }, 2000));
    ASSERT_TRUE(opened->result);
    EXPECT_EQ(opened->result->serialnumber, QStringLiteral("X1"));
    EXPECT_EQ(opened->result->reserveStock, std::optional<bool>(true));
}

TEST_F(SerialnumberInputDialogTest, WithTheWarehouseChoiceShownAndNoneChosenTheDialogsWarehouseIsChecked) {
    SerialnumberInputDialogArgs args = always();
    args.availability = SerialnumberAvailabilityType::receive;
    args.showWarehouseSelection = true;
    args.reserveStock = true;
    args.warehouseUid = defaultWarehouse();
    backend.tenant().serialnumbersInStock[defaultWarehouse() + QStringLiteral("/p-1")] << QStringLiteral("OLD-1");
    SerialnumberInputDialog *dialog = open(args);
    ASSERT_TRUE(dialog->warehouseDropdown());
    EXPECT_EQ(dialog->reserveCheckbox()->label(), QStringLiteral("Receive now"));
    EXPECT_FALSE(dialog->reserveCheckbox()->value());
    type(QStringLiteral("OLD-1"));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return errorOf(dialog) == u"The serial number is already in stock"; }, 3000));
    EXPECT_TRUE(backend.requests().last().path.contains(QStringLiteral("/warehouses/") + defaultWarehouse() + u'/'));
    EXPECT_TRUE(dialog->onlyReservedChip()->isVisible());
    QTest::qWait(50);
    EXPECT_GE(dialog->serialnumberField()->height(), dialog->serialnumberField()->sizeHint().height());
    saveScreenshot(window.get());
}

TEST_F(SerialnumberInputDialogTest, AWarehouseChosenInTheDialogIsCheckedAndAClearedChoiceIsRefused) {
    using serialnumber_dialog::SerialnumberInputCubit;
    const QString back = QStringLiteral("dev-warehouse-back");
    backend.tenant().serialnumbersInStock[back + QStringLiteral("/p-1")] << QStringLiteral("SN-B");
    SerialnumberInputCubit cubit({.productUid = QStringLiteral("p-1"), .warehouseUid = defaultWarehouse()},
                                 scope->repositories().warehouseRepository());
    cubit.onSerialnumberChanged(QStringLiteral("SN-B"));
    cubit.onWarehouseUidChanged(back);
    runTask(cubit.onValidateSerialnumber());
    EXPECT_TRUE(cubit.state().validationState.isComplete());
    EXPECT_TRUE(backend.requests().last().path.contains(QStringLiteral("/warehouses/") + back + u'/'));

    const int before = checks();
    cubit.onWarehouseUidChanged(QString());
    EXPECT_TRUE(cubit.state().validationState.isIdle());
    runTask(cubit.onValidateSerialnumber());
    EXPECT_EQ(cubit.state().validationState.error,
              std::optional<QString>(QStringLiteral("Select a warehouse before entering a serial number")));
    EXPECT_EQ(checks(), before);
}

} // namespace
