// GlobalListItemTextDialogFieldWidget: the compact note field inside a row. It shows the note
// on one line and edits it in the text dialog "Note", reporting only a changed text.
#pragma once

#include <QWidget>
#include <functional>

namespace palvik {

class GlobalTextFieldWidget;

struct GlobalListItemTextDialogFieldArgs {
    QString text;
    std::function<void(const QString &)> onChanged;
};

class GlobalListItemTextDialogFieldWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalListItemTextDialogFieldWidget(GlobalListItemTextDialogFieldArgs args,
                                                 QWidget *parent = nullptr);

    // Line breaks become blanks.
    static QString textInOneLine(const QString &text);

    GlobalTextFieldWidget *field() const { return field_; }
    QString shownText() const;
    void setText(const QString &text);
    // Opens the note dialog; what it answers is applied when it closes.
    void edit();

private:
    GlobalListItemTextDialogFieldArgs args_;
    GlobalTextFieldWidget *field_ = nullptr;
    bool editing_ = false;
};

} // namespace palvik
