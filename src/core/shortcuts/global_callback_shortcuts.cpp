// Binding maps on a part of the screen, and the form keys.
#include "core/shortcuts/global_callback_shortcuts.h"

#include <QPointer>
#include <QWidget>

namespace palvik {

namespace {

std::function<bool(const QWidget *)> &busyLookup() {
    static std::function<bool(const QWidget *)> lookup;
    return lookup;
}

} // namespace

GlobalCallbackShortcuts::GlobalCallbackShortcuts(QWidget *scope, ShortcutBindings bindings) : QObject(scope) {
    auto &router = KeyRouter::instance();
    for (auto &[keys, callback] : bindings) {
        QPointer<QWidget> guard = scope;
        ids_.push_back(router.bindAction(scope, keys, std::move(callback),
                                         {.enabled = [guard] { return guard && !isBusyAbove(guard); }}));
    }
}

GlobalCallbackShortcuts::~GlobalCallbackShortcuts() {
    for (const auto id : ids_)
        KeyRouter::instance().unbind(id);
}

void GlobalCallbackShortcuts::setBusyLookup(std::function<bool(const QWidget *)> lookup) {
    busyLookup() = std::move(lookup);
}

bool GlobalCallbackShortcuts::isBusyAbove(const QWidget *widget) {
    const auto &lookup = busyLookup();
    return lookup && lookup(widget);
}

GlobalFormShortcuts::GlobalFormShortcuts(QWidget *scope, FormShortcutCallbacks callbacks)
    : GlobalCallbackShortcuts(scope, bindings(callbacks)) {}

ShortcutBindings GlobalFormShortcuts::bindings(const FormShortcutCallbacks &callbacks) {
    const CommonShortcuts &defined = ShortcutsHelper::defined();
    std::vector<ShortcutBinding> entries;
    if (callbacks.submit) {
        entries.push_back(defined.submit.bind(callbacks.submit));
        entries.push_back(defined.submitNumpad.bind(callbacks.submit));
    }
    if (callbacks.remove) entries.push_back(defined.remove.bind(callbacks.remove));
    if (callbacks.close) entries.push_back(defined.close.bind(callbacks.close));
    if (callbacks.selectAll) entries.push_back(defined.selectAll.bind(callbacks.selectAll));
    return ShortcutsHelper::createBindings(std::move(entries));
}

} // namespace palvik
