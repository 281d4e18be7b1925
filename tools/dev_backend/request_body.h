// Reading a request body as JSON, with a bound on its nesting so that a hostile body cannot
// exhaust the stack of the JSON parser or of the readers that walk it.
#pragma once

#include "core/app_exception.h"

#include <QByteArray>
#include <nlohmann/json_fwd.hpp>

namespace palvik::devbackend {

// Deepest nesting of arrays and objects a body may have.
constexpr int maxBodyDepth = 256;

// A body that is not JSON, or nests too deep; the message says which.
class BadBodyError : public AppException {
public:
    explicit BadBodyError(QString message) : AppException(QStringLiteral("BadBodyError"), std::move(message)) {}
};

// The deepest nesting of arrays and objects in the text, counting brackets outside strings.
int jsonNestingDepth(const QByteArray &text);
// The body as JSON; throws BadBodyError for one that does not parse or nests deeper than the bound.
nlohmann::ordered_json parseBody(const QByteArray &body);

} // namespace palvik::devbackend
