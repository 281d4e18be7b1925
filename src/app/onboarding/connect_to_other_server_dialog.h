// ConnectToOtherServerDialog: asks for the address of another backend. A known shortcut word
// is replaced by its environment's address as it is typed. The user code and PIN go to this
// address, so plain http is taken only for a server on this machine.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalTextFieldWidget;

class ConnectToOtherServerDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit ConnectToOtherServerDialog(const QString &text, QWidget *parent = nullptr);

    // The address typed, or none when the dialog was dismissed.
    static QCoro::Task<std::optional<QString>> open(QWidget *from, QString text);

    // invalidUrl's text for an address the link may not go to, else none (empty is valid here).
    static std::optional<QString> addressError(const QString &text);

    GlobalTextFieldWidget *field() const { return field_; }

private:
    void onSubmitted();

    GlobalTextFieldWidget *field_ = nullptr;
    QWidget *form_ = nullptr;
};

} // namespace palvik
