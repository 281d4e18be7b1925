// Token sealing with OpenSSL: HKDF-SHA256 for the machine key, AES-256-GCM for each token.
#include "app/token_protection.h"

#include "core/app_exception.h"
#include "http/developer_log.h"

#include <QFile>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

namespace palvik {

namespace {

const QString prefix = QStringLiteral("palvik-dp1:");
constexpr int keyLength = 32;
constexpr int nonceLength = 12;
constexpr int tagLength = 16;
// Binds the key to this application as well as to the machine.
const QByteArray applicationSalt = QByteArrayLiteral("Palvik device storage");
const QByteArray keyInfo = QByteArrayLiteral("token protection v1");

std::optional<QByteArray> deriveKey(const QByteArray &machineId) {
    QByteArray key(keyLength, '\0');
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr);
    size_t length = keyLength;
    const bool ok =
        ctx && EVP_PKEY_derive_init(ctx) > 0 && EVP_PKEY_CTX_set_hkdf_md(ctx, EVP_sha256()) > 0 &&
        EVP_PKEY_CTX_set1_hkdf_salt(ctx, reinterpret_cast<const unsigned char *>(applicationSalt.constData()),
                                    int(applicationSalt.size())) > 0 &&
        EVP_PKEY_CTX_set1_hkdf_key(ctx, reinterpret_cast<const unsigned char *>(machineId.constData()),
                                   int(machineId.size())) > 0 &&
        EVP_PKEY_CTX_add1_hkdf_info(ctx, reinterpret_cast<const unsigned char *>(keyInfo.constData()),
                                    int(keyInfo.size())) > 0 &&
        EVP_PKEY_derive(ctx, reinterpret_cast<unsigned char *>(key.data()), &length) > 0 &&
        length == keyLength;
    EVP_PKEY_CTX_free(ctx);
    if (!ok) return std::nullopt;
    return key;
}

struct CipherContext {
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

unsigned char *bytes(QByteArray &a) { return reinterpret_cast<unsigned char *>(a.data()); }
const unsigned char *bytes(const QByteArray &a) {
    return reinterpret_cast<const unsigned char *>(a.constData());
}

[[noreturn]] void failProtection(const QString &message) {
    throw AppException(QStringLiteral("TokenProtectionException"), message);
}

} // namespace

bool TokenProtection::isProtected(const QString &stored) { return stored.startsWith(prefix); }

MachineTokenProtection::MachineTokenProtection() : MachineTokenProtection(readMachineId()) {}

MachineTokenProtection::MachineTokenProtection(std::optional<QByteArray> machineId) {
    if (machineId && !machineId->isEmpty()) key_ = deriveKey(*machineId);
}

std::optional<QByteArray> MachineTokenProtection::readMachineId() {
    for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray id = file.readAll().trimmed();
        if (!id.isEmpty()) return id;
    }
    return std::nullopt;
}

QString MachineTokenProtection::protect(const QString &token) const {
    if (token.isEmpty()) return token;
    // Without a key the token would have to go to the disk in the clear: refuse instead.
    if (!key_)
        failProtection(QStringLiteral("This machine has no machine id, so no key to protect tokens with; "
                                      "the token was not stored"));
    const QByteArray plain = token.toUtf8();
    QByteArray nonce(nonceLength, '\0');
    QByteArray sealed(plain.size(), '\0');
    QByteArray tag(tagLength, '\0');
    CipherContext c;
    int length = 0;
    int finalLength = 0;
    const bool ok = c.ctx && RAND_bytes(bytes(nonce), nonceLength) == 1 &&
                    EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                    EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, nonceLength, nullptr) == 1 &&
                    EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, bytes(*key_), bytes(nonce)) == 1 &&
                    EVP_EncryptUpdate(c.ctx, bytes(sealed), &length, bytes(plain), int(plain.size())) == 1 &&
                    EVP_EncryptFinal_ex(c.ctx, bytes(sealed) + length, &finalLength) == 1 &&
                    EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, tagLength, bytes(tag)) == 1;
    if (!ok) failProtection(QStringLiteral("The token could not be protected"));
    sealed.truncate(length + finalLength);
    return prefix + QString::fromLatin1((nonce + sealed + tag).toBase64());
}

QString MachineTokenProtection::unprotect(const QString &stored) const {
    if (!isProtected(stored)) return stored;
    const QString logName = QStringLiteral("DeviceStorage");
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(prefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!key_ || !decoded || decoded.decoded.size() < nonceLength + tagLength) {
        developerLog(QStringLiteral("A protected token cannot be opened on this machine; it reads as empty"),
                     logName);
        return {};
    }
    const QByteArray &all = decoded.decoded;
    const QByteArray nonce = all.left(nonceLength);
    QByteArray tag = all.right(tagLength);
    const QByteArray sealed = all.mid(nonceLength, all.size() - nonceLength - tagLength);
    QByteArray plain(sealed.size(), '\0');
    CipherContext c;
    int length = 0;
    int finalLength = 0;
    const bool ok = c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                    EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, nonceLength, nullptr) == 1 &&
                    EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, bytes(*key_), bytes(nonce)) == 1 &&
                    EVP_DecryptUpdate(c.ctx, bytes(plain), &length, bytes(sealed), int(sealed.size())) == 1 &&
                    EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, tagLength, bytes(tag)) == 1 &&
                    EVP_DecryptFinal_ex(c.ctx, bytes(plain) + length, &finalLength) == 1;
    if (!ok) {
        // A file copied from another machine, or altered: the token is lost, never guessed.
        developerLog(
            QStringLiteral("A protected token does not open with this machine's key; it reads as empty"),
            logName);
        return {};
    }
    plain.truncate(length + finalLength);
    return QString::fromUtf8(plain);
}

} // namespace palvik
