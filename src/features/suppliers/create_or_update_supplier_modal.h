// CreateOrUpdateSupplierModal: the side panel (600 wide, sliding in at the right edge) in which
// a supplier is created, changed or deleted. SupplierFormFieldsWidget: its fields, starting from
// the data the panel was opened with and reporting every change to the form's state holder.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/list/list_search_page_layout_widget.h"
#include "features/deliveries/dialog_overlay_hold.h"
#include "features/suppliers/supplier_form_cubit.h"

#include <QPointer>
#include <QWidget>

namespace palvik {

class GlobalButtonBody;
class GlobalTextFieldWidget;
class Repositories;

class SupplierFormFieldsWidget : public QWidget {
    Q_OBJECT
public:
    SupplierFormFieldsWidget(const SupplierFormData &formData, SupplierFormCubit *cubit, Repositories &repositories,
                             QWidget *parent = nullptr);

    GlobalTextFieldWidget *nameField() const { return name_; }
    QWidget *countryPicker() const { return country_; }
    GlobalTextFieldWidget *addressField() const { return address_; }
    GlobalTextFieldWidget *postalCodeField() const { return postalCode_; }
    GlobalTextFieldWidget *fixedDiscountRateField() const { return discount_; }
    GlobalTextFieldWidget *freightPercentageField() const { return freight_; }
    QWidget *currencyPicker() const { return currency_; }
    // Where Arrow Down and Tab from the currency picker go.
    void setAfterCurrency(QWidget *widget) { afterCurrency_ = widget; }

private:
    GlobalTextFieldWidget *name_ = nullptr;
    QWidget *country_ = nullptr;
    GlobalTextFieldWidget *address_ = nullptr;
    GlobalTextFieldWidget *postalCode_ = nullptr;
    GlobalTextFieldWidget *discount_ = nullptr;
    GlobalTextFieldWidget *freight_ = nullptr;
    QWidget *currency_ = nullptr;
    QPointer<QWidget> afterCurrency_;
};

class CreateOrUpdateSupplierModal : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr int panelWidth = 600;
    static constexpr int cornerRadius = 6;

    // formData with a supplier uid changes that supplier; openedName is the title's name.
    CreateOrUpdateSupplierModal(SupplierFormData formData, QString tenantUid, Repositories &repositories,
                                QWidget *parent = nullptr);
    ~CreateOrUpdateSupplierModal() override;

    // The list's refresh result, or none when dismissed. Throws AppException without an
    // application scope above context.
    static ListSearchPageLayoutModalTask openCreate(QWidget *context);
    static ListSearchPageLayoutModalTask openEdit(QWidget *context, Supplier supplier);

    SupplierFormCubit *cubit() const { return cubit_; }
    SupplierFormFieldsWidget *fields() const { return fields_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    // Cancel for a new supplier, Remove for an existing one.
    GlobalButtonBody *secondButton() const { return second_; }
    void submit();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static ListSearchPageLayoutModalTask open(QWidget *context, SupplierFormData formData);
    void onDeleteKey();
    void onState(const SupplierFormState &previous, const SupplierFormState &state);

    SupplierFormCubit *cubit_;
    DialogOverlayHold overlay_;
    SupplierFormFieldsWidget *fields_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
    GlobalButtonBody *second_ = nullptr;
};

} // namespace palvik
