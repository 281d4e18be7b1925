// A card payment on the terminal link in the payment dialog over the stand-in, with the real link
// on the private broker node and a fake terminal: the link reconnects before the settlement, a
// broker restart while the step polls leaves the payment polling and the link without commands,
// and the next card payment consumes again.
#include "broker_node.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "data/repository/payex_repository.h"
#include "features/payment/payment_flow_settlement_completed_view.h"
#include "features/payment/payment_method_amount_list_tile_widget.h"
#include "features/payment/payment_method_requirements.h"
#include "features/payment/payment_methods_view.h"
#include "features/payment/payment_processing_view.h"
#include "features/payment/payment_dialog_fixture.h"
#include "payex_connector/pay_ex_connector_factory.h"
#include "payex_connector/payex_message.h"
#include "support/fake_terminal.h"
#include "support/key_input.h"

#include <QLineEdit>
#include <QUrl>

using namespace palvik;
using namespace palvik::test;

namespace {

// The real link, with its reconnections, disconnections and reports counted.
class CountingLinkFactory final : public PayExFactory {
public:
    int reconnections = 0;
    int disconnects = 0;
    QList<PayExError> errors;

    std::unique_ptr<PayEx> create(CoreApi &api, ErrorHandler onError, HeartbeatFailureHandler onHeartbeatFailure,
                                  PayExConfig config) override {
        PayExConnectorFactory real(5672, [] { return std::make_unique<NoIcmpWatch>(); });
        std::unique_ptr<PayEx> link = real.create(
            api,
            [this, onError](const PayExError &error) {
                errors << error;
                onError(error);
            },
            std::move(onHeartbeatFailure), std::move(config));
        return std::make_unique<Counted>(std::move(link), *this);
    }

    int count(const QString &message) const {
        return int(std::count_if(errors.begin(), errors.end(), [&](const PayExError &e) { return e.message == message; }));
    }

private:
    struct Counted final : PayEx {
        Counted(std::unique_ptr<PayEx> link, CountingLinkFactory &counts) : link_(std::move(link)), counts_(counts) {}
        QCoro::Task<> connect() override { co_await link_->connect(); }
        QCoro::Task<> reconnection() override {
            ++counts_.reconnections;
            co_await link_->reconnection();
        }
        QCoro::Task<> disconnect() override {
            ++counts_.disconnects;
            co_await link_->disconnect();
        }
        std::unique_ptr<PayEx> link_;
        CountingLinkFactory &counts_;
    };
};

QByteArray command(const char *type) { return R"({"message_type":")" + QByteArray(type) + R"(","version":1})"; }
QByteArray frameOf(const char *type) {
    return *PayexMessage::fromJson(api::Json::parse(command(type).toStdString())).toTerminalPayload();
}

class CardPaymentOnTheBrokerTest : public PaymentDialogTest {
protected:
    void SetUp() override {
        PaymentDialogTest::SetUp();
        ASSERT_NE(node.amqpsPort, 0);
        qputenv("SSL_CERT_FILE", node.caFile.toLocal8Bit());
        replacePaymentMethodRequirementsCheck(
            [](QWidget *, const PaymentMethodRequirementsArgs &) -> QCoro::Task<bool> { co_return true; });
        for (auto &method : backend.tenant().paymentMethods) {
            if (method.storePaymentMethodUid != QStringLiteral("dev-payment-card")) continue;
            method.paymentCode = api::PaymentMethodCodeENUM::payexCard;
            method.settlementCode = QStringLiteral("PAYEX_CARD");
        }
        // In progress until the test ends it.
        backend.tenant().settlementScript = {devbackend::DemoSettlementStep{}};
        repositories = std::make_unique<Repositories>(*clients, links);
        const QString address = QStringLiteral("amqps://till:") +
                                QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(BrokerNode::password))) +
                                QStringLiteral("@localhost:%1/%2F").arg(node.amqpsPort);
        runTask(repositories->payexRepository().setupPayex(address, tenant(), QStringLiteral("127.0.0.1"), terminal.port()));
        broker = std::make_unique<BackendBroker>(QStringLiteral("replies-card-payment"));
        ASSERT_TRUE(broker->isOpen()) << broker->failure().toStdString();
        order = seedOrder();
    }
    void TearDown() override {
        broker.reset();
        replacePaymentMethodRequirementsCheck({});
        qunsetenv("SSL_CERT_FILE");
        PaymentDialogTest::TearDown();
    }

    PaymentMethodsView *methods() const { return dialog() ? dialog()->findChild<PaymentMethodsView *>() : nullptr; }
    PaymentProcessingView *processing() const {
        return dialog() ? dialog()->findChild<PaymentProcessingView *>() : nullptr;
    }
    PaymentFlowStepKind top() const { return stepKind(dialog()->flow()->state().last()); }
    bool polling() const { return processing() && processing()->cubit().state().isSettlementInProgress(); }
    // Types the amount into the featured card tile and presses Enter.
    void payByCard(const QString &amount) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded() && methods() && top() == PaymentFlowStepKind::selectPaymentMethod; }, 5000));
        PaymentMethodAmountListTileWidget *card = nullptr;
        for (QWidget *w : methods()->entries())
            if (auto *t = qobject_cast<PaymentMethodAmountListTileWidget *>(w); t && t->paymentMethod().name == "Card") card = t;
        ASSERT_TRUE(card);
        // Back from a partial settlement the list has the focus, not a tile: a click into the card's amount.
        QLineEdit *field = card->field()->lineEdit();
        if (!QTest::qWaitFor([&] { return field->hasFocus(); }, 500))
            QTest::mouseClick(input(), Qt::LeftButton, {}, field->mapTo(window.get(), field->rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return card->field()->lineEdit()->hasFocus(); }, 2000));
        card->field()->lineEdit()->selectAll();
        typeText(input(), amount);
        mark();
        keyTap(input(), Qt::Key_Return);
    }
    int countSinceMark(const QString &prefix) const {
        int n = 0;
        for (const QString &line : linesSinceMark())
            if (line.startsWith(prefix)) ++n;
        return n;
    }
    QString settlementsPath() const {
        return QStringLiteral("/tenants/") + tenant() + QStringLiteral("/stores/") + store() + QStringLiteral("/orders/") +
               order.orderUid + QStringLiteral("/settlements");
    }
    // All the bytes the terminal got, over every connection.
    QByteArray received() const { return terminal.received().join(); }

    const BrokerNode &node = BrokerNode::get();
    FakeTerminal terminal;
    std::shared_ptr<CountingLinkFactory> links = std::make_shared<CountingLinkFactory>();
    std::unique_ptr<BackendBroker> broker;
    Order order;
    std::shared_ptr<Outcome> out;
};

TEST_F(CardPaymentOnTheBrokerTest, ABrokerRestartWhileTheStepPollsLeavesThePaymentPollingAndTheNextPaymentConsumesAgain) {
    out = open(order, PaymentDialogOptions{});
    payByCard(QStringLiteral("10"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return polling(); }, 10000));
    EXPECT_EQ(links->reconnections, 1);
    EXPECT_EQ(countSinceMark(QStringLiteral("POST ") + settlementsPath()), 1);

    broker->publish(command("first"), QByteArrayLiteral("cid-1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received() == frameOf("first"); }));
    ASSERT_TRUE(broker->waitForReplies(1));
    EXPECT_EQ(broker->replies()[0].body, "ok");

    ASSERT_TRUE(node.restart());
    const QString warning = QStringLiteral("Unable to listen to message queue consumer");
    ASSERT_TRUE(QTest::qWaitFor([&] { return links->count(warning) == 1; }, 5000));
    EXPECT_TRUE(crashes.reports().isEmpty());

    // The backend's connection went with the restart too; the link's queue is gone.
    broker = std::make_unique<BackendBroker>(QStringLiteral("replies-card-payment"));
    ASSERT_TRUE(broker->isOpen()) << broker->failure().toStdString();
    broker->publish(command("lost"), QByteArrayLiteral("cid-lost"));
    mark();
    for (int i = 0; i < 2; ++i) {
        clock.advance(3000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return countSinceMark(QStringLiteral("GET ") + settlementsPath() + "/") == i + 1; }, 3000));
    }
    EXPECT_EQ(countSinceMark(QStringLiteral("POST ")), 0);
    EXPECT_EQ(top(), PaymentFlowStepKind::processPayment);
    ASSERT_TRUE(dialog()->header());
    dialog()->header()->closeButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return host->topRoute() && host->topRoute()->name() == QStringLiteral("PaymentCloseWarningDialog");
    }, 2000));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() != nullptr; }, 2000));
    EXPECT_EQ(received(), frameOf("first")) << "neither the earlier command again nor the one after the restart";
    EXPECT_EQ(links->count(warning), 1);

    const QString uid = backend.tenant().order(order.orderUid)->settlements.first().settlementUid;
    backend.tenant().scriptedSettlements[uid] = {
        devbackend::DemoSettlementStep{api::SettlementStateENUM::complete, api::SettlementStatusENUM::captured, {}}};
    clock.advance(3000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::settlementCompleted; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return links->disconnects == 1; }, 3000));
    const PaymentFlowStack steps = dialog()->flow()->state();
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(),
                            [](const auto &step) { return stepKind(step) == PaymentFlowStepKind::settlementCompleted; }),
              1);
    EXPECT_EQ(countSinceMark(QStringLiteral("POST ")), 0);

    // A partial settlement: back to the methods after two seconds, and the next card payment.
    clock.advance(2000);
    payByCard(QStringLiteral("10"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return polling(); }, 10000));
    EXPECT_EQ(links->reconnections, 2);
    broker->publish(command("second"), QByteArrayLiteral("cid-2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received() == frameOf("first") + frameOf("second"); }));
    ASSERT_TRUE(broker->waitForReplies(1));
    EXPECT_EQ(broker->replies()[0].correlationId, QByteArray("cid-2"));
    EXPECT_EQ(links->count(warning), 1);
    EXPECT_TRUE(crashes.reports().isEmpty());
}

} // namespace
