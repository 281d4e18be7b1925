// Failures of the network below a backend call: the device being offline, a server certificate
// that failed verification and Qt's own network errors; and the two tests that tell them apart
// from the errors of the code.
#pragma once

#include "core/app_exception.h"

#include <QNetworkReply>
#include <exception>

namespace palvik {

// The device is offline, or sending failed with a time-out or a network failure.
class NoInternetConnectionException : public AppException {
public:
    explicit NoInternetConnectionException(const QString &message = QStringLiteral("No internet connection"))
        : AppException(QStringLiteral("NoInternetConnectionException"), message) {}
};

// Sending failed because the server's TLS certificate failed verification.
class CertificateVerificationException : public AppException {
public:
    explicit CertificateVerificationException(
        const QString &message = QStringLiteral("CERTIFICATE_VERIFY_FAILED"))
        : AppException(QStringLiteral("CertificateVerificationException"), message) {}
};

// A request that Qt's network access failed without an answer, with Qt's code and text.
class NetworkRequestException : public AppException {
public:
    NetworkRequestException(QNetworkReply::NetworkError error, const QString &errorString)
        : AppException(QStringLiteral("NetworkRequestException"), errorString), error_(error) {}
    QNetworkReply::NetworkError error() const { return error_; }

private:
    QNetworkReply::NetworkError error_;
};

// The error's text form, what(): "Type: message" for most of the application's errors.
QString errorText(const std::exception_ptr &error);

// A certificate failure, by type, by Qt's handshake error about a certificate, or by
// "CERTIFICATE_VERIFY_FAILED" in the text in any letter case. Never throws.
bool isCertificateVerificationError(const std::exception_ptr &error);

// No connection to the server: offline, a certificate failure, a Qt connection failure, or the
// words of a network failure in the text. Never throws.
bool isNetworkFailureError(const std::exception_ptr &error);

} // namespace palvik
