// EhfInvoiceSection: the sending status of the EHF invoice of a settlement (working, error, or
// the status with its resend button), switched with a short fade; EhfStatusWidget: one status
// (sent or failed chip, its time, the backend's message when it failed, and a refresh).
#pragma once

#include "core/async_data.h"
#include "data/models/ehf/ehf_invoice_response.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedLayout;

namespace palvik {

class GlobalButtonBody;
class KitAnimation;

class EhfStatusWidget : public QWidget {
    Q_OBJECT
public:
    EhfStatusWidget(const EhfInvoiceResponse &status, std::function<void()> onRefresh, bool sending,
                    QWidget *parent = nullptr);

    QString chipText() const;
    QLabel *messageLabel() const { return message_; }
    GlobalButtonBody *refreshButton() const { return refresh_; }

private:
    QLabel *chip_ = nullptr;
    QLabel *message_ = nullptr;
    GlobalButtonBody *refresh_ = nullptr;
};

struct EhfInvoiceSectionArgs {
    AsyncData<EhfInvoiceResponse> status;
    std::function<void()> onRefresh;
    // None: no resend is offered.
    std::function<void()> onResend;
    bool sending = false;
};

class EhfInvoiceSection : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 fadeMs = 200;

    explicit EhfInvoiceSection(EhfInvoiceSectionArgs args, QWidget *parent = nullptr);

    // A new status fades in when it is another kind of status than the one shown.
    void setArgs(EhfInvoiceSectionArgs args);

    EhfStatusWidget *statusView() const;
    // A status switch is fading in now.
    bool isFading() const;
    GlobalButtonBody *resendButton() const { return resend_; }
    QLabel *errorLabel() const { return error_; }

private:
    QWidget *build();

    EhfInvoiceSectionArgs args_;
    QWidget *content_ = nullptr;
    QPointer<QWidget> current_;
    GlobalButtonBody *resend_ = nullptr;
    QLabel *error_ = nullptr;
    KitAnimation *fade_ = nullptr;
};

} // namespace palvik
