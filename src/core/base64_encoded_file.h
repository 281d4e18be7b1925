// Base64EncodedFile: a file as the backend sends it.
#pragma once

#include <QString>

namespace palvik {

struct Base64EncodedFile {
    QString content; // standard Base64
    QString contentType;
    QString fileName;

    bool operator==(const Base64EncodedFile &) const = default;
};

} // namespace palvik
