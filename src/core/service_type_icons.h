// The icons of service types by icon key, and the code points of the icon font that other
// parts of the client draw with.
#pragma once

#include <QString>
#include <optional>

namespace palvik {

// Code point in the outlined symbol set; the default for an unknown or missing key is 58882.
char32_t serviceTypeIconForKey(const std::optional<QString> &key);

inline constexpr char32_t defaultServiceTypeIcon = 58882;

// The icon font ships fewer glyphs than the symbol set; this gives the code point to draw for
// a symbol, substituting a close glyph where the font has none.
char32_t iconFontGlyph(char32_t symbol);
// The one-character text that draws the symbol in the icon font.
QString iconText(char32_t symbol);

// Icons the shared elements use.
namespace Icons {
inline constexpr char32_t errorOutline = 0xE001;
inline constexpr char32_t infoOutline = 0xE88F;
inline constexpr char32_t checkCircleOutline = 0xE92D;
inline constexpr char32_t close = 0xE5CD;
inline constexpr char32_t contentCopy = 0xE14D;
inline constexpr char32_t check = 0xE5CA;
inline constexpr char32_t backspace = 0xE14A;
inline constexpr char32_t arrowForward = 0xE5C8;
inline constexpr char32_t checkCircle = 0xE86C;
inline constexpr char32_t error = 0xE000;
inline constexpr char32_t image = 0xE3F4;
inline constexpr char32_t imageNotSupported = 0xF116;
inline constexpr char32_t info = 0xE88E;
inline constexpr char32_t list = 0xE896;
inline constexpr char32_t undo = 0xE166;
inline constexpr char32_t warning = 0xE002;
inline constexpr char32_t moreVertical = 0xE5D4;
inline constexpr char32_t deleteOutline = 0xE92E;
inline constexpr char32_t editOutline = 0xE3C9;
inline constexpr char32_t print = 0xE8AD;
inline constexpr char32_t barcodeScanner = 0xF206;
inline constexpr char32_t search = 0xE8B6;
inline constexpr char32_t calendarToday = 0xE935;
inline constexpr char32_t chevronLeft = 0xE5CB;
inline constexpr char32_t chevronRight = 0xE5CC;
} // namespace Icons

} // namespace palvik
