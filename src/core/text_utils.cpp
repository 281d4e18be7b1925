// Suggested passwords, masking, name colours and store names.
#include "core/text_utils.h"

#include <QRandomGenerator>
#include <QStringList>
#include <cmath>

namespace palvik {

namespace {

constexpr char16_t consonants[] = u"bcdfghjkmnprstvwxz";
constexpr char16_t capitals[] = u"bdfghjmnrt";
constexpr char16_t vowels[] = u"aeiou";
constexpr char16_t digits[] = u"23456789";

template <size_t N>
QChar pick(const char16_t (&set)[N]) {
    // N counts the terminating zero.
    return QChar(set[QRandomGenerator::system()->bounded(quint32(N - 1))]);
}

std::function<std::optional<QString>()> &tenantNameReader() {
    static std::function<std::optional<QString>()> reader;
    return reader;
}

} // namespace

QString generateSuggestedPassword() {
    auto *random = QRandomGenerator::system();
    const int digitGroup = int(random->bounded(3u));
    const bool digitFirst = random->bounded(2u) == 1;
    // A group that starts with its digit cannot start with a capital.
    QList<int> capitalChoices = {0, 1, 2};
    if (digitFirst) capitalChoices.removeOne(digitGroup);
    const int capitalGroup = capitalChoices.at(int(random->bounded(quint32(capitalChoices.size()))));

    QStringList groups;
    for (int g = 0; g < 3; ++g) {
        QString group;
        group += g == capitalGroup ? pick(capitals).toUpper() : pick(consonants);
        group += pick(vowels);
        group += pick(consonants);
        if (g == digitGroup) {
            const QChar digit = pick(digits);
            group = digitFirst ? digit + group : group + digit;
        } else {
            group += pick(vowels);
        }
        groups.append(group);
    }
    return groups.join(u'-');
}

QString obfuscateString(const QString &text) {
    if (text.size() < 2) return text;
    const qsizetype masked = (text.size() + 1) / 2;
    return QString(masked, u'*') + text.mid(masked);
}

QColor calculateColorFromString(const QString &text) {
    if (text.isEmpty()) return QColor(Qt::transparent);
    qint64 sum = 0;
    for (const QChar c : text) sum += c.unicode();
    int red = int((sum * 23) % 255), green = int((sum * 47) % 255), blue = int((sum * 89) % 255);
    if (1.0 - (0.299 * red + 0.587 * green + 0.114 * blue) / 255.0 < 0.5) {
        // Light colours are darkened so white text stays readable.
        red = int(std::lround(red * 0.8));
        green = int(std::lround(green * 0.8));
        blue = int(std::lround(blue * 0.8));
    }
    return QColor(red, green, blue);
}

QString formatStoreName(const QString &name) {
    const auto &reader = tenantNameReader();
    const std::optional<QString> tenant = reader ? reader() : std::nullopt;
    // Without a tenant name there is nothing to remove (not even the first blank).
    if (!tenant || tenant->isEmpty()) return name;
    const QString prefix = *tenant + u' ';
    const qsizetype at = name.indexOf(prefix);
    if (at < 0) return name;
    QString out = name;
    return out.remove(at, prefix.size());
}

void setTenantNameReader(std::function<std::optional<QString>()> reader) { tenantNameReader() = std::move(reader); }

} // namespace palvik
