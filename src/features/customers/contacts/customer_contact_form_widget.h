// CustomerContactFormWidget: the body of the contact form: the name, mobile and e-mail fields,
// the address fields (behind "Add address" unless required or filled), the contact's times and
// customers, the submit and delete buttons with their keys, and the reaction to a save or a
// delete (overlay, banners, closing with the action).
#pragma once

#include "data/models/customer/customer_required_fields.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class CustomerContactFormCubit;
class GlobalButtonBody;
struct CustomerContactFormState;

class CustomerContactFormWidget : public QWidget {
    Q_OBJECT
public:
    // countryCode: of a mobile number typed without one (the tenant's).
    CustomerContactFormWidget(CustomerContactFormCubit *cubit, CustomerRequiredFields requiredFields,
                              QString countryCode, QWidget *parent = nullptr);
    ~CustomerContactFormWidget() override;

    // A part by object name: "firstname", "lastname", "mobile", "email", "address", "postalCode",
    // "city", "addAddress", "submit", "delete", "created", "lastModified", "customers".
    QWidget *part(const QString &name) const;
    bool showsAddressFields() const { return addressShown_; }

    // Every field checked; only a valid form goes to the state holder.
    void submit();
    // The permission, the question, then the delete.
    QCoro::Task<> onDeletePressed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showAddressFields(bool focusFirst);
    void onState(const CustomerContactFormState &previous, const CustomerContactFormState &now);

    QPointer<CustomerContactFormCubit> cubit_;
    CustomerRequiredFields required_;
    QVBoxLayout *addressSlot_ = nullptr;
    QWidget *fields_ = nullptr;
    bool addressShown_ = false;
    bool overlayHeld_ = false;
    bool shownOnce_ = false;
};

} // namespace palvik
