// CustomerFormWidget: the body of the customer edit dialog: the type choice, the company
// register's pending column or the rows of fields, the customer groups, consents and welcome
// messages, and the submit with its field checks and its reactions to the edit state holder
// (duplicates, save banners, lookup overlay). Beside it the parts it is built from:
// CustomerConsentFormWidget, CustomerConsentWidget, CustomerFormCustomerGroupSelectWidget and
// CustomerFormLanguageSelectWidget.
#pragma once

#include "data/models/consent/consent_schema.h"
#include "data/models/customer_group/customer_group.h"

#include <QList>
#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <tuple>

class QScrollArea;
class QVBoxLayout;

namespace palvik {

class CustomerEditCubit;
class CustomerGroupRepository;
class CountryRepository;
class GlobalButtonPrimary;
class GlobalCheckboxWidget;
struct CustomerEditState;
struct Customer;

// One consent kind's check box, following the form: the create answers of a new customer, else
// the pending change or the stored status.
class CustomerConsentWidget : public QWidget {
    Q_OBJECT
public:
    CustomerConsentWidget(CustomerEditCubit &cubit, ConsentSchema consent, bool isNew, QWidget *parent = nullptr);

    GlobalCheckboxWidget *checkbox() const { return box_; }
    void refresh();
    // Where this client records a consent: "Palvik Client <store> <device>".
    static QString consentSource(CustomerEditCubit &cubit);
    static bool shownValue(const CustomerEditState &state, const QString &consentUid, bool isNew);

private:
    CustomerEditCubit &cubit_;
    ConsentSchema consent_;
    bool isNew_;
    GlobalCheckboxWidget *box_ = nullptr;
};

// The tenant's consent kinds: a progress look, the error, nothing, or a box per kind.
class CustomerConsentFormWidget : public QWidget {
    Q_OBJECT
public:
    explicit CustomerConsentFormWidget(CustomerEditCubit &cubit, QWidget *parent = nullptr);
    QList<CustomerConsentWidget *> rows() const { return rows_; }

private:
    void rebuild();

    CustomerEditCubit &cubit_;
    QWidget *content_ = nullptr;
    QList<CustomerConsentWidget *> rows_;
    int shownStatus_ = -1;
};

class CustomerFormCustomerGroupSelectWidget : public QWidget {
    Q_OBJECT
public:
    CustomerFormCustomerGroupSelectWidget(CustomerGroupRepository &groups, QList<QString> selectedUids,
                                          std::function<void(const QList<CustomerGroup> &)> onChanged,
                                          QWidget *parent = nullptr);
};

class CustomerFormLanguageSelectWidget : public QWidget {
    Q_OBJECT
public:
    CustomerFormLanguageSelectWidget(std::optional<QString> selected, QList<QString> codes,
                                     std::function<void(const std::optional<QString> &)> onChanged,
                                     QWidget *parent = nullptr);
};

class CustomerFormWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxBodyHeight = 570;

    // The repositories feed the country and customer group choices.
    CustomerFormWidget(CustomerEditCubit &cubit, CountryRepository &countries, CustomerGroupRepository &groups,
                       QWidget *parent = nullptr);
    ~CustomerFormWidget() override;

    CustomerEditCubit &cubit() const { return cubit_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }
    // The named part of the form now shown ("companyName", "customerFirstName", "mobile", ...).
    QWidget *part(const QString &name) const;

    // The submit button and Ctrl+Enter: closes with nothing when nothing can be saved, else
    // checks every field and asks the state holder to save.
    void submit();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Shape {
        bool ready = false;
        bool lookupPending = false;
        int customerType = 0;
        bool department = false;
        bool ehfEnabled = false;
        bool addressShown = false;
        bool creditShown = false;
        bool operator==(const Shape &) const = default;
    };
    Shape shape() const;
    void rebuild();
    QWidget *buildTypeChoice();
    QWidget *buildPendingLookup();
    QWidget *buildRows();
    void onState(const CustomerEditState &previous, const CustomerEditState &state);
    void refreshSubmit();
    // Pops the dialog's route with the customer, or with nothing.
    void finish(const std::optional<Customer> &customer);
    QCoro::Task<> askAboutDuplicates();

    CustomerEditCubit &cubit_;
    CountryRepository &countries_;
    CustomerGroupRepository &groups_;
    QScrollArea *scroll_ = nullptr;
    QPointer<QWidget> content_;
    GlobalButtonPrimary *submit_ = nullptr;
    Shape shown_;
    // Where the focus goes after the next rebuild, by part name.
    QString focusAfterRebuild_;
    QPointer<QWidget> nameField_;
    bool overlayHeld_ = false;
    bool lookupOverlayHeld_ = false;
};

} // namespace palvik
