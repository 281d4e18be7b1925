// TerminalFrameReader: assembles the terminal's frames (digits, line feed, JSON, line feed) from
// the bytes as they arrive, by the line feeds alone, into terminal messages.
#pragma once

#include "payex_connector/payex_message.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace palvik {

class TerminalFrameReader {
public:
    // The longest JSON text a frame may hold; a longer frame is dropped as unreadable.
    static constexpr qsizetype maxFrameBytes = 1024 * 1024;

    struct Result {
        // Bytes taken from the front of the input: up to the end of one frame, or all of it.
        qsizetype taken = 0;
        std::optional<PayexMessage> message;
        // A frame that is no terminal message: its text, for the report.
        std::optional<QString> unreadable;
    };

    // An empty buffer, between frames (a new connection).
    void reset();

    // Takes bytes until a frame ends or the input is used up. The bytes after a frame's end are
    // left for the next call, once its message has been handled.
    Result take(QByteArrayView input);

private:
    Result finish(qsizetype taken, bool frameEnded);

    QByteArray buffer_;
    bool betweenFrames_ = true;
    // The frame grew past maxFrameBytes: the rest of it is skipped up to its end.
    bool overlong_ = false;
};

} // namespace palvik
