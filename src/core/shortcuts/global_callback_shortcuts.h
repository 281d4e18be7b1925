// GlobalCallbackShortcuts: a binding map applied to a part of the screen while focus is in
// it, silent while the loading overlay above it is busy. GlobalFormShortcuts: the standard
// submit, delete, close and select-all keys of a form.
#pragma once

#include "shortcuts.h"

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

namespace palvik {

class GlobalCallbackShortcuts : public QObject {
    Q_OBJECT
public:
    // Binds on scope through the key router, for as long as this object (a child of scope) lives.
    GlobalCallbackShortcuts(QWidget *scope, ShortcutBindings bindings);
    ~GlobalCallbackShortcuts() override;

    // How to tell whether the loading overlay above a widget shows its busy state; the overlay
    // installs it. Until then nothing is busy.
    static void setBusyLookup(std::function<bool(const QWidget *)> lookup);
    static bool isBusyAbove(const QWidget *widget);

private:
    std::vector<KeyRouter::Id> ids_;
};

struct FormShortcutCallbacks {
    std::function<void()> submit;
    std::function<void()> remove;
    std::function<void()> close;
    std::function<void()> selectAll;
};

class GlobalFormShortcuts : public GlobalCallbackShortcuts {
    Q_OBJECT
public:
    GlobalFormShortcuts(QWidget *scope, FormShortcutCallbacks callbacks);

    // Submit on Ctrl+Enter and Ctrl+keypad Enter, delete on Ctrl+X, close on Escape, select
    // all on Ctrl+A, for the callbacks that are given, in this order.
    static ShortcutBindings bindings(const FormShortcutCallbacks &callbacks);
};

} // namespace palvik
