// The stand-in's answers to a PIN check: the refusal, the sign-in answer with its token and
// the account's PIN lock read after a refusal.
#pragma once

#include "api/gen/account_login_response.h"
#include "api/gen/tenant_user_response_schema.h"
#include "core/date_time.h"
#include "support/backend_fakes.h"

#include <QByteArray>
#include <optional>

namespace palvik::test {

inline const QByteArray pinRefusal = R"({"code":"ErrUnauthorized","message":"Wrong PIN"})";

inline QByteArray loginAnswer(const QString &token) {
    api::AccountLoginResponse answer;
    answer.accessToken = token;
    return answerOf(answer);
}

inline QByteArray lockAnswer(bool locked, std::optional<DateTime> until = std::nullopt) {
    api::TenantUserResponseSchema user;
    user.tenantUserUid = "user-uid";
    user.pinLocked = locked;
    user.pinLockedUntil = until;
    return answerOf(user);
}

} // namespace palvik::test
