// SmsUtils: how long a text is as an SMS: whether it fits the GSM 7-bit alphabet, its length in
// characters and the number of segments it is sent in.
#pragma once

#include <QString>

namespace palvik {

struct SmsMetrics {
    bool isGsm7 = true;
    int characters = 0; // Unicode code points
    int segments = 1;

    bool operator==(const SmsMetrics &) const = default;

    // Characters the segments hold: 160, then 153 per segment (GSM); 70, then 67 (other).
    int capacity() const;
    // "(characters / capacity)", as the SMS editor shows it.
    QString counterText() const;
};

namespace SmsUtils {
SmsMetrics calculateSmsMetrics(const QString &text);
// Septets a character takes in GSM 7-bit: 1 (basic set), 2 (extension set) or 0 (not in it).
int gsm7Septets(char32_t c);
} // namespace SmsUtils

} // namespace palvik
