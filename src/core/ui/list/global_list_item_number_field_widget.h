// GlobalListItemNumberFieldWidget: the compact quantity field inside a list or table row. It
// shows a value in hundredths, checks it while the user types, shows its error in a strip
// floating above the row instead of inside it, and reports each valid value.
#pragma once

#include "core/focus/focus_node.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class GlobalAmountTextFieldWidget;
class GlobalOverlayEntry;

struct GlobalListItemNumberFieldArgs {
    qint64 value = 0;
    std::function<void(qint64)> onChanged;
    std::function<void()> onEnter;
    bool allowDecimal = false;
    bool allowNegative = false;
    bool forceNegative = false;
    bool readOnly = false;
    // In whole units.
    std::optional<double> maxAmount;
    // The line's node; the field attaches its input to it. Without it the field has its own.
    FocusNode *focusNode = nullptr;
    // The theme's second input-field background when none.
    std::optional<QColor> fillColor;
};

class GlobalListItemNumberFieldWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalListItemNumberFieldWidget(GlobalListItemNumberFieldArgs args, QWidget *parent = nullptr);
    ~GlobalListItemNumberFieldWidget() override;

    // The owner's new value: the text is replaced only when it reads back as another value,
    // so "1,50" typed by the user stays when the owner passes 150.
    void setValue(qint64 value);

    GlobalAmountTextFieldWidget *field() const { return field_; }
    QWidget *input() const;
    QString text() const;
    FocusNode *focusNode() const { return node_; }
    std::optional<QString> error() const { return error_; }
    // The strip showing the error, while one is shown.
    GlobalOverlayEntry *errorStrip() const { return strip_; }

    // The text of a value: 300 is "3", 150 "1,5".
    static QString format(qint64 value);
    // The text as hundredths; 0 when it cannot be read.
    static qint64 read(const QString &text);

private:
    void setError(const std::optional<QString> &error);
    void placeStrip();

    GlobalListItemNumberFieldArgs args_;
    GlobalAmountTextFieldWidget *field_ = nullptr;
    // A row's node belongs to its focus manager, which may drop it before this field goes.
    QPointer<FocusNode> node_;
    bool ownNode_ = false;
    std::optional<QString> error_;
    QPointer<GlobalOverlayEntry> strip_;
};

} // namespace palvik
