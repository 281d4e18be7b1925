// Binding labels, the predefined bindings, key-event predicates, KeypressArgs and the
// quantity prefix.
#include "shortcuts.h"

#include "core/keys/held_keys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpression>

namespace palvik {

QString shortcutKeyLabel(Qt::Key key) {
    switch (key) {
    case Qt::Key_Return:
        return QStringLiteral("⏎");
    case Qt::Key_Escape:
        return QStringLiteral("esc");
    case Qt::Key_Space:
        return QStringLiteral("space");
    case Qt::Key_Delete:
        return QStringLiteral("del");
    case Qt::Key_Shift:
        return QStringLiteral("⇧");
    case Qt::Key_Left:
        return QStringLiteral("←");
    case Qt::Key_Right:
        return QStringLiteral("→");
    case Qt::Key_Up:
        return QStringLiteral("↑");
    case Qt::Key_Down:
        return QStringLiteral("↓");
    default:
        // Portable names, so that hints do not change with Qt's own translations.
        return QKeySequence(key).toString(QKeySequence::PortableText).toUpper();
    }
}

KeyCombination ShortcutConfig::activator() const {
    Qt::KeyboardModifiers modifiers;
    if (shortcutRequiresActivator) modifiers |= Qt::ControlModifier;
    if (requiresShift) modifiers |= Qt::ShiftModifier;
    return KeyCombination(key, modifiers);
}

QString ShortcutConfig::label() const {
    const QString keyLabel = shortcutKeyLabel(key);
    if (shortcutRequiresActivator) {
        QString prefix = QStringLiteral("ctrl ");
        if (requiresShift) prefix += QStringLiteral(" ") + QStringLiteral("⇧") + QStringLiteral(" ");
        return prefix + QStringLiteral(" ") + keyLabel;
    }
    if (requiresShift) return QStringLiteral("⇧") + keyLabel;
    return keyLabel;
}

std::array<ShortcutConfig, 23> CommonShortcuts::all() const {
    return {
        create,       edit,          remove,       submit,     add,       confirm,   choose,
        submitNumpad, close,         markAll,      mark,       selectAll, print,     search,
        showMore,     showCostPrice, changeStatus, assignToMe, addPart,   newRecord, showContributionMargin,
        openInbox,    openMessages};
}

namespace ShortcutsHelper {

ShortcutConfig custom(Qt::Key key, bool shortcutRequiresActivator, bool shift) {
    return {key, shortcutRequiresActivator, shift};
}

const CommonShortcuts &defined() {
    static const CommonShortcuts shortcuts{
        custom(Qt::Key_N, true),       custom(Qt::Key_E, true),       custom(Qt::Key_X, true),
        custom(Qt::Key_Return, true),  custom(Qt::Key_Return, true),  custom(Qt::Key_Return, true),
        custom(Qt::Key_Return, true),  custom(Qt::Key_Enter, true),   custom(Qt::Key_Escape, false),
        custom(Qt::Key_A, true),       custom(Qt::Key_Space, false),  custom(Qt::Key_A, true),
        custom(Qt::Key_P, true),       custom(Qt::Key_F, true),       custom(Qt::Key_I, true),
        custom(Qt::Key_C, true),       custom(Qt::Key_U, true),       custom(Qt::Key_A, true, true),
        custom(Qt::Key_P, true, true), custom(Qt::Key_N, true),       custom(Qt::Key_M, true, true),
        custom(Qt::Key_I, true),       custom(Qt::Key_M, true, true),
    };
    return shortcuts;
}

ShortcutBindings createBindings(std::vector<ShortcutBinding> entries) {
    ShortcutBindings bindings;
    for (auto &entry : entries) {
        auto same = std::find_if(bindings.begin(), bindings.end(),
                                 [&](const ShortcutBinding &b) { return b.first == entry.first; });
        if (same != bindings.end())
            same->second = std::move(entry.second);
        else
            bindings.push_back(std::move(entry));
    }
    return bindings;
}

} // namespace ShortcutsHelper

namespace {

bool isKey(const QKeyEvent &event, Qt::Key key) { return event.key() == key; }
bool isFirstDown(const QKeyEvent &event) { return event.type() == QEvent::KeyPress && !event.isAutoRepeat(); }
bool isUp(const QKeyEvent &event) { return event.type() == QEvent::KeyRelease && !event.isAutoRepeat(); }

} // namespace

bool isArrowDown(const QKeyEvent &event) { return isKey(event, Qt::Key_Down); }
bool isArrowUp(const QKeyEvent &event) { return isKey(event, Qt::Key_Up); }
bool isArrowRight(const QKeyEvent &event) { return isKey(event, Qt::Key_Right); }
bool isArrowLeft(const QKeyEvent &event) { return isKey(event, Qt::Key_Left); }
bool isTab(const QKeyEvent &event) { return isKey(event, Qt::Key_Tab) || isKey(event, Qt::Key_Backtab); }
bool isEscape(const QKeyEvent &event) { return isKey(event, Qt::Key_Escape); }
bool isSpace(const QKeyEvent &event) { return isKey(event, Qt::Key_Space); }
bool isF1(const QKeyEvent &event) { return isKey(event, Qt::Key_F1); }
bool isEnterAny(const QKeyEvent &event) {
    return isKey(event, Qt::Key_Return) || isKey(event, Qt::Key_Enter);
}
bool isEnterNumpad(const QKeyEvent &event) { return isKey(event, Qt::Key_Enter); }

bool wasArrowLeftPressedDown(const QKeyEvent &e) { return isFirstDown(e) && isArrowLeft(e); }
bool wasArrowRightPressedDown(const QKeyEvent &e) { return isFirstDown(e) && isArrowRight(e); }
bool wasArrowUpPressedDown(const QKeyEvent &e) { return isFirstDown(e) && isArrowUp(e); }
bool wasArrowDownPressedDown(const QKeyEvent &e) { return isFirstDown(e) && isArrowDown(e); }
bool wasEnterAnyKeyPressedDown(const QKeyEvent &e) { return isFirstDown(e) && isEnterAny(e); }
bool wasTabKeyPressedDown(const QKeyEvent &e) { return isFirstDown(e) && isTab(e); }
bool wasEscapeKeyPressedDown(const QKeyEvent &e) { return isFirstDown(e) && isEscape(e); }
bool wasF1KeyPressedDown(const QKeyEvent &e) { return isFirstDown(e) && isF1(e); }
bool wasSpacePressedDown(const QKeyEvent &e) { return isFirstDown(e) && isSpace(e); }
bool wasBackspacePressedDown(const QKeyEvent &e) { return isFirstDown(e) && isKey(e, Qt::Key_Backspace); }
bool wasArrowLeftPressedUp(const QKeyEvent &e) { return isUp(e) && isArrowLeft(e); }
bool wasArrowRightPressedUp(const QKeyEvent &e) { return isUp(e) && isArrowRight(e); }
bool wasArrowUpPressedUp(const QKeyEvent &e) { return isUp(e) && isArrowUp(e); }
bool wasArrowDownPressedUp(const QKeyEvent &e) { return isUp(e) && isArrowDown(e); }
bool wasEnterAnyKeyPressedUp(const QKeyEvent &e) { return isUp(e) && isEnterAny(e); }
bool wasTabKeyPressedUp(const QKeyEvent &e) { return isUp(e) && isTab(e); }
bool wasEscapeKeyPressedUp(const QKeyEvent &e) { return isUp(e) && isEscape(e); }
bool wasF1KeyPressedUp(const QKeyEvent &e) { return isUp(e) && isF1(e); }
bool wasSpacePressedUp(const QKeyEvent &e) { return isUp(e) && isSpace(e); }
bool wasBackspacePressedUp(const QKeyEvent &e) { return isUp(e) && isKey(e, Qt::Key_Backspace); }

bool isShortcutActivatorKeyPressed() {
    const HeldKeys &held = KeyRouter::instance().heldKeys();
    return held.isControlHeld() && !held.isAltHeld();
}

bool isAnyShortcutActivatorKeysPressed() {
    const HeldKeys &held = KeyRouter::instance().heldKeys();
    return held.isMetaHeld() || held.isControlHeld() || held.isShiftHeld() || held.isAltHeld();
}

KeyResult KeypressArgs::onKey(const QKeyEvent &event) const {
    if (isAnyShortcutActivatorKeysPressed()) return KeyResult::ignored;
    return onKeyEvent(event);
}

KeyResult KeypressArgs::onKeyEvent(const QKeyEvent &event) const {
    const std::pair<bool (*)(const QKeyEvent &), const Callback *> kinds[] = {
        {wasArrowLeftPressedDown, &arrowLeftDown},
        {wasArrowRightPressedDown, &arrowRightDown},
        {wasArrowUpPressedDown, &arrowUpDown},
        {wasArrowDownPressedDown, nullptr},
        {wasEnterAnyKeyPressedDown, &enterDown},
        {wasTabKeyPressedDown, &tabDown},
        {wasEscapeKeyPressedDown, &escapeDown},
        {wasF1KeyPressedDown, &f1Down},
        {wasSpacePressedDown, &spaceDown},
        {wasArrowLeftPressedUp, &arrowLeftUp},
        {wasArrowRightPressedUp, &arrowRightUp},
        {wasArrowUpPressedUp, &arrowUpUp},
        {wasArrowDownPressedUp, &arrowDownUp},
        {wasEnterAnyKeyPressedUp, &enterUp},
        {wasTabKeyPressedUp, &tabUp},
        {wasEscapeKeyPressedUp, &escapeUp},
        {wasF1KeyPressedUp, &f1Up},
        {wasSpacePressedUp, &spaceUp},
    };
    for (const auto &[matches, callback] : kinds) {
        if (!matches(event)) continue;
        if (!callback) {
            if (!arrowDownDown) continue;
            arrowDownDown();
            return KeyResult::handled;
        }
        if (*callback) return (*callback)();
    }
    return KeyResult::ignored;
}

const QRegularExpression &QuantityInputShortcutAction::pattern() {
    static const QRegularExpression re(QStringLiteral("[1-9][0-9]?\\*"));
    return re;
}

bool QuantityInputShortcutAction::isMatch() const {
    const auto match = pattern().match(text_, 0, QRegularExpression::NormalMatch,
                                       QRegularExpression::AnchorAtOffsetMatchOption);
    return match.hasMatch();
}

std::optional<int> QuantityInputShortcutAction::actionValue() const {
    const auto match = pattern().match(text_);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(0).chopped(1).toInt();
}

} // namespace palvik
