// GlobalItemsActionDialog: the full-window dialog in which the lines of an order or purchase
// order are marked and given their input for one action. It shows the working indicator or
// the read error until the holder has read what it needs, then the working area: the header,
// the implementing dialog's list, the row of selected actions and an optional right-side
// section, with Ctrl+A (mark all) and Ctrl+Enter (submit).
// GlobalItemsActionDialogSelectedActionsWidget: the row of the action's buttons.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/items_action/global_items_action_dialog_focus_manager.h"

#include <QPointer>
#include <functional>

namespace palvik {

class GlobalItemsActionDialogCubitCore;

class GlobalItemsActionDialogSelectedActionsWidget : public QWidget {
    Q_OBJECT
public:
    GlobalItemsActionDialogSelectedActionsWidget(QList<QWidget *> actions, std::function<void()> onFocused,
                                                 QWidget *parent = nullptr);
    const QList<QWidget *> &actions() const { return actions_; }

private:
    QList<QWidget *> actions_;
};

struct GlobalItemsActionDialogArgs {
    using Lines = GlobalItemsActionDialogFocusManager::Lines;
    using Submit = std::function<void()>;

    QString title;
    // Called instead of closing (Escape, F1, the close button).
    std::function<void()> onClose;
    // Without it: a manager without right-side section, given the lines through init.
    std::function<GlobalItemsActionDialogFocusManager *(QWidget *context, const Lines &lines)>
        createFocusManager;
    // The header, made anew for every state.
    std::function<QWidget *(QWidget *context)> topBuilder;
    // The list (table header, rows, hints), made once per working area; it follows the holder
    // itself. The focus manager of the area is given.
    std::function<QWidget *(QWidget *context, GlobalItemsActionDialogFocusManager *focus)> childBuilder;
    // The action's buttons, shown under the list while a line is selected.
    std::function<QList<QWidget *>(QWidget *context, Submit submit)> selectedActionsBuilder;
    // Right of the list, made anew for every state.
    std::function<QWidget *(QWidget *context, Submit submit)> rightSideSectionBuilder;
    // A last check before submitting; false stops.
    std::function<bool(QWidget *context)> validateSubmit;
    // When given, the whole submit in place of form check, validateSubmit and onSubmitted: for
    // a submit that waits on the user between its checks (a PIN). The button and the keys run it.
    std::function<void(QWidget *context)> submitSequence;
};

class GlobalItemsActionDialog : public GlobalDialog {
    Q_OBJECT
public:
    // The holder is provided to everything inside; it is taken as a child unless it has a parent.
    GlobalItemsActionDialog(GlobalItemsActionDialogCubitCore *cubit, GlobalItemsActionDialogArgs args,
                            QWidget *parent = nullptr);

    // Validates the form, then validateSubmit, then the holder's onSubmitted; or the args'
    // submitSequence when given.
    void submit();
    // The form's fields all valid (each shows its error).
    bool validate();

    GlobalItemsActionDialogFocusManager *focusManager() const { return focus_; }
    // Null unless the holder's read is complete.
    QWidget *workingArea() const { return area_; }
    QWidget *statusView() const { return status_; }
    QWidget *header() const { return header_; }
    GlobalItemsActionDialogSelectedActionsWidget *selectedActions() const { return actions_; }
    QWidget *rightSideSection() const { return right_; }
    QWidget *mainSection() const { return main_; }

private:
    void onState();
    void showStatus();
    void buildWorkingArea();
    void refreshSections();

    GlobalItemsActionDialogCubitCore *cubit_;
    GlobalItemsActionDialogArgs args_;
    QWidget *content_ = nullptr;
    QWidget *status_ = nullptr;
    QPointer<QWidget> area_;
    QPointer<GlobalItemsActionDialogFocusManager> focus_;
    QPointer<QWidget> main_;
    QPointer<QWidget> header_;
    QPointer<GlobalItemsActionDialogSelectedActionsWidget> actions_;
    QPointer<QWidget> right_;
    bool wasComplete_ = false;
    bool hadSelection_ = false;
};

} // namespace palvik
