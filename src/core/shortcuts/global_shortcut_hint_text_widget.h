// GlobalShortcutHintTextWidget: the hint chip beside an action: an optional description, a
// blank, then the key label on a rounded background; with the common hints as named forms,
// whose descriptions come from the catalogue when they are made.
#pragma once

#include "shortcuts.h"

#include <QColor>
#include <QWidget>
#include <optional>

class QLabel;

namespace palvik {

class GlobalShortcutHintTextWidget : public QWidget {
    Q_OBJECT
public:
    // color: the colour of both texts, and of the chip at 20 % opacity; else the default look.
    explicit GlobalShortcutHintTextWidget(const QString &label, const QString &description = {},
                                          std::optional<QColor> color = {}, QWidget *parent = nullptr);

    // The binding's label; without a description the chip alone, with no leading blank.
    static GlobalShortcutHintTextWidget *custom(const ShortcutConfig &binding, const QString &description = {},
                                                std::optional<QColor> foregroundColor = {});
    static GlobalShortcutHintTextWidget *add();      // "Add", Ctrl+Enter
    static GlobalShortcutHintTextWidget *markAll();  // "Mark all", Ctrl+A
    static GlobalShortcutHintTextWidget *mark();     // "Mark", Space
    static GlobalShortcutHintTextWidget *showMore(); // "Show more", Ctrl+I
    static GlobalShortcutHintTextWidget *destructive(const QString &description); // Ctrl+X
    static GlobalShortcutHintTextWidget *goBack();   // "Return", Escape
    static GlobalShortcutHintTextWidget *close();    // "Close", Escape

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
