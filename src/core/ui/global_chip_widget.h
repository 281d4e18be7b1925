// Small marks: GlobalChipWidget (a coloured rounded label around any content),
// GlobalCountBubbleWidget (a count badge) and GlobalTextIconWidget (a short word drawn as an
// icon). All painted by us.
#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

namespace palvik {

struct GlobalChipArgs {
    QColor backgroundColor;
    // The fill when none, so the chip looks borderless.
    std::optional<QColor> borderColor;
    // The inherited text colour when none.
    std::optional<QColor> foregroundColor;
    QWidget *child = nullptr;
    bool dense = false;
    // Fill and border in the neutral colour; the text keeps its colour.
    bool disabled = false;
};

class GlobalChipWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalChipWidget(GlobalChipArgs args, QWidget *parent = nullptr);
    // A chip in the name's own stable colour with white text.
    static GlobalChipWidget *colorByNameHash(QWidget *child, const QString &name, bool dense = false,
                                             bool disabled = false);
    // A chip around a plain text label.
    static QWidget *textChild(const QString &text);

    QColor fillColor() const;
    QColor borderColor() const;
    QWidget *child() const { return args_.child; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GlobalChipArgs args_;
};

class GlobalCountBubbleWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalCountBubbleWidget(int count, double size = 20, std::optional<QColor> backgroundColor = {},
                                     std::optional<QColor> textColor = {}, QWidget *parent = nullptr);
    // Wide from an absolute count of 100.
    static bool isWide(int count);
    // "999+" above 999.
    static QString countText(int count);
    QString text() const { return countText(count_); }
    bool isWide() const { return isWide(count_); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int count_;
    double size_;
    QColor background_;
    QColor textColor_;
};

class GlobalTextIconWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalTextIconWidget(const QString &text, double size = 16, QWidget *parent = nullptr);
    double padding() const { return size_ / 8; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont textFont() const;
    QString text_;
    double size_;
};

} // namespace palvik
