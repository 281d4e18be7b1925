// RMAOrderOpenDialogBodyWidget: a loaded RMA order: the declined box or the stepper, the info row,
// the note box, the action row and the items table. RMAOrderDialogHeaderWidget: the title line
// with the status and reason chips. GeneralRMAOrderActionsWidget: the order's general actions
// with the continue button.
#pragma once

#include "data/models/enums/products_enums.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class FocusNode;
class GlobalButtonBody;
class GlobalButtonOptions;
class GlobalButtonPrimary;
class GlobalEditableNoteWidget;
class RMAOrderItemsTableWidget;
class RMAOrderOpenCubit;
class WarehouseRepository;

class RMAOrderDialogHeaderWidget final : public QWidget {
    Q_OBJECT
public:
    explicit RMAOrderDialogHeaderWidget(RMAOrderOpenCubit *cubit, QWidget *parent = nullptr);
    QLabel *titleLabel() const { return title_; }
    QWidget *statusChip() const { return status_; }
    QWidget *reasonChip() const { return reason_; }

private:
    void refresh();

    QPointer<RMAOrderOpenCubit> cubit_;
    QLabel *title_ = nullptr;
    QWidget *status_ = nullptr;
    QWidget *reason_ = nullptr;
    // What the chips were built for.
    std::optional<std::pair<RMAOrderStatusResponseENUM, QString>> shown_;
};

class GeneralRMAOrderActionsWidget final : public QWidget {
    Q_OBJECT
public:
    // mainAction goes to the first button unless the order is new (then the add-products button
    // holds it); onContinue runs the continue step.
    GeneralRMAOrderActionsWidget(RMAOrderOpenCubit *cubit, FocusNode *mainAction, std::function<void()> onContinue,
                                 QWidget *parent = nullptr);

    GlobalButtonBody *noteButton() const { return note_; }
    GlobalButtonBody *editReasonButton() const { return editReason_; }
    GlobalButtonBody *sendToEmailButton() const { return sendToEmail_; }
    GlobalButtonBody *printButton() const { return print_; }
    GlobalButtonBody *downloadButton() const { return download_; }
    GlobalButtonOptions *moreButton() const { return more_; }
    GlobalButtonPrimary *continueButton() const { return continue_; }

private:
    QCoro::Task<> editNote();
    QCoro::Task<> openReason();
    QCoro::Task<> openEmail();
    QCoro::Task<> editReference(bool ours);
    QCoro::Task<> deleteOrder();

    QPointer<RMAOrderOpenCubit> cubit_;
    GlobalButtonBody *note_ = nullptr;
    GlobalButtonBody *editReason_ = nullptr;
    GlobalButtonBody *sendToEmail_ = nullptr;
    GlobalButtonBody *print_ = nullptr;
    GlobalButtonBody *download_ = nullptr;
    GlobalButtonOptions *more_ = nullptr;
    GlobalButtonPrimary *continue_ = nullptr;
};

class RMAOrderOpenDialogBodyWidget final : public QWidget {
    Q_OBJECT
public:
    // The holder holds a loaded order and outlives the body; onClose asks to close the dialog,
    // onContinue runs the continue step.
    RMAOrderOpenDialogBodyWidget(RMAOrderOpenCubit *cubit, WarehouseRepository &warehouses,
                                 std::function<void()> onClose, std::function<void()> onContinue,
                                 QWidget *parent = nullptr);

    FocusNode *mainActionFocusNode() const { return mainAction_; }
    const std::function<void()> &onClose() const { return onClose_; }
    QWidget *declinedBox() const { return declined_; }
    QWidget *stepper() const { return stepper_; }
    QWidget *infoRow() const { return info_; }
    GlobalEditableNoteWidget *noteBox() const { return note_; }
    QWidget *addProductButton() const { return addProduct_; }
    GeneralRMAOrderActionsWidget *generalActions() const { return actions_; }
    RMAOrderItemsTableWidget *itemsTable() const { return table_; }
    // The main action, else the first control of the action row.
    void focusMainAction();

private:
    struct Key {
        RMAOrderStatusResponseENUM status = RMAOrderStatusResponseENUM::unknown;
        QString note;
        bool canContinue = false;
        bool operator==(const Key &) const = default;
    };
    void refresh();
    void rebuildActions();
    QCoro::Task<> editNote();

    QPointer<RMAOrderOpenCubit> cubit_;
    std::function<void()> onClose_;
    std::function<void()> onContinue_;
    FocusNode *mainAction_;
    QWidget *statusSlot_ = nullptr;
    QWidget *infoSlot_ = nullptr;
    QWidget *noteSlot_ = nullptr;
    QWidget *actionSlot_ = nullptr;
    QWidget *declined_ = nullptr;
    QWidget *stepper_ = nullptr;
    QWidget *info_ = nullptr;
    GlobalEditableNoteWidget *note_ = nullptr;
    QWidget *addProduct_ = nullptr;
    GeneralRMAOrderActionsWidget *actions_ = nullptr;
    RMAOrderItemsTableWidget *table_ = nullptr;
    std::optional<Key> shown_;
};

} // namespace palvik
