// Input formatters while typing: the text and the caret that a field keeps after each change,
// both as pure functions and on a real line edit fed with key events.
#include "core/input/input_formatter_adapter.h"
#include "core/input_formatters.h"
#include "support/key_input.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace palvik;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The value after typing one character at the caret.
TextEditingValue typeAt(const InputFormatter &formatter, const TextEditingValue &old, QChar c) {
    const qsizetype caret = old.selection.extentOffset;
    QString text = old.text;
    text.insert(caret, c);
    return formatter(old, {text, TextSelection::collapsed(caret + 1)});
}

// Types the characters one by one at the end of an empty field.
TextEditingValue typeAll(const InputFormatter &formatter, const QString &typed,
                         TextEditingValue start = TextEditingValue::atEnd({})) {
    TextEditingValue value = start;
    for (const QChar c : typed)
        value = typeAt(formatter, value, c);
    return value;
}

// Pastes the text into an empty field.
TextEditingValue paste(const InputFormatter &formatter, const QString &text) {
    return formatter(TextEditingValue::atEnd({}), TextEditingValue::atEnd(text));
}

TextEditingValue at(const QString &text, qsizetype caret) { return {text, TextSelection::collapsed(caret)}; }

} // namespace

namespace palvik {
// Readable failures for formatter values.
void PrintTo(const TextEditingValue &v, std::ostream *os) {
    *os << '"' << v.text.toStdString() << "\" [" << v.selection.baseOffset << ", " << v.selection.extentOffset
        << ']';
}
} // namespace palvik

TEST(ValidNumberCheck, AcceptsDraftsOfNumbersOnly) {
    struct Case {
        QString text;
        bool allowDecimal, allowMultiply, allowPercentage;
        std::optional<QString> expected;
    };
    const std::vector<Case> cases = {
        {s("-"), true, false, false, s("-")},
        {s("-1 234"), true, false, false, s("-1 234")},
        {s("12,5"), true, false, false, s("12,5")},
        {s("12.50"), true, false, false, s("12,50")},
        {s(""), true, false, false, s("")},
        {s("1,234"), true, false, false, std::nullopt},
        {s("1,2,3"), true, false, false, std::nullopt},
        {s(","), true, false, false, std::nullopt},
        {s("-,"), true, false, false, std::nullopt},
        {s(",5"), true, false, false, s(",5")},
        {s("12,5"), false, false, false, std::nullopt},
        {s("1-2"), true, false, false, std::nullopt},
        {s("--1"), true, false, false, std::nullopt},
        {s("1a"), true, false, false, std::nullopt},
        {s("5%"), true, false, true, s("5%")},
        {s("-12,5%"), true, false, true, s("-12,5%")},
        {s("5%"), true, false, false, std::nullopt},
        {s("%"), true, false, true, std::nullopt},
        {s("5%%"), true, false, true, std::nullopt},
        {s("*"), true, true, false, s("*")},
        {s("*5"), true, true, false, s("*5")},
        {s("*5"), true, false, false, std::nullopt},
        {s("*5%"), true, true, true, s("*5%")},
        {s("**5"), true, true, false, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(validNumberCheck(c.text, c.allowDecimal, c.allowMultiply, c.allowPercentage), c.expected)
            << c.text.toStdString();
}

TEST(NumberInputFormatter, GroupsThousandsWhileTyping) {
    const InputFormatter number = NumberInputFormatter{};
    EXPECT_EQ(typeAll(number, s("1")), at(s("1"), 1));
    EXPECT_EQ(typeAll(number, s("1234")), at(s("1 234"), 5));
    EXPECT_EQ(typeAll(number, s("1234567")), at(s("1 234 567"), 9));
    EXPECT_EQ(typeAll(number, s("-1234")), at(s("-1 234"), 6));
    EXPECT_EQ(typeAll(number, s("0012")), at(s("12"), 2));
    EXPECT_EQ(typeAll(number, s("-0")), at(s("0"), 1));
    // Typed on: the decimals stay as typed after the grouped whole part.
    EXPECT_EQ(typeAll(number, s("1234,5")), at(s("1 234,5"), 7));
    EXPECT_EQ(typeAll(number, s("1234.56")), at(s("1 234,56"), 8));
    // A text with a decimal comma is not regrouped.
    EXPECT_EQ(paste(number, s("1234,5")), at(s("1234,5"), 6));
    // A third decimal and letters are refused: the old value stays, caret and all.
    EXPECT_EQ(typeAll(number, s("1,239")), at(s("1,23"), 4));
    EXPECT_EQ(typeAll(number, s("12x")), at(s("12"), 2));
}

TEST(NumberInputFormatter, RefusesMoreThanThirteenDigits) {
    const InputFormatter number = NumberInputFormatter{};
    EXPECT_EQ(typeAll(number, s("1000000000000")), at(s("1 000 000 000 000"), 17));
    EXPECT_EQ(typeAll(number, s("10000000000000")), at(s("1 000 000 000 000"), 17));
    EXPECT_EQ(paste(number, s("10000000000000")), at(s(""), 0));
    EXPECT_EQ(paste(number, s("-9999999999999")), at(s("-9 999 999 999 999"), 18));
}

TEST(NumberInputFormatter, KeepsTheCaretsDistanceFromTheEnd) {
    const InputFormatter number = NumberInputFormatter{};
    // "5" typed after the "1" of "1 234": the grouping moves, the caret stays after the 5.
    EXPECT_EQ(typeAt(number, at(s("1 234"), 1), u'5'), at(s("15 234"), 2));
    // "9" typed at the front of "234": "9234" is "9 234", with the caret after the 9.
    EXPECT_EQ(typeAt(number, at(s("234"), 0), u'9'), at(s("9 234"), 2));
    // Deleting the blank regroups the same digits; the caret keeps its place from the end.
    EXPECT_EQ(number(at(s("1 234"), 2), at(s("1234"), 1)), at(s("1 234"), 2));
    // Deleting the first digit of "1 234": "234", caret at the start.
    EXPECT_EQ(number(at(s("1 234"), 1), at(s(" 234"), 0)), at(s("234"), 0));
    // Never before the start: a distance longer than the result puts the caret at 0.
    EXPECT_EQ(number(at(s("1 000"), 0), at(s("0 000"), 0)), at(s("0"), 0));
}

TEST(NumberInputFormatter, FlagsForPercentageMultiplyAndDecimals) {
    const InputFormatter percentage = NumberInputFormatter{.allowPercentage = true, .percentageLimit = true};
    EXPECT_EQ(typeAll(percentage, s("100")), at(s("100"), 3));
    EXPECT_EQ(typeAll(percentage, s("101")), at(s("10"), 2));
    EXPECT_EQ(typeAll(percentage, s("15%")), at(s("15%"), 3));
    // "150" is refused, so the next "0" is refused the same way and the "%" ends up after "15".
    EXPECT_EQ(typeAll(percentage, s("1500%")), at(s("15%"), 3));

    const InputFormatter multiply = NumberInputFormatter{.allowMultiply = true};
    EXPECT_EQ(typeAll(multiply, s("*1234")), at(s("*1234"), 5));

    const InputFormatter whole = NumberInputFormatter{.allowDecimal = false};
    EXPECT_EQ(typeAll(whole, s("12,5")), at(s("125"), 3));
    // A fraction given by the owner can be deleted down to a whole number, but no separator is
    // typed into it.
    EXPECT_EQ(whole(at(s("1,5"), 3), at(s("1,"), 2)), at(s("1,"), 2));
    EXPECT_EQ(whole(at(s("1,"), 2), at(s("1"), 1)), at(s("1"), 1));
    EXPECT_EQ(typeAt(whole, at(s("1,5"), 3), u','), at(s("1,5"), 3));
    EXPECT_EQ(typeAt(whole, at(s("1,5"), 3), u'.'), at(s("1,5"), 3));
    const InputFormatter wholeNegative = NumberNegativeInputFormatter{.allowDecimal = false};
    EXPECT_EQ(wholeNegative(at(s("-1,5"), 4), at(s("-1,"), 3)), at(s("-1,"), 3));
    EXPECT_EQ(typeAll(wholeNegative, s("1,5")), at(s("-15"), 3));
}

TEST(NumberNegativeInputFormatter, EveryTypedNumberIsNegative) {
    const InputFormatter negative = NumberNegativeInputFormatter{};
    EXPECT_EQ(typeAll(negative, s("5")), at(s("-5"), 2));
    EXPECT_EQ(typeAll(negative, s("1234")), at(s("-1 234"), 6));
    EXPECT_EQ(typeAll(negative, s("-")), at(s(""), 0));
    EXPECT_EQ(typeAll(negative, s("-12")), at(s("-12"), 3));
    EXPECT_EQ(typeAll(negative, s("0")), at(s("0"), 1));
    EXPECT_EQ(typeAll(negative, s("12,5")), at(s("-12,5"), 5));
    // Deleting the digit of "-5" leaves "-", which empties the field.
    EXPECT_EQ(negative(at(s("-5"), 2), at(s("-"), 1)), at(s(""), 0));
    EXPECT_EQ(typeAll(negative, s("1x")), at(s("-1"), 2));
}

TEST(SimpleInputFormatters, IntegerCasePercentage) {
    const InputFormatter integer = IntegerInputFormatter{};
    EXPECT_EQ(typeAll(integer, s("12a3")), at(s("123"), 3));
    EXPECT_EQ(integer(at(s("12"), 2), at(s(""), 0)), at(s(""), 0));
    EXPECT_EQ(typeAll(integer, s("-1")), at(s("1"), 1));

    const InputFormatter upper = UppercaseInputFormatter{};
    EXPECT_EQ(upper(at(s("ab"), 1), {s("axb"), {1, 2}}), (TextEditingValue{s("AXB"), {1, 2}}));
    // "ß" becomes "SS": the caret that was at the end stays inside the longer text.
    EXPECT_EQ(upper(at(s("stra"), 4), at(s("straß"), 5)), at(s("STRASS"), 5));
    const InputFormatter lower = LowercaseInputFormatter{};
    EXPECT_EQ(lower(at(s(""), 0), at(s("ÆØÅ"), 2)), at(s("æøå"), 2));

    const InputFormatter percentage = PercentageInputFormatter{};
    EXPECT_EQ(typeAll(percentage, s("12.5")), at(s("12,5"), 4));
    EXPECT_EQ(typeAll(percentage, s("12,,")), at(s("12,"), 3));
    EXPECT_EQ(typeAll(percentage, s("12%")), at(s("12"), 2));
    // The caret goes to the end even when the edit was in the middle.
    EXPECT_EQ(typeAt(percentage, at(s("15"), 1), u'0'), at(s("105"), 3));
}

TEST(TimeTextInputFormatter, ColonHoursAndMinutesWhileTyping) {
    const InputFormatter time = TimeTextInputFormatter{};
    struct Case {
        const char *what;
        TextEditingValue old;
        QString typed; // typed at the end of old, one character at a time
        QString expected;
    };
    const Case cases[] = {
        {"one digit", at(s(""), 0), s("1"), s("1")},
        {"a possible hour gets its colon", at(s(""), 0), s("13"), s("13:")},
        {"a minute digit", at(s(""), 0), s("134"), s("13:4")},
        {"the whole time", at(s(""), 0), s("1345"), s("13:45")},
        {"95 is no hour", at(s(""), 0), s("95"), s("9")},
        {"an hour never starts with 24", at(s(""), 0), s("24"), s("2")},
        {"a sixth character", at(s("13:45"), 5), s("1"), s("13:45")},
        {"a colon after one digit reads as hour 0", at(s(""), 0), s("9:"), s("9::")},
        {"a letter at the end", at(s("1"), 1), s("a"), s("1")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(typeAll(time, c.typed, c.old), TextEditingValue::atEnd(c.expected)) << c.what;

    struct Edit {
        const char *what;
        QString old;
        QString edited;
        QString expected;
    };
    const Edit edits[] = {
        {"minutes 75 are refused", s("13:4"), s("13:75"), s("13:4")},
        {"deleting the colon takes the digit before it", s("13:"), s("13"), s("1")},
        {"24:00 in one edit", s("2"), s("24:00"), s("2")},
        {"letters then digits pass", s(""), s("ab12"), s("ab12")},
        {"letters, colon and digits pass", s(""), s("ab:12"), s("ab:12")},
        {"a text ending in a letter is refused", s("12"), s("12x"), s("12")},
        {"an empty text passes", s("1"), s(""), s("")},
    };
    for (const Edit &e : edits) {
        // The caret goes to the end whatever the edit was.
        EXPECT_EQ(time(TextEditingValue::atEnd(e.old), at(e.edited, 0)), TextEditingValue::atEnd(e.expected))
            << e.what;
    }
}

namespace {

struct EditWindow {
    QWidget window;
    QLineEdit *edit = new QLineEdit(&window);

    EditWindow() {
        (new QVBoxLayout(&window))->addWidget(edit);
        window.resize(300, 80);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
    QWindow *handle() { return window.windowHandle(); }
};

} // namespace

TEST(InputFormatterAdapter, FormatsALineEditWhileTyping) {
    EditWindow w;
    new InputFormatterAdapter(w.edit, NumberInputFormatter{});
    ASSERT_NE(InputFormatterAdapter::of(w.edit), nullptr);

    test::typeText(w.handle(), s("1234"));
    EXPECT_EQ(w.edit->text(), s("1 234"));
    EXPECT_EQ(w.edit->cursorPosition(), 5);

    // A letter is refused and the caret stays where it was.
    test::keyTap(w.handle(), Qt::Key_Left);
    test::keyTap(w.handle(), Qt::Key_Left);
    test::typeText(w.handle(), s("x"));
    EXPECT_EQ(w.edit->text(), s("1 234"));
    EXPECT_EQ(w.edit->cursorPosition(), 3);

    // A digit in the middle regroups, with the caret after it.
    test::typeText(w.handle(), s("9"));
    EXPECT_EQ(w.edit->text(), s("12 934"));
    EXPECT_EQ(w.edit->cursorPosition(), 4);

    // Typing over a selection: everything selected, then one digit.
    w.edit->selectAll();
    test::typeText(w.handle(), s("7"));
    EXPECT_EQ(w.edit->text(), s("7"));
    EXPECT_EQ(w.edit->cursorPosition(), 1);

    // Text set by the program is the old value of the next edit.
    w.edit->setText(s("1 000"));
    w.edit->setCursorPosition(0);
    test::typeText(w.handle(), s("5"));
    EXPECT_EQ(w.edit->text(), s("51 000"));
    EXPECT_EQ(w.edit->cursorPosition(), 1);

    test::keyTap(w.handle(), Qt::Key_End);
    test::keyTap(w.handle(), Qt::Key_Backspace);
    EXPECT_EQ(w.edit->text(), s("5 100"));
    EXPECT_EQ(w.edit->cursorPosition(), 5);
}

TEST(InputFormatterAdapter, NegativeFieldOnALineEdit) {
    EditWindow w;
    new InputFormatterAdapter(w.edit, NumberNegativeInputFormatter{});
    test::typeText(w.handle(), s("25"));
    EXPECT_EQ(w.edit->text(), s("-25"));
    EXPECT_EQ(w.edit->cursorPosition(), 3);
    test::keyTap(w.handle(), Qt::Key_Backspace);
    test::keyTap(w.handle(), Qt::Key_Backspace);
    EXPECT_EQ(w.edit->text(), s(""));
}
