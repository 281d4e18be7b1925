// One-line label and value rows: GlobalKeyValueWidget (label left, bold value right, the value
// wraps first) and GlobalFlexKeyValueWidget (the width split by flex factors, a muted
// "Not specified" for a blank value and, optionally, click-to-copy).
#pragma once

#include "core/text_theme.h"

#include <QWidget>
#include <optional>

class QLabel;

namespace palvik {

class GlobalKeyValueWidget : public QWidget {
    Q_OBJECT
public:
    GlobalKeyValueWidget(const QString &label, const QString &value, std::optional<TextStyle> style = {},
                         QWidget *parent = nullptr);
    QLabel *labelLabel() const { return label_; }
    QLabel *valueLabel() const { return value_; }

private:
    QLabel *label_;
    QLabel *value_;
};

struct GlobalFlexKeyValueArgs {
    QString label;
    std::optional<QString> value;
    int labelFlex = 1;
    int valueFlex = 3;
    bool large = false;
    Qt::Alignment crossAxisAlignment = Qt::AlignVCenter;
    bool emphasizeLabel = false;
    // A value that is not blank copies itself when clicked.
    bool copyable = false;
    std::optional<TextStyle> style;
};

class GlobalFlexKeyValueWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalFlexKeyValueWidget(GlobalFlexKeyValueArgs args, QWidget *parent = nullptr);
    QLabel *labelLabel() const { return label_; }
    QLabel *valueLabel() const { return value_; }
    bool isCopyable() const { return copyable_; }

private:
    QLabel *label_;
    QLabel *value_;
    bool copyable_ = false;
};

} // namespace palvik
