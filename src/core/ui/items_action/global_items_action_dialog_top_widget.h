// GlobalItemsActionDialogTopWidget: the header of an items action dialog (the notes, an
// information box, the number, name and reference boxes, the state chip and the hide-finished
// box) for a sale order or a purchase order. GlobalItemsActionDialogSelectionShortcutHintsWidget:
// the key hints under the list for the focused line.
#pragma once

#include "core/ui/items_action/global_items_action_dialog_cubit.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class FocusNode;
class GlobalCheckboxListTileWidget;
class GlobalItemsActionDialogFocusManager;

struct GlobalItemsActionDialogHideFinished {
    // Holds the decimal text of count, which is shown in bold.
    QString label;
    bool isVisible = false;
    bool value = false;
    int count = 0;
    std::function<void()> onToggle;
    FocusNode *focusNode = nullptr;
    std::function<void()> onFocused;
};

// The box over the holder's finished lines: shown from one on, toggling them through the holder;
// the focus manager (when given) is told that no line has the focus when the box takes it or
// is toggled.
GlobalItemsActionDialogHideFinished globalItemsActionDialogHideFinished(const QString &label,
                                                                        GlobalItemsActionDialogCubitCore *cubit,
                                                                        GlobalItemsActionDialogFocusManager *focus);

struct GlobalItemsActionDialogSaleOrderArgs {
    std::optional<GlobalItemsActionDialogHideFinished> hideFinished;
    std::optional<QString> internalNote;
    std::optional<QString> note;
    // Taken by the header.
    QList<QWidget *> orderSuffixes;
    QWidget *stateChip = nullptr;
};

struct GlobalItemsActionDialogPurchaseOrderArgs {
    std::optional<QString> information;
    std::optional<QString> reference;
};

class GlobalItemsActionDialogTopWidget : public QWidget {
    Q_OBJECT
public:
    static GlobalItemsActionDialogTopWidget *saleOrder(const QString &customerName,
                                                       const QString &orderNumber,
                                                       GlobalItemsActionDialogSaleOrderArgs args = {});
    static GlobalItemsActionDialogTopWidget *
    purchaseOrder(std::optional<GlobalItemsActionDialogHideFinished> hideFinished,
                  const QString &purchaseNumber, const QString &supplierName,
                  GlobalItemsActionDialogPurchaseOrderArgs args = {});

    GlobalCheckboxListTileWidget *hideFinishedBox() const { return hideBox_; }
    // The texts of the boxes of the row, in order ("Order 1001", "Customer Kari Nordmann").
    QStringList boxTexts() const;

private:
    struct Parts {
        QString numberLabel;
        QString number;
        QList<QWidget *> suffixes;
        QString nameLabel;
        QString name;
        std::optional<QString> referenceLabel;
        std::optional<QString> reference;
        std::optional<QString> note;
        std::optional<QString> internalNote;
        std::optional<QString> information;
        QWidget *stateChip = nullptr;
        std::optional<GlobalItemsActionDialogHideFinished> hideFinished;
    };
    explicit GlobalItemsActionDialogTopWidget(Parts parts);

    GlobalCheckboxListTileWidget *hideBox_ = nullptr;
    QStringList boxTexts_;
};

class GlobalItemsActionDialogSelectionShortcutHintsWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalItemsActionDialogSelectionShortcutHintsWidget(const GlobalItemsActionLine *item,
                                                                 QWidget *parent = nullptr);
    // The hint texts shown, in order.
    QStringList hintTexts() const;
};

// The list of an items action dialog: the table header, then the rows, a gap of 12 and the focused
// line's key hints, which scroll together under the header.
QWidget *globalItemsActionDialogTableSection(QWidget *header, QWidget *rows, GlobalItemsActionDialogFocusManager *focus);

} // namespace palvik
