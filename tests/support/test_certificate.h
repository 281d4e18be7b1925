// TestCertificate: a self-signed certificate and key for 127.0.0.1 and localhost, made afresh
// at run time for loopback TLS servers; nothing of it is stored.
#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

namespace palvik::test {

struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;

    static TestCertificate forLoopback();
    QSslConfiguration serverConfiguration() const;
};

} // namespace palvik::test
