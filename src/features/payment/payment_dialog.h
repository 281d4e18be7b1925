// PaymentDialog: the one window in which every payment happens. It makes the payment's
// repository and its two state holders, shows the load (working, error with retry, or the frame
// with the header, the order panel and the steps) and closes with the flow's result.
// PaymentDialogHeader: the title of the top step and the close button. PaymentDialogOpenerImpl:
// the entry's way to open it.
#pragma once

#include "core/ui/rich_text_builder.h"
#include "features/payment/payment_dialog_opener.h"
#include "features/payment/payment_flow.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QAbstractButton;

namespace palvik {

class GlobalHoldShortcut;
class GlobalLoadingOverlayWidget;
class OrderPaymentCubit;
class PaymentFlowCubit;
class PaymentSessionRepository;
class Repositories;
class Route;
struct OrderPaymentState;

// The title's runs: the pre-payment or refund word in semi-bold and a dash first, then the top
// step's title.
QList<SimpleTextSpanItem> paymentDialogTitleSpans(const PaymentFlowStack &steps, const PaymentData &data);
// The runs joined by single spaces.
QString paymentDialogTitle(const PaymentFlowStack &steps, const PaymentData &data);

class PaymentDialogHeader : public QWidget {
    Q_OBJECT
public:
    PaymentDialogHeader(PaymentFlowCubit &flow, OrderPaymentCubit &payment, QWidget *dialog, QWidget *parent = nullptr);

    QLabel *title() const { return title_; }
    QAbstractButton *closeButton() const { return close_; }
    void onClosePressed();

private:
    void refresh();

    PaymentFlowCubit &flow_;
    OrderPaymentCubit &payment_;
    QPointer<QWidget> dialog_;
    QLabel *title_;
    QAbstractButton *close_;
};

class PaymentDialog : public QWidget {
    Q_OBJECT
public:
    PaymentDialog(PaymentDialogOptions options, QString orderUid, QString storeUid, Repositories &repositories,
                  QWidget *parent = nullptr);
    ~PaymentDialog() override;

    // The result the flow ended with; none when the dialog went away otherwise.
    static QCoro::Task<std::optional<OrderPaymentModalResult>> open(QWidget *from, PaymentDialogOptions options,
                                                                    QString orderUid, QString storeUid);
    // The same over given repositories.
    static QCoro::Task<std::optional<OrderPaymentModalResult>> open(QWidget *from, PaymentDialogOptions options,
                                                                    QString orderUid, QString storeUid,
                                                                    Repositories &repositories);

    PaymentSessionRepository &session() const { return *session_; }
    Repositories &repositories() const { return repositories_; }
    OrderPaymentCubit &payment() const { return *payment_; }
    // Made once the data has loaded.
    PaymentFlowCubit *flow() const { return flow_; }
    PaymentDialogHeader *header() const { return header_; }
    PaymentFlow *flowView() const { return flowView_; }
    QWidget *orderPanel() const { return orderPanel_; }
    GlobalLoadingOverlayWidget *overlay() const;
    // The view shown now: the working indicator, the error frame or the loaded frame.
    QWidget *current() const { return current_; }
    bool isLoaded() const { return loaded_; }

    // Where the dialog sits inside its route's rectangle.
    QRect placeIn(const QRect &area) const;

private:
    void onState(const OrderPaymentState &previous, const OrderPaymentState &state);
    void showContent(QWidget *content, bool loaded);
    QWidget *buildFrame();

    PaymentDialogOptions options_;
    Repositories &repositories_;
    PaymentSessionRepository *session_;
    OrderPaymentCubit *payment_;
    PaymentFlowCubit *flow_ = nullptr;
    PaymentPanelFooterFocus footerFocus_;
    GlobalHoldShortcut *grossProfitHold_;
    QPointer<QWidget> current_;
    QPointer<PaymentDialogHeader> header_;
    QPointer<PaymentFlow> flowView_;
    QPointer<QWidget> orderPanel_;
    QPointer<GlobalLoadingOverlayWidget> overlay_;
    bool loaded_ = false;
};

class PaymentDialogOpenerImpl final : public PaymentDialogOpener {
public:
    QCoro::Task<std::optional<OrderPaymentModalResult>> open(QWidget *from, PaymentDialogOptions options,
                                                             QString orderUid, QString storeUid) override;
};

} // namespace palvik
