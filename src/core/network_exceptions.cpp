// The tests that tell a failure of the network from an error of the code.
#include "core/network_exceptions.h"

namespace palvik {

namespace {

// Qt's codes for a request that never got an answer from the server.
bool isConnectionFailure(QNetworkReply::NetworkError code) {
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // what a transfer time-out ends with
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return true;
    default:
        return false;
    }
}

} // namespace

QString errorText(const std::exception_ptr &error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return {};
}

bool isCertificateVerificationError(const std::exception_ptr &error) {
    try {
        try {
            if (error) std::rethrow_exception(error);
        } catch (const CertificateVerificationException &) {
            return true;
        } catch (const NetworkRequestException &e) {
            if (e.error() == QNetworkReply::SslHandshakeFailedError &&
                e.message().contains(QLatin1String("certificate"), Qt::CaseInsensitive))
                return true;
        } catch (...) {
        }
        return errorText(error).toUpper().contains(QLatin1String("CERTIFICATE_VERIFY_FAILED"));
    } catch (...) {
        return false;
    }
}

bool isNetworkFailureError(const std::exception_ptr &error) {
    static const char *const words[] = {
        "socketexception",      "handshakeexception",        "failed host lookup",
        "connection refused",   "connection reset",          "connection closed",
        "connection timed out", "connection attempt failed", "connection terminated",
        "connection abort",     "network is unreachable",    "no address associated with hostname",
        "bad file descriptor",
    };
    try {
        try {
            if (error) std::rethrow_exception(error);
        } catch (const NoInternetConnectionException &) {
            return true;
        } catch (const CertificateVerificationException &) {
            return true;
        } catch (const NetworkRequestException &e) {
            if (isConnectionFailure(e.error())) return true;
        } catch (...) {
        }
        const QString text = errorText(error).toLower();
        for (const char *word : words)
            if (text.contains(QLatin1String(word))) return true;
        return false;
    } catch (...) {
        return false;
    }
}

} // namespace palvik
