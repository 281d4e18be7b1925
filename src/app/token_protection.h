// TokenProtection: seals the tokens of the device storage for this machine, in place of the
// Windows data protection; MachineTokenProtection does it with a key bound to the machine id.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace palvik {

class TokenProtection {
public:
    virtual ~TokenProtection() = default;

    // The protected form; "" stays "". Throws when the token cannot be protected.
    virtual QString protect(const QString &token) const = 0;
    // The token of a protected form. A value without the protected form's prefix is an older
    // plain token and comes back as it is; one that does not open here reads as "".
    virtual QString unprotect(const QString &stored) const = 0;
    // Whether the value is in the protected form (and so needs no rewriting).
    static bool isProtected(const QString &stored);
};

// AES-256-GCM under a key derived with HKDF-SHA256 from the machine id and an application
// constant; each token gets a fresh 96-bit nonce. Stored as "palvik-dp1:" + base64 of nonce,
// ciphertext and tag.
class MachineTokenProtection final : public TokenProtection {
public:
    // The machine id of this system (the systemd machine-id file), if there is one.
    MachineTokenProtection();
    // A given machine id; nothing means the machine has none and no key.
    explicit MachineTokenProtection(std::optional<QByteArray> machineId);

    QString protect(const QString &token) const override;
    QString unprotect(const QString &stored) const override;

    static std::optional<QByteArray> readMachineId();

private:
    std::optional<QByteArray> key_;
};

} // namespace palvik
