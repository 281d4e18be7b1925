// The terminal message's reading, writing and frame, the reader of the terminal's frames, and
// the kept messages.
#include "payex_connector/message_repository.h"
#include "payex_connector/payex_message.h"
#include "payex_connector/terminal_frame_reader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik;

namespace {

api::Json parsed(const char *text) { return api::Json::parse(text); }

PayexMessage message(const QString &type, const char *data = nullptr) {
    PayexMessage m{type, 1, {}, {}, {}};
    if (data) m.data = api::JsonObject(parsed(data));
    return m;
}

TEST(PayexMessage, ThePongFrameIsTheEightyEightBytesOfItsLengthALineFeedAndTheJson) {
    const QByteArray json = R"({"message_type":"pong","version":1,"data":null,"receipt":null,"receipt_strings":null})";
    EXPECT_EQ(PayexMessage::pong().toTerminalPayload(), QByteArray("85\n") + json);
    EXPECT_EQ(PayexMessage::pong().toTerminalPayload()->size(), 88);
}

TEST(PayexMessage, TheFrameIsLatinOneWithOneByteACharacterAndNoneOutsideIt) {
    PayexMessage m = message(QStringLiteral("st\u00e6tus\"\n"), R"({"b":2,"a":"\u00f8"})");
    m.version = 7;
    m.receiptStrings = api::JsonObject(parsed("{}"));
    // Keys in their order (the data's own too), escapes as JSON wants them, "æ" and "ø" one byte each.
    const QByteArray json = "{\"message_type\":\"st\xe6tus\\\"\\n\",\"version\":7,\"data\":{\"b\":2,\"a\":\"\xf8\"},"
                            "\"receipt\":null,\"receipt_strings\":{}}";
    EXPECT_EQ(m.toTerminalPayload(), QByteArray::number(json.size()) + '\n' + json);

    EXPECT_EQ(message(QStringLiteral("\u20ac")).toTerminalPayload(), std::nullopt);
    EXPECT_EQ(message(QStringLiteral("x"), R"({"text":"\u20ac"})").toTerminalPayload(), std::nullopt);
}

TEST(PayexMessage, ReadsTypeVersionAndObjectsAndIgnoresOtherKeys) {
    const PayexMessage m = PayexMessage::fromJson(parsed(
        R"({"extra":[1],"version":-3,"receipt":null,"message_type":"status","data":{"amount":100}})"));
    EXPECT_EQ(m.messageType, "status");
    EXPECT_EQ(m.version, -3);
    ASSERT_TRUE(m.data);
    EXPECT_EQ(m.data->json(), parsed(R"({"amount":100})"));
    EXPECT_FALSE(m.receipt);
    EXPECT_FALSE(m.receiptStrings);
    // Written back: all five keys, in order, nothing else.
    EXPECT_EQ(m.toJson().dump(),
              R"({"message_type":"status","version":-3,"data":{"amount":100},"receipt":null,"receipt_strings":null})");
}

TEST(PayexMessage, RefusesAWrongTypeOrAMissingRequiredKey) {
    for (const char *text : {
             R"({"version":1})",
             R"({"message_type":null,"version":1})",
             R"({"message_type":5,"version":1})",
             R"({"message_type":"x"})",
             R"({"message_type":"x","version":"1"})",
             R"({"message_type":"x","version":1.0})",
             R"({"message_type":"x","version":18446744073709551615})",
             R"({"message_type":"x","version":1,"data":[]})",
             R"({"message_type":"x","version":1,"data":"text"})",
             R"({"message_type":"x","version":1,"receipt":3})",
             R"({"message_type":"x","version":1,"receipt_strings":true})",
             R"(["message_type","x"])",
             "42",
         })
        EXPECT_THROW(PayexMessage::fromJson(parsed(text)), FormatException) << text;
}

// What the terminal's reader made of a sequence of reads, each taken whole as the link does.
struct ReadOutcome {
    QStringList types;
    QStringList unreadable;
};

ReadOutcome readAll(TerminalFrameReader &reader, const QList<QByteArray> &reads) {
    ReadOutcome out;
    for (const QByteArray &read : reads) {
        qsizetype offset = 0;
        do {
            const auto result = reader.take(QByteArrayView(read).sliced(offset));
            EXPECT_GT(result.taken, 0);
            offset += result.taken;
            if (result.message) out.types << result.message->messageType;
            if (result.unreadable) out.unreadable << *result.unreadable;
        } while (offset < read.size());
    }
    return out;
}

ReadOutcome readAll(const QList<QByteArray> &reads) {
    TerminalFrameReader reader;
    return readAll(reader, reads);
}

const QByteArray a = R"({"message_type":"a","version":1})";
const QByteArray b = R"({"message_type":"b","version":1})";
const QByteArray c = R"({"message_type":"c","version":1})";
QByteArray framed(const QByteArray &json) { return QByteArray::number(json.size()) + '\n' + json + '\n'; }

TEST(TerminalFrameReader, AssemblesFramesByTheirLineFeedsWhateverTheSplit) {
    struct Case {
        const char *name;
        QList<QByteArray> reads;
        QStringList types;
    };
    const QByteArray both = framed(a) + framed(b);
    const Case cases[] = {
        {"one read", {framed(a)}, {"a"}},
        {"two frames in one read, in order", {both}, {"a", "b"}},
        {"the digits alone, then the rest", {"32", '\n' + a + '\n'}, {"a"}},
        {"the digits split", {"3", "2\n" + a + '\n'}, {"a"}},
        {"digits and line feed, then the JSON", {"32\n", a + '\n'}, {"a"}},
        {"split inside the JSON", {both.left(20), both.mid(20, 30), both.mid(50)}, {"a", "b"}},
        {"byte by byte", {}, {"a", "b"}},
        // The number is not read: a wrong one changes nothing.
        {"a wrong length", {"7\n" + a + '\n'}, {"a"}},
    };
    for (const Case &c : cases) {
        QList<QByteArray> reads = c.reads;
        if (reads.isEmpty())
            for (const char byte : both) reads << QByteArray(1, byte);
        const ReadOutcome out = readAll(reads);
        EXPECT_EQ(out.types, c.types) << c.name;
        EXPECT_TRUE(out.unreadable.isEmpty()) << c.name;
    }
}

TEST(TerminalFrameReader, DropsABareNumberSilentlyAndReportsOtherTextThatIsNoMessage) {
    const ReadOutcome out = readAll({framed("42") + framed(a), framed("[1]") + framed(R"({"version":1})") +
                                                                    framed("{nope") + framed(b)});
    EXPECT_EQ(out.types, QStringList({"a", "b"}));
    EXPECT_EQ(out.unreadable, QStringList({"\n[1]", "\n{\"version\":1}", "\n{nope"}));
}

TEST(TerminalFrameReader, AFrameWithoutItsFinalLineFeedJoinsTheNextAndFailsAndReadingRecovers) {
    const ReadOutcome out = readAll({"32\n" + a, framed(b), framed(c), framed(a)});
    EXPECT_EQ(out.unreadable, QStringList({"\n" + QString::fromLatin1(a) + "32"}));
    // The frame it joined is lost with it; the next ones are read again.
    EXPECT_EQ(out.types, QStringList({"c", "a"}));
}

TEST(TerminalFrameReader, AFrameOfMoreThanAMebibyteIsDroppedAsUnreadableAndTheNextIsRead) {
    // A message of exactly the given JSON size.
    auto ofSize = [](qsizetype size) {
        QByteArray json = R"({"message_type":"big","version":1,"data":{"k":""}})";
        json.insert(json.size() - 3, QByteArray(size - json.size(), 'x'));
        return json;
    };
    const qsizetype limit = TerminalFrameReader::maxFrameBytes;
    ASSERT_EQ(ofSize(limit).size(), limit);
    const QByteArray fits = framed(ofSize(limit));
    const QByteArray tooLong = framed(ofSize(limit + 1));
    const ReadOutcome out = readAll({fits, tooLong.left(limit / 2), tooLong.mid(limit / 2), framed(a)});
    EXPECT_EQ(out.types, QStringList({"big", "a"}));
    EXPECT_EQ(out.unreadable, QStringList({"A frame of more than 1048576 bytes"}));
}

TEST(TerminalFrameReader, ResetDropsAHalfFrame) {
    TerminalFrameReader reader;
    readAll(reader, {"32\n" + a.left(10)});
    reader.reset();
    const ReadOutcome out = readAll(reader, {framed(b)});
    EXPECT_EQ(out.types, QStringList({"b"}));
    EXPECT_TRUE(out.unreadable.isEmpty());
}

TEST(MessageRepository, KeepsTheLatestHundredInArrivalOrder) {
    MessageRepository repository;
    for (int i = 0; i < 103; ++i) repository.add(message(QString::number(i)));
    ASSERT_EQ(repository.messages().size(), 100);
    EXPECT_EQ(repository.messages().first().messageType, "3");
    EXPECT_EQ(repository.messages().last().messageType, "102");
}

} // namespace
