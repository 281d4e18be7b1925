// The process-wide signed-in user.
#include "core/user_manager.h"

namespace palvik {

namespace {
constexpr qint64 passwordJustEnteredMs = 10 * 1000;
}

UserManager &UserManager::instance() {
    static auto *manager = new UserManager;
    return *manager;
}

void UserManager::setUser(TeskalUser user) {
    user_ = std::move(user);
    passwordTimer_.start(passwordJustEnteredMs, [] {});
}

void UserManager::clearUser() {
    user_ = TeskalUser::empty();
    passwordTimer_.stop();
}

void UserManager::updateLanguageCode(const QString &languageCode) {
    user_ = user_.withLanguageCode(languageCode);
}

} // namespace palvik
