// UserManager: the signed-in user for the whole process, and whether the PIN was entered in
// the last ten seconds (a PIN confirmation right after sign-in is then not asked again).
#pragma once

#include "core/teskal_user.h"
#include "core/time_source.h"

namespace palvik {

class UserManager {
public:
    static UserManager &instance();

    const TeskalUser &user() const { return user_; }
    void setUser(TeskalUser user);
    void clearUser();
    bool hasUser() const { return !user_.userName.isEmpty(); }
    void updateLanguageCode(const QString &languageCode);
    bool passwordJustEntered() const { return passwordTimer_.isActive(); }

private:
    UserManager() = default;
    TeskalUser user_;
    Timer passwordTimer_;
};

} // namespace palvik
