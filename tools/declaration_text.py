"""Text helpers shared by the declaration generators (schemas, client enumerations, endpoints),
so that they name C++ things alike and read comments alike."""

import os
import re

# Words a generated C++ name must not be (Qt's macro words included).
CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq
nullptr operator or or_eq private protected public register reinterpret_cast requires return
short signed sizeof static static_assert static_cast struct switch template this thread_local
throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t while
xor xor_eq emit signals slots foreach forever final override import module
""".split())


class DeclError(Exception):
    """A declaration the generator refuses; the message names the file and line."""


def snake(name):
    """CamelCase to snake_case, the way header files are named after their class."""
    s = re.sub(r"([A-Z]+)([A-Z][a-z])", r"\1_\2", name)
    s = re.sub(r"([a-z0-9])([A-Z])", r"\1_\2", s)
    return s.lower()


def split_comment(text):
    """Splits a line into its content and a trailing " # comment" outside JSON strings."""
    in_str = False
    i = 0
    while i < len(text):
        c = text[i]
        if in_str and c == "\\":
            i += 2
            continue
        if c == '"':
            in_str = not in_str
        elif c == "#" and not in_str and (i == 0 or text[i - 1].isspace()):
            return text[:i].rstrip(), text[i + 1:].strip()
        i += 1
    return text.rstrip(), ""


def write_if_changed(path, text):
    """Writes text to path unless the file already holds it, so unchanged outputs rebuild nothing.
    The new text goes to a temporary file first, so a stopped build leaves no half file."""
    try:
        with open(path, encoding="utf-8", newline="") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    os.replace(tmp, path)


def cpp_str(text):
    """A C++ string literal holding the UTF-8 bytes of text (octal escapes outside ASCII)."""
    out = '"'
    for b in text.encode("utf-8"):
        c = chr(b)
        if c in '"\\':
            out += "\\" + c
        elif 32 <= b < 127:
            out += c
        else:
            out += f"\\{b:03o}"
    return out + '"'
