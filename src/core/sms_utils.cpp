// The GSM 7-bit character sets and the SMS segment arithmetic.
#include "core/sms_utils.h"

#include <QSet>

namespace palvik {

namespace {

// The default alphabet of GSM 03.38 without its escape code.
const QSet<char32_t> &basicSet() {
    static const QSet<char32_t> set = [] {
        QSet<char32_t> s;
        const QString chars = QStringLiteral("@£$¥èéùìòÇ\nØø\rÅåΔ_ΦΓΛΩΠΨΣΘΞÆæßÉ !\"#¤%&'()*+,-./0123456789:;<=>?¡"
                                             "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÑÜ§¿abcdefghijklmnopqrstuvwxyzäöñüà");
        for (const uint cp : chars.toUcs4()) s.insert(char32_t(cp));
        return s;
    }();
    return set;
}

const QSet<char32_t> &extensionSet() {
    static const QSet<char32_t> set = {U'^', U'{', U'}', U'\\', U'[', U'~', U']', U'|', U'€'};
    return set;
}

int segmentsFor(int units, int single, int multi) { return units <= single ? 1 : (units + multi - 1) / multi; }

} // namespace

int SmsUtils::gsm7Septets(char32_t c) {
    if (basicSet().contains(c)) return 1;
    if (extensionSet().contains(c)) return 2;
    return 0;
}

SmsMetrics SmsUtils::calculateSmsMetrics(const QString &text) {
    const QList<uint> codePoints = text.toUcs4();
    SmsMetrics m;
    m.characters = int(codePoints.size());
    int septets = 0;
    for (const uint cp : codePoints) {
        const int n = gsm7Septets(char32_t(cp));
        if (n == 0) {
            m.isGsm7 = false;
            break;
        }
        septets += n;
    }
    m.segments = m.isGsm7 ? segmentsFor(septets, 160, 153) : segmentsFor(m.characters, 70, 67);
    return m;
}

int SmsMetrics::capacity() const {
    if (isGsm7) return segments <= 1 ? 160 : 153 * segments;
    return segments <= 1 ? 70 : 67 * segments;
}

QString SmsMetrics::counterText() const { return QStringLiteral("(%1 / %2)").arg(characters).arg(capacity()); }

} // namespace palvik
