// GlobalEditableTableCellWidget: a table cell that shows a text and is edited in place: Enter
// (or the focus, with edit on focus) opens the editor, Enter commits a changed valid text and
// leaving ends the edit, keeping a valid text and throwing an invalid one away; an error
// bubble follows the cell while the text is wrong. GlobalEditableAmountTableCellWidget: the
// same for an amount or quantity in hundredths, with "10%" and "*3" as inputs.
#pragma once

#include "core/input_formatters.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace palvik {

class FocusNode;
class GlobalFocusableTableCellWidget;
class GlobalOverlayEntry;
class GlobalTableCellWidget;
class GlobalTextFieldWidget;

enum class KeyboardType { text, number };

struct GlobalEditableTableCellArgs {
    bool autofocus = false;
    // The caller's node; without one the cell makes its own.
    FocusNode *cellFocusNode = nullptr;
    QString value;
    // The text editing starts with; the value itself when none or when it gives nothing.
    std::function<std::optional<QString>(const QString &value)> editValueMapper;
    // A changed text committed by Enter.
    std::function<void(const QString &)> onCommit;
    // Every change, and once more when editing ends.
    std::function<void(const QString &)> onChanged;
    // After every Enter that commits, changed or not.
    std::function<void()> afterCommit;
    // The editor lost the focus holding a valid text.
    std::function<void(const QString &)> onFocusLost;
    std::function<std::optional<QString>(const QString &)> validator;
    std::vector<InputFormatter> inputFormatters;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<QColor> backgroundColor;
    bool required = false;
    KeyboardType keyboardType = KeyboardType::text;
    bool editOnFocus = false;
    // Enter and edit on focus open the editor only when set; enableEditMode always does.
    bool editable = true;
    Qt::Alignment textAlign = Qt::AlignLeft;
    // The view of the value when not editing; a plain text of it when none.
    std::function<QWidget *(const QString &value)> displayBuilder;
};

class GlobalEditableTableCellWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalEditableTableCellWidget(GlobalEditableTableCellArgs args, QWidget *parent = nullptr);
    ~GlobalEditableTableCellWidget() override;

    // Opens the editor with the start text selected; nothing while editing.
    void enableEditMode();
    // The commit step of Enter; the editor stays open.
    void disableEditMode();

    // The owner's new value; the editor takes its start text after the current frame.
    void setValue(const QString &value);
    // Switching it on while the cell has the focus opens the editor.
    void setEditOnFocus(bool editOnFocus);

    bool isEditing() const { return editMode_; }
    QString effectiveValue() const { return effectiveValue_; }
    std::optional<QString> error() const { return error_; }
    GlobalOverlayEntry *errorBubble() const;
    FocusNode *cellFocusNode() const;
    GlobalFocusableTableCellWidget *displayCell() const { return display_; }
    GlobalTextFieldWidget *editor() const { return editor_; }
    const QString &value() const { return args_.value; }

private:
    QString initialEditableValue() const;
    QWidget *buildDisplay() const;
    void onCellFocusChanged(bool hasFocus);
    void onEditorFocusChanged(bool hasFocus);
    void onEditorChanged(const QString &text);
    // Validates the editor's text and keeps the result; true when there is no error.
    bool validate();
    void setError(std::optional<QString> error);
    void syncBubble();
    void removeBubble();

    GlobalEditableTableCellArgs args_;
    QString effectiveValue_;
    std::optional<QString> error_;
    QPointer<GlobalOverlayEntry> bubble_;
    bool bubblePending_ = false;
    QPointer<FocusNode> cellFocusNode_;
    bool ownsCellFocusNode_;
    GlobalFocusableTableCellWidget *display_;
    QWidget *displayHolder_;
    GlobalTableCellWidget *editCell_;
    GlobalTextFieldWidget *editor_;
    bool editMode_ = false;
};

enum class GlobalEditableAmountTableCellWidgetType { amount, quantity };

struct GlobalEditableAmountTableCellArgs {
    bool autofocus = false;
    // Hundredths.
    qint64 value = 0;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    Qt::Alignment textAlign = Qt::AlignRight;
    std::optional<QColor> backgroundColor;
    bool required = false;
    bool allowNegative = false;
    bool allowZero = false;
    // Whole units, for a quantity cell.
    std::optional<qint64> minQuantity;
    std::optional<qint64> maxQuantity;
    // With it "*3" means three times the multiplier.
    std::optional<double> multiplier;
    // "10%" is ten per cent of the value, "-10%" the value less ten per cent.
    bool allowPercentage = false;
    // Both with hundredths.
    std::function<void(qint64)> onSubmit;
    std::function<void(qint64)> onChanged;
    std::function<void()> afterCommit;
    bool editOnFocus = false;
    bool editable = true;
    GlobalEditableAmountTableCellWidgetType type = GlobalEditableAmountTableCellWidgetType::amount;
};

class GlobalEditableAmountTableCellWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalEditableAmountTableCellWidget(GlobalEditableAmountTableCellArgs args,
                                                 QWidget *parent = nullptr);

    void enableEditMode();
    void setValue(qint64 value);
    GlobalEditableTableCellWidget *inner() const { return inner_; }

    // The value as the cell shows it: two decimals for an amount, decimals only when not zero for
    // a quantity, thousands apart by spaces.
    QString valueText(qint64 value) const;
    // The hundredths a typed text stands for.
    qint64 apiDecimalValue(const QString &text) const;
    std::optional<QString> validate(const QString &text) const;

private:
    GlobalEditableAmountTableCellArgs args_;
    GlobalEditableTableCellWidget *inner_;
};

} // namespace palvik
