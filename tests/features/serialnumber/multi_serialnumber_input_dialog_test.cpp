// The multi serial number dialog over the stand-in, driven by keys: the confirm count and its
// rule, duplicates, rows newest first with delete, a row's late check, the line's own numbers
// in place of the stock, and the arrows between the fields.
#include "core/ui/global_button_primary.h"
#include "core/ui/global_text_field_widget.h"
#include "data/repository/warehouse_repository.h"
#include "features/orders/order_search_fixture.h"
#include "features/serialnumber/multi_serialnumber_input_dialog/multi_serialnumber_input_cubit.h"
#include "features/serialnumber/multi_serialnumber_input_dialog/multi_serialnumber_input_dialog.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class MultiSerialnumberInputDialogTest : public OrderScreensFixture {
protected:
    struct Opened {
        bool done = false;
        std::optional<MultiSerialnumberInputDialogResult> result;
    };

    MultiSerialnumberInputDialog *open(MultiSerialnumberInputDialogArgs args) {
        opened = std::make_shared<Opened>();
        running = run(host->page(), std::move(args), opened);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog() != nullptr; }, 3000));
        MultiSerialnumberInputDialog *d = dialog();
        if (d) EXPECT_TRUE(QTest::qWaitFor([&] { return d->newNumberField()->focusNode()->hasFocus(); }, 2000));
        return d;
    }
    MultiSerialnumberInputDialog *dialog() const { return window->findChild<MultiSerialnumberInputDialog *>(); }
    static QCoro::Task<> run(QWidget *from, MultiSerialnumberInputDialogArgs args, std::shared_ptr<Opened> into) {
        into->result = co_await MultiSerialnumberInputDialog::open(from, std::move(args));
        into->done = true;
    }
    MultiSerialnumberInputDialogArgs args(std::optional<qint64> expected, bool skip) const {
        MultiSerialnumberInputDialogArgs a;
        a.productUid = QStringLiteral("p-1");
        a.storeUid = backend.script().storeUid;
        a.title = QStringLiteral("Phone");
        a.warehouseUid = floor;
        a.expectedQuantity = expected;
        a.skipAvailabilityCheck = skip;
        return a;
    }
    void add(const QString &text) {
        typeText(input(), text);
        keyTap(input(), Qt::Key_Return);
    }
    int checks() const {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.path.contains(u"/serialnumbers/");
        return n;
    }
    static QStringList rowLabels(MultiSerialnumberInputDialog *d) {
        QStringList out;
        for (GlobalTextFieldWidget *f : d->rowFields())
            out << f->labelWidget()->text() + u'=' + f->text();
        return out;
    }
    void inStock(const QString &serial) { backend.tenant().serialnumbersInStock[floor + QStringLiteral("/p-1")] << serial; }

    const QString floor = QStringLiteral("dev-warehouse-floor");
    std::shared_ptr<Opened> opened;
    QCoro::Task<> running;
};

TEST_F(MultiSerialnumberInputDialogTest, ConfirmWaitsForExactlyTheExpectedCountAndRowsShowNewestFirst) {
    MultiSerialnumberInputDialog *d = open(args(300, true));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->confirmButton()->label(), QStringLiteral("Confirm (0/3 pcs)"));
    EXPECT_TRUE(d->confirmButton()->isButtonDisabled());
    add(QStringLiteral("A 1")); // blanks are dropped as typed
    add(QStringLiteral("B2"));
    EXPECT_TRUE(d->confirmButton()->isButtonDisabled());
    add(QStringLiteral("C3"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->rowFields().size() == 3; }, 2000));
    EXPECT_EQ(rowLabels(d), (QStringList{"Serial number #3=C3", "Serial number #2=B2", "Serial number #1=A1"}));
    EXPECT_EQ(d->confirmButton()->label(), QStringLiteral("Confirm (3/3 pcs)"));
    EXPECT_FALSE(d->confirmButton()->isButtonDisabled());
    saveScreenshot(window.get());

    add(QStringLiteral("D4"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->rowFields().size() == 4; }, 2000));
    EXPECT_TRUE(d->confirmButton()->isButtonDisabled());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_FALSE(opened->done);

    // Ctrl+X in the top row deletes the newest number.
    d->rowFields().first()->focusNode()->setFocus();
    keyTap(input(), Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->rowFields().size() == 3; }, 2000));
    EXPECT_EQ(d->cubit().state().serialnumbers, (QStringList{"A1", "B2", "C3"}));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened->done; }, 2000));
    ASSERT_TRUE(opened->result);
    EXPECT_EQ(opened->result->serialnumbers, (QStringList{"A1", "B2", "C3"}));
    EXPECT_EQ(checks(), 0);
}

TEST_F(MultiSerialnumberInputDialogTest, WithoutAnExpectedCountAnEmptyListConfirms) {
    MultiSerialnumberInputDialog *d = open(args(std::nullopt, false));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->confirmButton()->label(), QStringLiteral("Confirm (0 pcs)"));
    EXPECT_FALSE(d->confirmButton()->isButtonDisabled());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened->done; }, 2000));
    ASSERT_TRUE(opened->result);
    EXPECT_EQ(opened->result->serialnumbers, QStringList());
}

TEST_F(MultiSerialnumberInputDialogTest, ADuplicateIsRefusedBeforeAnyRequestAndARefusalStaysUnderTheNewField) {
    inStock(QStringLiteral("ABC"));
    MultiSerialnumberInputDialog *d = open(args(std::nullopt, false));
    ASSERT_TRUE(d);
    add(QStringLiteral("ABC"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->rowFields().size() == 1; }, 3000));
    EXPECT_EQ(checks(), 1);
    add(QStringLiteral("abc"));
    EXPECT_EQ(d->newNumberField()->shownError(), std::optional<QString>("The serial number has already been added"));
    EXPECT_EQ(checks(), 1);

    d->newNumberField()->setText(QString());
    add(QStringLiteral("NOPE"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return d->newNumberField()->shownError() ==
               std::optional<QString>("The serial number does not exist in this warehouse");
    }, 3000));
    EXPECT_EQ(d->newNumberField()->text(), QString());
    EXPECT_EQ(d->cubit().state().serialnumbers, QStringList{"ABC"});
    QTest::qWait(50);
    EXPECT_GE(d->newNumberField()->height(), d->newNumberField()->sizeHint().height());
    saveScreenshot(window.get());
}

TEST_F(MultiSerialnumberInputDialogTest, ARowKeepsItsLatestTextWhenAnOlderCheckFinishesLast) {
    inStock(QStringLiteral("AB"));
    inStock(QStringLiteral("ABC"));
    WarehouseRepository warehouses(scope->coreApi());
    SerialnumberItem item;
    item.productUid = QStringLiteral("p-1");
    item.storeUid = backend.script().storeUid;
    item.warehouseUid = floor;
    item.serialnumbers = {QStringLiteral("A")};
    MultiSerialnumberInputCubit cubit(item, warehouses);
    auto held = backend.holdNext("GET", QStringLiteral("/tenants/{t}/stores/{s}/warehouses/{w}/stock/{p}/serialnumbers/{n}"));
    QCoro::Task<> first = cubit.onSerialnumberChanged(0, QStringLiteral("AB"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 3000));
    runTask(cubit.onSerialnumberChanged(0, QStringLiteral("ABC")));
    EXPECT_EQ(cubit.state().serialnumbers, QStringList{"ABC"});
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isReady(); }, 3000));
    EXPECT_EQ(cubit.state().serialnumbers, QStringList{"ABC"});
}

TEST_F(MultiSerialnumberInputDialogTest, TheTableCellOpensTheDialogWithItsNumbersAndTakesTheAnswer) {
    inStock(QStringLiteral("NEW-2"));
    QStringList got;
    MultiSerialnumberInputTableCellArgs cellArgs;
    cellArgs.productUid = QStringLiteral("p-1");
    cellArgs.productName = QStringLiteral("Phone");
    cellArgs.storeUid = backend.script().storeUid;
    cellArgs.warehouseUid = floor;
    cellArgs.serialnumbers = {QStringLiteral("OLD-1")};
    cellArgs.onChanged = [&](QStringList numbers) { got = numbers; };
    auto *cell = new MultiSerialnumberInputTableCellWidget(std::move(cellArgs), host->page());
    cell->show();
    cell->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell->hasFocus(); }, 2000));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() != nullptr; }, 3000));
    MultiSerialnumberInputDialog *d = dialog();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->newNumberField()->focusNode()->hasFocus(); }, 2000));
    ASSERT_EQ(d->rowFields().size(), 1);
    EXPECT_EQ(d->confirmButton()->label(), QStringLiteral("Confirm (1 pcs)"));
    add(QStringLiteral("NEW-2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->rowFields().size() == 2; }, 3000));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !got.isEmpty(); }, 3000));
    EXPECT_EQ(got, (QStringList{"OLD-1", "NEW-2"}));
    EXPECT_TRUE(backend.requests().last().query.contains(u"availabilityType=DELIVER"));
}

TEST_F(MultiSerialnumberInputDialogTest, TheLinesOwnNumbersAreTheOnlyOnesTakenWithoutAskingTheStock) {
    struct Case {
        AvailabilityTypeENUM type;
        const char *refusal;
    };
    for (const Case &c : {Case{AvailabilityTypeENUM::deliver, "The serial number does not exist in this warehouse"},
                          Case{AvailabilityTypeENUM::receive, "The serial number is already in stock"}}) {
        MultiSerialnumberInputDialogArgs a = args(std::nullopt, false);
        a.availabilityType = c.type;
        a.expectedSerialnumbers = {QStringLiteral("SN-1"), QStringLiteral("SN-2")};
        MultiSerialnumberInputDialog *d = open(std::move(a));
        ASSERT_TRUE(d) << c.refusal;
        add(QStringLiteral("sn-2"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->rowFields().size() == 1; }, 2000)) << c.refusal;
        add(QStringLiteral("SN-3"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->newNumberField()->shownError() == std::optional<QString>(c.refusal); },
                                    2000))
            << c.refusal;
        EXPECT_EQ(d->cubit().state().serialnumbers, QStringList{"sn-2"});

        // A row changed to a number the line does not carry keeps the one it had.
        d->rowFields().first()->focusNode()->setFocus();
        settle();
        typeText(input(), "X");
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->rowFields().first()->shownError() == std::optional<QString>(c.refusal); },
                                    2000))
            << c.refusal;
        EXPECT_EQ(d->cubit().state().serialnumbers, QStringList{"sn-2"});
        EXPECT_EQ(checks(), 0) << c.refusal;
        if (c.type == AvailabilityTypeENUM::deliver) saveScreenshot(window.get(), "multi_serialnumber_row_error");
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened->done; }, 2000));
    }
}

TEST_F(MultiSerialnumberInputDialogTest, ArrowsAndEnterMoveBetweenTheNewFieldAndTheRows) {
    MultiSerialnumberInputDialog *d = open(args(std::nullopt, true));
    ASSERT_TRUE(d);
    for (const char *n : {"A1", "B2", "C3"}) add(QString::fromLatin1(n));
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->rowFields().size() == 3; }, 2000));
    QWidget *fresh = d->newNumberField()->focusNode();
    const auto row = [&](int shown) { return d->rowFields()[shown]->focusNode(); };
    struct Move {
        const char *name;
        QWidget *from;
        Qt::Key key;
        QWidget *to;
    };
    for (const Move &m : {Move{"new Down", fresh, Qt::Key_Down, row(0)}, Move{"#3 Down", row(0), Qt::Key_Down, row(1)},
                          Move{"#2 Enter", row(1), Qt::Key_Return, row(2)}, Move{"#1 Up", row(2), Qt::Key_Up, row(1)},
                          Move{"#2 Up", row(1), Qt::Key_Up, row(0)}}) {
        m.from->setFocus(Qt::OtherFocusReason);
        settle();
        keyTap(input(), m.key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == m.to; }, 1000)) << m.name;
    }
    EXPECT_EQ(d->cubit().state().serialnumbers, (QStringList{"A1", "B2", "C3"})) << "moving changes nothing";
}

} // namespace
