// The open-till gate of the payment over the program's own till state holder, read from the
// stand-in after signing in: an open till goes straight to the payment dialog, a closed one asks
// to open the till first and, when that is left, opens no payment dialog.
#include "app/app_view_registry.h"
#include "dev_backend/demo_tenant.h"
#include "end_to_end_fixture.h"
#include "features/payment/payment_dialog_opener.h"
#include "features/payment/payment_services.h"

using namespace palvik;
using namespace palvik::test;

namespace {

class RecordingOpener final : public PaymentDialogOpener {
public:
    QStringList opened;
    QCoro::Task<std::optional<OrderPaymentModalResult>> open(QWidget *, PaymentDialogOptions, QString orderUid,
                                                             QString) override {
        opened << orderUid;
        co_return OrderPaymentModalResult{true, false, false};
    }
};

TEST_F(EndToEndTest, PaymentPassesAnOpenTillAndAsksToOpenAClosedOne) {
    LoginFormUserWidget *login = linkAndOpenLogin();
    ASSERT_TRUE(login);
    signInToShell(login, "1234");
    TillCubit &till = application->scope()->tillCubit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return till.state().tillData.isComplete(); }, 5000));
    ASSERT_TRUE(PaymentServices::current()) << "start-up installs the entry";
    RecordingOpener opener;
    PaymentDialogOpener::install(&opener);
    QStringList pushed;
    QObject::connect(navigator(), &RouteHost::routePushed, [&](const QString &name) { pushed << name; });
    QWidget *from = top<AuthenticatedApp>();
    ASSERT_TRUE(from);

    PaymentDialogOptions invoice;
    invoice.type = PaymentTypeENUM::invoicePayment;
    Order order;
    order.orderUid = QStringLiteral("dev-order-x");
    order.storeUid = backend.script().storeUid;
    invoice.order = order;
    EXPECT_EQ(runTask(PaymentServices::current()->onOpenPaymentDialog(from, invoice)), std::optional<bool>(true));
    EXPECT_EQ(opener.opened, QStringList({"dev-order-x"}));
    EXPECT_FALSE(pushed.contains("OpenTillDialog"));

    // The till closed on the backend and read again: the open-till dialog (here its stand-in
    // placeholder, which answers none) comes first, and no payment dialog after it.
    backend.tenant().tillClosed = true;
    runTask(till.onFetchTill());
    ASSERT_EQ(till.state().tillData.value().cashReport.status, TillStatusENUM::closed);
    std::optional<std::optional<bool>> answer;
    [](QWidget *from, PaymentDialogOptions o, std::optional<std::optional<bool>> &answer) -> QCoro::Task<> {
        answer = co_await PaymentServices::current()->onOpenPaymentDialog(from, std::move(o));
    }(from, invoice, answer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pushed.contains("OpenTillDialog"); }, 5000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, std::optional<bool>(false));
    EXPECT_EQ(opener.opened, QStringList({"dev-order-x"})) << "no second payment dialog";
    PaymentDialogOpener::install(nullptr);
}

} // namespace
