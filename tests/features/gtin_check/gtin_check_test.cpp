// The product code check: the matching rule through the state holder, the service's shared
// pending answer and its handlers (newest serves, none mounted answers none), and the dialog's
// keys (Enter, the skip box and Ctrl+X, Escape).
#include "core/ui/global_button_body.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/gtin_check/gtin_check_cubit.h"
#include "features/gtin_check/gtin_check_dialog.h"
#include "features/gtin_check/gtin_check_handler.h"
#include "features/gtin_check/gtin_check_service.h"
#include "features/orders/order_search_fixture.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

OrderItem lineWithGtins(QStringList codes) {
    OrderItem item;
    item.orderItemUid = QStringLiteral("line-1");
    item.name = QStringLiteral("Kettle");
    for (const QString &code : codes) item.gtins << ProductGtin{code, std::nullopt, std::nullopt};
    return item;
}

TEST(GtinCheckCubitTest, MatchesOnlyTheExactCodeInAnyLetterCaseAndAChangeClearsTheVerdict) {
    LocalizationScope english{Locale(QStringLiteral("en"))};
    struct Case {
        QStringList gtins;
        QString code;
        bool matches;
    };
    const Case cases[] = {
        {{"ABC123"}, "abc123", true},
        {{"0123", "ABC123"}, "ABC123", true},
        {{"ABC123"}, "ABC123 ", false},
        {{"ABC123"}, " ABC123", false},
        {{"ABC123"}, "", false},
        {{}, "", false},
        {{}, "ABC123", false},
    };
    for (const Case &c : cases) {
        GtinCheckCubit cubit(lineWithGtins(c.gtins));
        cubit.onCodeChanged(c.code);
        cubit.onConfirmed();
        EXPECT_EQ(cubit.state().status.isComplete(), c.matches) << c.code.toStdString();
        if (!c.matches) {
            ASSERT_TRUE(cubit.state().status.isError());
            EXPECT_EQ(*cubit.state().status.error, AppLocalizations::current().gtinCheckMismatchError());
            cubit.onCodeChanged(c.code + u'9');
            EXPECT_TRUE(cubit.state().status.isIdle());
        }
    }
}

class GtinCheckTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        auto *layout = new QVBoxLayout(host->page());
        handler = new GtinCheckHandler(new QWidget);
        layout->addWidget(handler);
    }
    struct Answer {
        bool done = false;
        std::optional<bool> result;
    };
    static QCoro::Task<> ask(OrderItem item, std::shared_ptr<Answer> into) {
        into->result = co_await GtinCheckServiceImpl::instance().requestCheck(item);
        into->done = true;
    }
    std::shared_ptr<Answer> request(OrderItem item = lineWithGtins({"ABC123"})) {
        auto answer = std::make_shared<Answer>();
        tasks.push_back(ask(std::move(item), answer));
        return answer;
    }
    QList<GtinCheckDialog *> dialogs() const { return window->findChildren<GtinCheckDialog *>(); }
    GtinCheckDialog *waitForDialog() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs().size() == 1; }, 3000));
        GtinCheckDialog *d = dialogs().value(0);
        if (d) EXPECT_TRUE(QTest::qWaitFor([&] { return d->codeField()->focusNode()->hasFocus(); }, 2000));
        return d;
    }
    bool waitAnswered(const std::shared_ptr<Answer> &a) {
        return QTest::qWaitFor([&] { return a->done; }, 3000);
    }

    GtinCheckHandler *handler = nullptr;
    std::vector<QCoro::Task<>> tasks;
};

TEST_F(GtinCheckTest, TwoRequestsBeforeAnAnswerOpenOneDialogAndBothGetItsAnswer) {
    const auto first = request();
    const auto second = request(lineWithGtins({"OTHER"}));
    GtinCheckDialog *dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    QTest::qWait(20);
    EXPECT_EQ(dialogs().size(), 1);
    EXPECT_EQ(dialog->cubit().orderItem().gtins.first().gtin, QStringLiteral("ABC123"));
    typeText(input(), QStringLiteral("abc123"));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitAnswered(first));
    ASSERT_TRUE(waitAnswered(second));
    EXPECT_EQ(first->result, std::optional<bool>(true));
    EXPECT_EQ(second->result, std::optional<bool>(true));
    EXPECT_FALSE(GtinCheckServiceImpl::instance().hasPendingRequest());
}

TEST_F(GtinCheckTest, AWrongCodeStaysSelectedAndCtrlXSkipsOnlyOnceTheBoxIsTicked) {
    const auto answer = request();
    GtinCheckDialog *dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    saveScreenshot(window.get(), QStringLiteral("gtin_check_dialog"));
    typeText(input(), QStringLiteral("ABC12"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->codeField()->shownError().has_value(); }, 2000));
    EXPECT_EQ(*dialog->codeField()->shownError(), AppLocalizations::current().gtinCheckMismatchError());
    EXPECT_EQ(dialog->codeField()->lineEdit()->selectedText(), QStringLiteral("ABC12"));
    EXPECT_TRUE(dialog->codeField()->focusNode()->hasFocus());

    keyTap(input(), Qt::Key_X, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_FALSE(answer->done) << "skipping needs the box";
    EXPECT_EQ(dialog->codeField()->text(), QStringLiteral("ABC12")) << "Ctrl+X is not the field's cut";

    dialog->skipCheckbox()->setFocus(Qt::TabFocusReason);
    keyTap(input(), Qt::Key_Space);
    ASSERT_TRUE(dialog->skipTicked());
    keyTap(input(), Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(waitAnswered(answer));
    EXPECT_EQ(answer->result, std::optional<bool>(false));
}

TEST_F(GtinCheckTest, EscapeAnswersNone) {
    const auto answer = request();
    ASSERT_TRUE(waitForDialog());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitAnswered(answer));
    EXPECT_EQ(answer->result, std::nullopt);
}

TEST_F(GtinCheckTest, OnlyTheNewestHandlerOpensTheDialogAndTheEarlierServesOnceItIsRemoved) {
    auto *inner = new GtinCheckHandler(new QWidget);
    handler->child()->setLayout(new QVBoxLayout);
    handler->child()->layout()->addWidget(inner);
    ASSERT_TRUE(GtinCheckServiceImpl::instance().isActiveHandler(inner));

    const auto first = request();
    GtinCheckDialog *dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitAnswered(first));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs().isEmpty(); }, 2000));

    delete inner;
    EXPECT_TRUE(GtinCheckServiceImpl::instance().isActiveHandler(handler));
    const auto second = request();
    ASSERT_TRUE(waitForDialog());
    typeText(input(), QStringLiteral("ABC123"));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitAnswered(second));
    EXPECT_EQ(second->result, std::optional<bool>(true));
}

TEST_F(GtinCheckTest, WithoutAMountedHandlerTheAnswerIsNoneAtOnceAndLaterChecksStillWork) {
    delete handler;
    handler = nullptr;
    const auto orphan = request();
    EXPECT_TRUE(orphan->done) << "answered without waiting";
    EXPECT_EQ(orphan->result, std::nullopt);
    EXPECT_FALSE(GtinCheckServiceImpl::instance().hasPendingRequest());

    // A handler mounted afterwards serves the next request.
    auto *layout = host->page()->layout();
    handler = new GtinCheckHandler(new QWidget);
    layout->addWidget(handler);
    const auto next = request();
    ASSERT_TRUE(waitForDialog());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitAnswered(next));
}

TEST_F(GtinCheckTest, AHandlerRemovedBeforeTheRequestReachesItAnswersNone) {
    const auto answer = request();
    delete handler;
    handler = nullptr;
    ASSERT_TRUE(waitAnswered(answer));
    EXPECT_EQ(answer->result, std::nullopt);
    EXPECT_TRUE(dialogs().isEmpty());
}

} // namespace
