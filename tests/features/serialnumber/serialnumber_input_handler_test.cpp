// The serial number input handler over the stand-in: which dialog a request opens, the answer
// of a dismissed dialog, equal requests in a row, nested handlers and requests at once.
#include "core/ui/global_text_field_widget.h"
#include "features/orders/order_search_fixture.h"
#include "features/serialnumber/multi_serialnumber_input_dialog/multi_serialnumber_input_cubit.h"
#include "features/serialnumber/multi_serialnumber_input_dialog/multi_serialnumber_input_dialog.h"
#include "features/serialnumber/serialnumber_input_dialog/serialnumber_input_dialog.h"
#include "features/serialnumber/serialnumber_input_handler.h"
#include "features/serialnumber/serialnumber_input_service.h"

#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

class SerialnumberInputHandlerTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        auto *layout = new QVBoxLayout(host->page());
        handler = new SerialnumberInputHandler(new QWidget);
        layout->addWidget(handler);
    }
    struct Answer {
        std::optional<SerialnumberInputResult> result;
    };
    static QCoro::Task<> ask(SerialnumberItem item, std::shared_ptr<Answer> into) {
        into->result = co_await SerialnumberInputServiceImpl::instance().requestInput(item);
    }
    std::shared_ptr<Answer> request(SerialnumberItem item) {
        auto answer = std::make_shared<Answer>();
        tasks.push_back(ask(std::move(item), answer));
        return answer;
    }
    static SerialnumberItem item(std::optional<qint64> expected, QStringList numbers = {}) {
        SerialnumberItem i;
        i.itemUid = QStringLiteral("line-1");
        i.productUid = QStringLiteral("p-1");
        i.productName = QStringLiteral("Phone");
        i.warehouseUid = QStringLiteral("dev-warehouse-floor");
        i.expectedQuantity = expected;
        i.serialnumbers = std::move(numbers);
        i.skipAvailabilityCheck = true;
        return i;
    }
    int dialogsOpen() const {
        return int(window->findChildren<SerialnumberInputDialog *>().size() +
                   window->findChildren<MultiSerialnumberInputDialog *>().size());
    }
    template <class D> D *waitFor() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->findChild<D *>() != nullptr; }, 3000));
        return window->findChild<D *>();
    }
    void dismissTop() {
        ASSERT_TRUE(topRoute());
        topRoute()->dismiss();
        QCoreApplication::processEvents();
    }

    SerialnumberInputHandler *handler = nullptr;
    std::vector<QCoro::Task<>> tasks;
};

TEST_F(SerialnumberInputHandlerTest, OnePieceOpensTheSingleDialogAndItsNumberComesBack) {
    const auto answer = request(item(100));
    SerialnumberInputDialog *single = waitFor<SerialnumberInputDialog>();
    ASSERT_TRUE(single);
    EXPECT_FALSE(single->warehouseDropdown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return single->serialnumberField()->focusNode()->hasFocus(); }, 2000));
    typeText(input(), QStringLiteral("SN-1"));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->result.has_value(); }, 3000));
    EXPECT_EQ(answer->result->item, item(100).copyWith({"SN-1"}));
    EXPECT_TRUE(answer->result->isValid());
}

TEST_F(SerialnumberInputHandlerTest, OtherCountsOpenTheMultiDialogWithTheNumbersAndADismissAnswersUnchanged) {
    for (const std::optional<qint64> expected : {std::optional<qint64>(200), std::optional<qint64>()}) {
        SerialnumberItem asked = item(expected, {"A1"});
        asked.expectedSerialnumbers = {QStringLiteral("A1"), QStringLiteral("B2")};
        const auto answer = request(asked);
        MultiSerialnumberInputDialog *multi = waitFor<MultiSerialnumberInputDialog>();
        ASSERT_TRUE(multi);
        ASSERT_EQ(multi->rowFields().size(), 1);
        EXPECT_EQ(multi->rowFields().first()->text(), QStringLiteral("A1"));
        EXPECT_EQ(multi->cubit().item().expectedSerialnumbers, asked.expectedSerialnumbers) << "the line's numbers go along";
        dismissTop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer->result.has_value(); }, 3000));
        EXPECT_EQ(answer->result->item, asked);
        // Dismissed, the numbers it already held still count.
        EXPECT_EQ(answer->result->isValid(), !expected.has_value());
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogsOpen() == 0; }, 2000));
    }
}

TEST_F(SerialnumberInputHandlerTest, EqualRequestsInARowOpenTwoDialogs) {
    for (int round = 0; round < 2; ++round) {
        const auto answer = request(item(100));
        ASSERT_TRUE(waitFor<SerialnumberInputDialog>()) << round;
        dismissTop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer->result.has_value(); }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogsOpen() == 0; }, 2000));
    }
}

TEST_F(SerialnumberInputHandlerTest, OnlyTheNewestHandlerServesAndRequestsAtOnceAreServedInTurn) {
    auto *inner = new SerialnumberInputHandler(new QWidget);
    handler->child()->setLayout(new QVBoxLayout);
    handler->child()->layout()->addWidget(inner);
    const auto first = request(item(100));
    const auto second = request(item(200));
    ASSERT_TRUE(waitFor<SerialnumberInputDialog>());
    QTest::qWait(30);
    EXPECT_EQ(dialogsOpen(), 1);
    dismissTop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->result.has_value(); }, 3000));
    ASSERT_TRUE(waitFor<MultiSerialnumberInputDialog>());
    EXPECT_FALSE(second->result);
    QTest::qWait(30);
    EXPECT_EQ(dialogsOpen(), 1);
    dismissTop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->result.has_value(); }, 3000));
    EXPECT_EQ(second->result->item, item(200));
}

} // namespace
