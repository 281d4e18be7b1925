// Assembling the terminal's frames.
#include "payex_connector/terminal_frame_reader.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

namespace palvik {

void TerminalFrameReader::reset() {
    buffer_.clear();
    betweenFrames_ = true;
    overlong_ = false;
}

TerminalFrameReader::Result TerminalFrameReader::take(QByteArrayView input) {
    qsizetype taken = 0;
    while (taken < input.size()) {
        const char byte = input[taken++];
        if (byte == '\n') {
            if (betweenFrames_) {
                // A frame begins; whatever came before its line feed was its length.
                buffer_ = QByteArray(1, '\n');
                betweenFrames_ = false;
                overlong_ = false;
                continue;
            }
            betweenFrames_ = true;
            return finish(taken, true);
        }
        // Inside a frame the buffer also holds the leading line feed.
        if (buffer_.size() >= maxFrameBytes + (betweenFrames_ ? 0 : 1)) {
            overlong_ = true;
            continue;
        }
        buffer_.append(byte);
    }
    return finish(taken, false);
}

TerminalFrameReader::Result TerminalFrameReader::finish(qsizetype taken, bool frameEnded) {
    Result result;
    result.taken = taken;
    if (!betweenFrames_ || buffer_.isEmpty()) return result;

    const QByteArray bytes = std::exchange(buffer_, QByteArray());
    if (std::exchange(overlong_, false)) {
        result.unreadable = QStringLiteral("A frame of more than %1 bytes").arg(maxFrameBytes);
        return result;
    }
    const QString text = QString::fromLatin1(bytes);
    // A length that arrived on its own.
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (integer.match(text.trimmed()).hasMatch()) {
        // Ended by a line feed, it was the length line of the next frame, read as a frame after
        // a frame that lacked its final line feed: that frame's JSON follows, so one begins here.
        // Otherwise every later frame would be read out of step and lost.
        if (frameEnded) {
            buffer_ = QByteArray(1, '\n');
            betweenFrames_ = false;
        }
        return result;
    }

    const QByteArray utf8 = text.toUtf8();
    const api::Json json = api::Json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    try {
        if (json.is_discarded()) throw FormatException(QStringLiteral("The frame is no JSON"));
        result.message = PayexMessage::fromJson(json);
    } catch (const AppException &) {
        result.unreadable = text;
    }
    return result;
}

} // namespace palvik
