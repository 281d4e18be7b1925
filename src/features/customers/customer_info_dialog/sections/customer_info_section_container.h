// The frame and the line that the customer information sections share:
// CustomerInfoSectionContainer (a bordered, rounded box around a row or column) and
// CustomerInfoDivider (a full-width line with a little air above and below), and the sections'
// key-value row.
#pragma once

#include "core/text_theme.h"

#include <QWidget>
#include <optional>

namespace palvik {

class CustomerInfoSectionContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int padding = 14;
    static constexpr int borderWidth = 2;
    static constexpr int radius = 6;

    // Takes child.
    explicit CustomerInfoSectionContainer(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return child_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *child_;
};

class CustomerInfoDivider : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 4;

    explicit CustomerInfoDivider(QWidget *parent = nullptr);
};

// A column that asks for the whole width it is given, also inside a layout that aligns its items
// to the left (the kit's form section).
class CustomerInfoFullWidthColumn : public QWidget {
    Q_OBJECT
public:
    explicit CustomerInfoFullWidthColumn(QWidget *parent = nullptr);
    QSize sizeHint() const override;
};

class GlobalFlexKeyValueWidget;

// The label in bold on two parts of the width, the value on three; a blank value reads
// "Not specified", muted. A copyable value copies itself on a click.
GlobalFlexKeyValueWidget *customerInfoKeyValue(const QString &label, const QString &value, bool copyable,
                                               const TextStyle &style);

} // namespace palvik
