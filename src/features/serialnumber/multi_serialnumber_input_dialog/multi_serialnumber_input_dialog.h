// MultiSerialnumberInputDialog: collects the serial numbers of one product, each checked
// against the warehouse's stock as it is added or changed, newest shown first; and
// MultiSerialnumberInputTableCellWidget, a table cell that opens it.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_pressable.h"
#include "core/ui/items_action/items_action_services.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class GlobalButtonPrimary;
class GlobalButtonSecondary;
class GlobalTextFieldWidget;
class MultiSerialnumberInputCubit;
class WarehouseRepository;

struct MultiSerialnumberInputDialogResult {
    // In order of entry.
    QStringList serialnumbers;
    bool operator==(const MultiSerialnumberInputDialogResult &) const = default;
};

struct MultiSerialnumberInputDialogArgs {
    AvailabilityTypeENUM availabilityType = AvailabilityTypeENUM::deliver;
    QString productUid;
    QStringList serialnumbers;
    QString storeUid;
    QString title;
    std::optional<QString> warehouseUid;
    // Hundredths; none: any count.
    std::optional<qint64> expectedQuantity;
    bool skipAvailabilityCheck = false;
    // The numbers the line is known to carry: when given, every number must be one of them.
    QStringList expectedSerialnumbers;
};

class MultiSerialnumberInputDialog : public GlobalDialog {
    Q_OBJECT
public:
    MultiSerialnumberInputDialog(MultiSerialnumberInputDialogArgs args, WarehouseRepository &warehouses,
                                 QWidget *parent = nullptr);
    ~MultiSerialnumberInputDialog() override;

    static QCoro::Task<std::optional<MultiSerialnumberInputDialogResult>> open(QWidget *from,
                                                                               MultiSerialnumberInputDialogArgs args);

    MultiSerialnumberInputCubit &cubit() const { return *cubit_; }
    GlobalTextFieldWidget *newNumberField() const { return newField_; }
    // Top to bottom, newest first.
    QList<GlobalTextFieldWidget *> rowFields() const { return rowFields_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }
    // "Confirm (2/3 pcs)", or "Confirm (3 pcs)" without an expected quantity.
    static QString confirmLabel(int count, std::optional<qint64> expectedQuantity);

    void addNewNumber();
    void submit();

private:
    void render();
    void rebuildRows();
    bool canConfirm() const;

    MultiSerialnumberInputDialogArgs args_;
    MultiSerialnumberInputCubit *cubit_ = nullptr;
    GlobalTextFieldWidget *newField_ = nullptr;
    GlobalButtonSecondary *add_ = nullptr;
    QWidget *rowsBox_ = nullptr;
    QVBoxLayout *rows_ = nullptr;
    QList<GlobalTextFieldWidget *> rowFields_;
    GlobalButtonPrimary *confirm_ = nullptr;
};

struct MultiSerialnumberInputTableCellArgs {
    QString productUid;
    QString productName;
    QString storeUid;
    std::optional<QString> warehouseUid;
    AvailabilityTypeENUM availabilityType = AvailabilityTypeENUM::deliver;
    QStringList serialnumbers;
    // Gets the dialog's list when it answers.
    std::function<void(QStringList)> onChanged;
};

// "#" and the count of numbers, or an edit icon while there are none.
class MultiSerialnumberInputTableCellWidget : public GlobalPressable {
    Q_OBJECT
public:
    explicit MultiSerialnumberInputTableCellWidget(MultiSerialnumberInputTableCellArgs args,
                                                   QWidget *parent = nullptr);
    void setSerialnumbers(QStringList serialnumbers);
    QSize sizeHint() const override;
    QCoro::Task<> openDialog();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MultiSerialnumberInputTableCellArgs args_;
};

} // namespace palvik
