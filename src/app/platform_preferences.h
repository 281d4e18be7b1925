// PlatformPreferences: the platform's key-value preferences where versions before the file
// store kept the device record; read once at start to carry that record over.
#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class PlatformPreferences {
public:
    virtual ~PlatformPreferences() = default;
    virtual std::optional<QString> getString(const QString &key) const = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

// This platform never had such preferences: nothing to read, nothing to remove.
class NoPlatformPreferences final : public PlatformPreferences {
public:
    std::optional<QString> getString(const QString &) const override { return std::nullopt; }
    QCoro::Task<> remove(QString) override { co_return; }
};

} // namespace palvik
