// The HTTP log's masking: secret headers, secret JSON members, secret parts of addresses, and
// the form in which a request or response body is kept (large bodies summarised).
#pragma once

#include "api/gen/schema_runtime.h"
#include "http/http_log_entry.h"
#include "http/http_types.h"

#include <QUrl>
#include <optional>

namespace palvik {

inline constexpr qsizetype kMaxLoggedBodyBytes = 262144;

// Headers whose values the log masks; they never follow a redirect to another origin either.
bool isSecretHeader(const QString &name);
HttpHeaders redactHeaders(const HttpHeaders &headers);
// The value with its secrets masked. Throws JsonNestingError when it nests deeper
// than the walk goes (kMaxJsonDepth).
api::Json sanitizeJson(const api::Json &value);
// What the log shows in place of a JSON body nested too deeply to be walked.
inline QString nestedTooDeeplyText() { return QStringLiteral("<nested too deeply to show>"); }
// True when a path segment is "secrets" in any letter case: such bodies are never logged.
bool urlCarriesSecretValues(const QUrl &uri);
// The address with secret query values and a password in its user part masked.
QUrl sanitizeUrl(const QUrl &uri);
// The address with the segments that fill a secret placeholder of the template ("{cvc}") masked.
QUrl maskSecretPathSegments(const QUrl &uri, const QString &pathTemplate);
// A text with every "scheme://user:password@" password masked.
QString maskUrlPasswords(QString text);

std::optional<HTTPLogBody> processBody(const RequestBody &body, const QUrl &uri);
std::optional<HTTPLogBody> processBody(const QString &body, const QUrl &uri);

// processBody in two steps. The first, on the request's path, settles what needs no reading of
// the body (absent, secret address, too large, binary) and otherwise keeps the text as it is;
// the second reads and masks that text when the entry is first looked at.
struct PreparedLogBody {
    std::optional<HTTPLogBody> body;
    std::optional<QString> unmasked;
};
PreparedLogBody prepareBody(const RequestBody &body, const QUrl &uri);
PreparedLogBody prepareBody(const QString &body, const QUrl &uri);
HTTPLogBody maskBody(const QString &body);
// Moves the entry's unmasked bodies, masked, into requestBody and responseBody.
void maskPendingBodies(HTTPLogEntry &entry);

} // namespace palvik
