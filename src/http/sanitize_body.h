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
api::Json sanitizeJson(const api::Json &value);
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

} // namespace palvik
