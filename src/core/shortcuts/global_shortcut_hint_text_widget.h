// GlobalShortcutHintTextWidget: the hint chip beside an action: an optional description, a
// blank, then the key label on a rounded background.
#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

class QLabel;

namespace palvik {

class GlobalShortcutHintTextWidget : public QWidget {
    Q_OBJECT
public:
    // color: the chip's own colour, drawn at 20 % opacity; else the default shortcut background.
    explicit GlobalShortcutHintTextWidget(const QString &label, const QString &description = {},
                                          std::optional<QColor> color = {}, QWidget *parent = nullptr);

    QString label() const;
    QString description() const;
    // What the chip reads as one line: "Show cost price ctrl  C".
    QString text() const;
    QColor labelBackground() const { return background_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *description_;
    QLabel *label_;
    QColor background_;
};

} // namespace palvik
