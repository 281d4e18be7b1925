// Depth-bounded reading of request bodies.
#include "dev_backend/request_body.h"

#include <nlohmann/json.hpp>

namespace palvik::devbackend {

int jsonNestingDepth(const QByteArray &text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

nlohmann::ordered_json parseBody(const QByteArray &body) {
    // Checked before parsing: the parser, the reader and the value's destructor all recurse.
    if (jsonNestingDepth(body) > maxBodyDepth)
        throw BadBodyError(QStringLiteral("The body nests deeper than %1 levels").arg(maxBodyDepth));
    try {
        return nlohmann::ordered_json::parse(body.constBegin(), body.constEnd());
    } catch (const nlohmann::json::parse_error &e) {
        throw BadBodyError(QStringLiteral("The body is not JSON: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace palvik::devbackend
