// CustomerActionButtons: Edit, the membership card's "Print barcode" and Delete, in a row at the
// top of the customer's General tab.
#pragma once

#include "data/models/device/device_info.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QHBoxLayout;

namespace palvik {

class CustomerInfoCubit;
class GlobalButtonSecondary;
class GlobalPrintActionButton;

struct CustomerActionButtonsArgs {
    bool allowEdit = true;
    // The edit button takes the focus when the tab is built with the focus in it.
    bool isTabFocused = false;
    std::function<void()> onEditCustomer;
    // With the uid of the printer the print button chose.
    std::function<void(const QString &printerUid)> onPrintMembershipCard;
    std::function<void()> onDeleteCustomer;
    // Arrow Left on the edit button.
    std::function<void()> onRefocusTabBar;
};

class CustomerActionButtons : public QWidget {
    Q_OBJECT
public:
    // device: whose printers the print button offers.
    CustomerActionButtons(CustomerInfoCubit &cubit, DeviceInfo device, CustomerActionButtonsArgs args,
                          QWidget *parent = nullptr);

    GlobalButtonSecondary *editButton() const { return edit_; }
    GlobalPrintActionButton *printButton() const;
    GlobalButtonSecondary *deleteButton() const { return delete_; }
    // The edit button, or the first button that can take the focus when editing is not allowed.
    void takeFocus();

protected:
    void showEvent(QShowEvent *event) override;

private:
    GlobalPrintActionButton *buildPrint(bool working);

    DeviceInfo device_;
    CustomerActionButtonsArgs args_;
    QHBoxLayout *row_ = nullptr;
    GlobalButtonSecondary *edit_ = nullptr;
    QPointer<GlobalPrintActionButton> print_;
    GlobalButtonSecondary *delete_ = nullptr;
    bool focusOnShow_ = false;
};

} // namespace palvik
