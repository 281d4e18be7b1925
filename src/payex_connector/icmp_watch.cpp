// The ping watch on Linux's ICMP datagram socket: the kernel fills in the echo's identifier and
// checksum and hands back the bare ICMP message.
#include "payex_connector/icmp_watch.h"

#include "core/app_exception.h"

#include <QSocketNotifier>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace palvik {

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

class IcmpWatchException : public AppException {
public:
    explicit IcmpWatchException(const QString &message)
        : AppException(QStringLiteral("IcmpWatchException"), message) {}
};

} // namespace

SystemIcmpWatch::SystemIcmpWatch() = default;

SystemIcmpWatch::~SystemIcmpWatch() { stop(); }

void SystemIcmpWatch::start(const QHostAddress &target, FailureHandler onFailure) {
    stop();
    bool ipv4 = false;
    const quint32 address = target.toIPv4Address(&ipv4);
    if (!ipv4) throw IcmpWatchException(QStringLiteral("The ping watch needs an IPv4 address"));

    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0)
        throw IcmpWatchException(QStringLiteral("Unable to open an ICMP echo socket: ") + systemError(errno));
    const int ttl = 255;
    if (::setsockopt(fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) != 0) {
        const int error = errno;
        ::close(fd);
        throw IcmpWatchException(QStringLiteral("Unable to set the echo's TTL: ") + systemError(error));
    }

    fd_ = fd;
    target_ = address;
    onFailure_ = std::move(onFailure);
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readAnswers(); });
    interval_.startRepeating(intervalMs, [this] { sendEcho(); });
    sendEcho();
}

void SystemIcmpWatch::stop() {
    interval_.stop();
    waiting_.clear();
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    onFailure_ = nullptr;
}

void SystemIcmpWatch::sendEcho() {
    if (fd_ < 0) return;
    const quint16 sequence = ++sequence_;
    unsigned char packet[sizeof(icmphdr) + 8] = {};
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.sequence = htons(sequence);
    std::memcpy(packet, &header, sizeof header);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(target_);
    if (::sendto(fd_, packet, sizeof packet, 0, reinterpret_cast<const sockaddr *>(&to), sizeof to) < 0) {
        const QString text = QStringLiteral("Unable to send an echo: ") + systemError(errno);
        if (onFailure_) onFailure_(text);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->start(answerWaitMs, [this, sequence] {
        // Erasing destroys the timer that is calling; nothing of it is touched after.
        auto node = waiting_.extract(sequence);
        if (onFailure_)
            onFailure_(QStringLiteral("No echo answer within %1 ms (sequence %2)").arg(answerWaitMs).arg(sequence));
    });
    waiting_[sequence] = std::move(timer);
}

void SystemIcmpWatch::readAnswers() {
    // Bounded: a socket error is read once and then cleared by the kernel.
    for (int i = 0; i < 64 && fd_ >= 0; ++i) {
        unsigned char packet[512];
        const ssize_t size = ::recv(fd_, packet, sizeof packet, MSG_DONTWAIT);
        if (size < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            // An ICMP error for an earlier echo; its timer reports it.
            continue;
        }
        if (size_t(size) < sizeof(icmphdr)) continue;
        icmphdr header;
        std::memcpy(&header, packet, sizeof header);
        if (header.type != ICMP_ECHOREPLY) continue;
        if (waiting_.erase(ntohs(header.un.echo.sequence)) > 0) ++answers_;
    }
}

std::unique_ptr<IcmpWatch> makeSystemIcmpWatch() { return std::make_unique<SystemIcmpWatch>(); }

} // namespace palvik
