// CustomerGeneralInfoSection: the customer's name, number, type, represented store, organisation
// number, ledger number, telephone with the "Send SMS" link, e-mail, address and external id.
#pragma once

#include "core/text_theme.h"
#include "data/models/customer/customer.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

namespace palvik {

struct CustomerGeneralInfoSectionArgs {
    Customer customer;
    // Empty: no ledger row.
    QString ledgerNumber;
    // Whether the tenant sends SMS; the link explains itself otherwise.
    bool smsExtension = false;
    TextStyle textStyle;
};

class CustomerGeneralInfoSection : public QWidget {
    Q_OBJECT
public:
    explicit CustomerGeneralInfoSection(CustomerGeneralInfoSectionArgs args, QWidget *parent = nullptr);
};

// The "Send SMS" link beside the telephone number.
class CustomerSendSmsButton : public QWidget {
    Q_OBJECT
public:
    CustomerSendSmsButton(Customer customer, bool smsExtension, const TextStyle &textStyle,
                          QWidget *parent = nullptr);

    QWidget *link() const { return link_; }
    // The SMS dialog to the customer's mobile, or the note that the tenant has no SMS.
    QCoro::Task<> onPressed();

private:
    Customer customer_;
    bool smsExtension_;
    QWidget *link_ = nullptr;
};

} // namespace palvik
