// KeyboardInsetProvider: how much of the window's bottom an on-screen keyboard covers. This
// platform has none, so the default provider answers 0; tests and touch hosts install another.
#pragma once

#include <QObject>

class QWidget;

namespace palvik {

class KeyboardInsetProvider {
public:
    virtual ~KeyboardInsetProvider() = default;
    // The covered height at the bottom of widget's window, in pixels.
    virtual int bottomInset(const QWidget *widget) const = 0;

    // The installed provider, or one that always answers 0.
    static const KeyboardInsetProvider &current();
    // nullptr restores the default; the caller keeps ownership.
    static void install(const KeyboardInsetProvider *provider);
    // A provider calls this when its inset changed.
    static void notifyChanged();
};

// Tells widgets that follow the inset to read it again.
class KeyboardInsetNotifier : public QObject {
    Q_OBJECT
public:
    static KeyboardInsetNotifier &instance();

Q_SIGNALS:
    void changed();
};

} // namespace palvik
