// PurchaseOrderFocusManager: the purchase order dialog's focus handle of its main action (the first
// action of the active body, or the note button of the finished one). One instance lives with the
// dialog; everything inside finds it with of() and moves the focus there, e.g. when a table is left
// at its ends or its last line is deleted.
#pragma once

#include "core/cubit.h"
#include "core/focus/focus_node.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace palvik {

class PurchaseOrderFocusManager final : public QObject {
    Q_OBJECT
public:
    explicit PurchaseOrderFocusManager(QObject *parent = nullptr) : QObject(parent) {}

    // Creates the node; a second call keeps the first one.
    void init() {
        if (!mainActionFocusNode_) mainActionFocusNode_ = new FocusNode(this);
    }
    // Releases the node; the widget attached to it is left alone.
    void dispose() {
        if (mainActionFocusNode_) mainActionFocusNode_->deleteLater();
        mainActionFocusNode_ = nullptr;
    }

    // Null before init and after dispose.
    FocusNode *mainActionFocusNode() const { return mainActionFocusNode_; }
    // The widget that takes the main action's focus now (attach it with the node).
    QWidget *mainActionWidget() const { return mainActionFocusNode_ ? mainActionFocusNode_->widget() : nullptr; }
    // Does nothing while no widget is attached.
    void requestMainActionFocus() const {
        if (mainActionFocusNode_) mainActionFocusNode_->requestFocus();
    }

    // The manager the dialog provides above from (it is a child of the dialog), or nullptr.
    static PurchaseOrderFocusManager *of(const QObject *from) { return findAbove<PurchaseOrderFocusManager>(from); }

private:
    QPointer<FocusNode> mainActionFocusNode_;
};

} // namespace palvik
