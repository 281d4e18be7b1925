// AddressFormWidget: the one address form: person or company, the names (a VAT number where the
// address type has one), phone and e-mail, street, postal code and town, and the country; it
// checks the type's required fields and hands the edited copy to its caller. Read-only, it only
// shows the address with a close button.
#pragma once

#include "features/address/address_form_data.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace palvik {

class CountryRepository;
class GlobalButtonBody;

struct AddressFormWidgetArgs {
    AddressFormData formData;
    // Gets the working copy after every field passed its check.
    std::function<void(const AddressFormData &)> onSubmitted;
    // Company mode even without a company name.
    bool initializeAsCompanyAddress = false;
    bool readOnly = false;
};

class AddressFormWidget : public QWidget {
    Q_OBJECT
public:
    AddressFormWidget(CountryRepository &countries, AddressFormWidgetArgs args, QWidget *parent = nullptr);

    // The working copy: the start address with every change made since.
    const AddressFormData &formData() const { return data_; }
    bool isCompanyMode() const { return company_; }
    // The part shown now by name: "customerType", "customerFirstName", "customerLastName",
    // "companyName", "vatNumber", "mobile", "email", "address", "postalCode", "city", "country",
    // "confirm", "close".
    QWidget *part(const QString &name) const;
    // Confirm and Ctrl+Enter: checks every field and hands the copy on when all pass; read-only,
    // hands the address back as it came.
    void submit();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    QWidget *buildTypeChoice();
    QWidget *buildNames();
    QWidget *buildContact();
    QWidget *buildStreet();
    QWidget *buildCountry();
    QWidget *buildButton();
    void setCompanyMode(bool company);
    void change(const AddressFormData::Changes &changes);
    // The part that takes the focus when the form opens.
    QWidget *firstFocus() const;
    void focusPart(QWidget *target);

    CountryRepository &countries_;
    AddressFormWidgetArgs args_;
    AddressFormData data_;
    bool company_ = false;
    QPointer<QWidget> content_;
    QPointer<QWidget> nameField_;
    // Where the focus goes once the form is shown (the first focus, or a segment after a switch).
    QPointer<QWidget> pendingFocus_;
    bool shownOnce_ = false;
};

} // namespace palvik
