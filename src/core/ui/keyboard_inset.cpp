// The installed on-screen keyboard inset provider.
#include "core/ui/keyboard_inset.h"

namespace palvik {

namespace {
class NoKeyboardInset final : public KeyboardInsetProvider {
public:
    int bottomInset(const QWidget *) const override { return 0; }
};

const KeyboardInsetProvider *&installedProvider() {
    static const KeyboardInsetProvider *provider = nullptr;
    return provider;
}
} // namespace

const KeyboardInsetProvider &KeyboardInsetProvider::current() {
    static const NoKeyboardInset none;
    return installedProvider() ? *installedProvider() : none;
}

void KeyboardInsetProvider::install(const KeyboardInsetProvider *provider) {
    installedProvider() = provider;
    notifyChanged();
}

void KeyboardInsetProvider::notifyChanged() { Q_EMIT KeyboardInsetNotifier::instance().changed(); }

KeyboardInsetNotifier &KeyboardInsetNotifier::instance() {
    static auto *notifier = new KeyboardInsetNotifier;
    return *notifier;
}

} // namespace palvik
