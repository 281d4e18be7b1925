// Key input for tests: real key events sent to a window, as the platform would deliver them,
// including auto-repeated presses that QTest's helpers cannot send.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>

namespace palvik::test {

inline void keyDown(QWindow *window, Qt::Key key, Qt::KeyboardModifiers mods = {}, const QString &text = {},
                    bool autoRepeat = false) {
    qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text, autoRepeat);
    QCoreApplication::processEvents();
}

inline void keyUp(QWindow *window, Qt::Key key, Qt::KeyboardModifiers mods = {}, const QString &text = {}) {
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, mods, text, false);
    QCoreApplication::processEvents();
}

// A press and its release.
inline void keyTap(QWindow *window, Qt::Key key, Qt::KeyboardModifiers mods = {}, const QString &text = {}) {
    keyDown(window, key, mods, text);
    keyUp(window, key, mods, text);
}

// A press and its release carrying their own time stamp (milliseconds), posted to the window:
// nothing arrives until the event loop runs, so several taps can be delivered in one batch.
inline void postStampedKeyTap(QWindow *window, Qt::Key key, const QString &text, ulong stampMs,
                              Qt::KeyboardModifiers mods = {}) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        auto *event = new QKeyEvent(type, key, mods, text);
        event->setTimestamp(stampMs);
        QCoreApplication::postEvent(window, event);
    }
}

// Types the text character by character with no modifiers (ASCII letters, digits, blanks).
inline void typeText(QWindow *window, const QString &text) {
    for (const QChar c : text) {
        Qt::Key key = Qt::Key_unknown;
        if (c.isLetter())
            key = Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A'));
        else if (c.isDigit())
            key = Qt::Key(Qt::Key_0 + (c.unicode() - '0'));
        else if (c == u' ')
            key = Qt::Key_Space;
        else if (c == u'-')
            key = Qt::Key_Minus;
        else if (c == u'/')
            key = Qt::Key_Slash;
        else if (c == u'*')
            key = Qt::Key_Asterisk;
        keyTap(window, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
}

} // namespace palvik::test
