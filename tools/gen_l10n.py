#!/usr/bin/env python3
"""Generates the message catalogue (AppLocalizations and one class per language) from the
data files src/l10n/app_<lang>.msg. Fails with every problem found, one per line, as
file:line: error: text, so that a broken catalogue never builds.

Usage: gen_l10n.py --input-dir <dir with app_*.msg> --output-dir <dir for generated files>
                  [--namespace palvik] [--basename app_localizations] [--include-prefix l10n/]
       gen_l10n.py --input-dir <dir> --check      (checks only, writes nothing)
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from declaration_text import CPP_KEYWORDS, write_if_changed  # noqa: E402

# In the order the catalogue lists its languages.
LANGUAGES = [
    ("da", "Da", "Danish"),
    ("de", "De", "German"),
    ("en", "En", "English"),
    ("fi", "Fi", "Finnish"),
    ("nb", "Nb", "Norwegian Bokmål"),
    ("nn", "Nn", "Norwegian Nynorsk"),
    ("sv", "Sv", "Swedish"),
]
TEMPLATE = "en"

TYPES = {
    "String": "const QString &",
    "int": "qint64 ",
    "List<String>": "const QStringList &",
}


# Names the catalogue class already uses for itself (and Qt macros that would break a member).
RESERVED_MEMBERS = {
    "localeName", "current", "maybeCurrent", "delegate", "supportedLocales", "install",
    "emit", "signals", "slots", "foreach", "forever", "Q_EMIT",
}

# The keys whose texts leave out a declared parameter, and the languages that do: the caller
# passes a value the texts state in words of their own. Any other dropped parameter is a fault.
MAY_DROP_PARAMETERS = {
    "autoLogoutWarningText": {"secondsLeft": "all"},
    "percentageMustBeAtMost": {"maximum": "all"},
    "serviceOrderPaperPhotosOverLimit": {"photoLimit": "all"},
    "availableToReserve": {"quantity": {"fi"}},
}

KEY_RE = re.compile(r"^[a-z][A-Za-z0-9]*$")
PARAM_NAME_RE = re.compile(r"^[a-z][A-Za-z0-9]*$")


class Errors:
    def __init__(self):
        self.items = []

    def add(self, path, line, text):
        self.items.append(f"{path}:{line}: error: {text}")


# Text segments: ("lit", str) | ("param", name) | ("plural", name, {selector: [segments]})


class TextError(Exception):
    pass


def parse_text(text):
    """Parses a message text into segments; raises TextError on malformed text."""
    segments, pos = _parse_segments(text, 0, nested=False)
    if pos != len(text):
        raise TextError(f"unexpected '}}' at column {pos + 1}; write \\}} for a literal brace")
    return segments


def _append_literal(segments, s):
    if segments and segments[-1][0] == "lit":
        segments[-1] = ("lit", segments[-1][1] + s)
    else:
        segments.append(("lit", s))


def _parse_escape(text, pos):
    """pos is at the backslash; returns (literal, new position)."""
    if pos + 1 >= len(text):
        raise TextError("a backslash at the end of the text; write \\\\ for a backslash")
    c = text[pos + 1]
    if c == "n":
        return "\n", pos + 2
    if c in "\\{}":
        return c, pos + 2
    if c == "u":
        m = re.match(r"\\u\{([0-9A-Fa-f]{1,6})\}", text[pos:])
        if not m:
            raise TextError("\\u must be written \\u{XXXX} with hexadecimal digits")
        cp = int(m.group(1), 16)
        if cp > 0x10FFFF or 0xD800 <= cp <= 0xDFFF:
            raise TextError(f"\\u{{{m.group(1)}}} is not a code point")
        return chr(cp), pos + len(m.group(0))
    raise TextError(f"unknown escape \\{c}; the escapes are \\n, \\\\, \\{{, \\}} and \\u{{XXXX}}")


def _parse_segments(text, pos, nested):
    """Reads segments up to the end, or (nested) up to the "}" that closes a plural form."""
    segments = []
    while pos < len(text):
        c = text[pos]
        if c == "\\":
            lit, pos = _parse_escape(text, pos)
            _append_literal(segments, lit)
        elif c == "{":
            seg, pos = _parse_placeholder(text, pos)
            segments.append(seg)
        elif c == "}":
            if nested:
                return segments, pos
            return segments, pos
        else:
            start = pos
            while pos < len(text) and text[pos] not in "\\{}":
                pos += 1
            if nested and "#" in text[start:pos]:
                # Other message formats put the count there; ours would print the '#' itself.
                raise TextError(f"a '#' in a plural form at column {text.index('#', start) + 1} "
                                "prints as '#'; write the parameter for the count, or \\u{23} "
                                "for a literal '#'")
            _append_literal(segments, text[start:pos])
    if nested:
        raise TextError("a plural form is not closed with '}'")
    return segments, pos


def _parse_placeholder(text, pos):
    """pos is at "{"; returns (segment, position after the closing "}")."""
    m = re.match(r"\{\s*([A-Za-z_][A-Za-z0-9_]*)\s*(\}|,)", text[pos:])
    if not m:
        raise TextError(f"'{{' at column {pos + 1} does not open a parameter; "
                        "write \\{ for a literal brace")
    name = m.group(1)
    pos += len(m.group(0))
    if m.group(2) == "}":
        return ("param", name), pos
    m = re.match(r"\s*plural\s*,", text[pos:])
    if not m:
        raise TextError(f"'{{{name},' must be followed by 'plural,'")
    pos += len(m.group(0))
    forms = {}
    while True:
        while pos < len(text) and text[pos] == " ":
            pos += 1
        if pos >= len(text):
            raise TextError(f"the plural of {name} is not closed with '}}'")
        if text[pos] == "}":
            pos += 1
            break
        m = re.match(r"(=0|=1|other)\{", text[pos:])
        if not m:
            raise TextError(f"a plural form must be =0{{...}}, =1{{...}} or other{{...}} "
                            f"(column {pos + 1})")
        selector = m.group(1)
        if selector in forms:
            raise TextError(f"the plural of {name} has the form {selector} twice")
        pos += len(m.group(0))
        form, pos = _parse_segments(text, pos, nested=True)
        pos += 1  # the closing brace of the form
        forms[selector] = form
    if "other" not in forms:
        raise TextError(f"the plural of {name} lacks its other form")
    return ("plural", name, forms), pos


def used_params(segments):
    for seg in segments:
        if seg[0] == "param":
            yield seg[1]
        elif seg[0] == "plural":
            yield seg[1]
            for form in seg[2].values():
                yield from used_params(form)


def plural_params(segments):
    for seg in segments:
        if seg[0] == "plural":
            yield seg[1]
            for form in seg[2].values():
                yield from plural_params(form)


class Entry:
    def __init__(self, key, params, segments, line):
        self.key = key
        self.params = params  # list of (name, type) or None when not declared
        self.segments = segments
        self.line = line


def parse_params(declaration):
    params = []
    if declaration.strip() == "":
        raise TextError("an empty parameter list; leave out the brackets")
    for part in declaration.split(","):
        m = re.match(r"^\s*([A-Za-z_][A-Za-z0-9_]*)\s*:\s*(String|int|List\s*<\s*String\s*>)\s*$", part)
        if not m:
            raise TextError(f"a parameter must be written 'name: String', 'name: int' or "
                            f"'name: List<String>', not '{part.strip()}'")
        name, typ = m.group(1), re.sub(r"\s+", "", m.group(2))
        if not PARAM_NAME_RE.match(name):
            raise TextError(f"parameter name '{name}' is not lower camel case")
        if any(n == name for n, _ in params):
            raise TextError(f"parameter '{name}' is declared twice")
        params.append((name, typ))
    return params


def read_file(path, lang, errors):
    entries = {}
    order = []
    try:
        with open(path, encoding="utf-8", newline="") as f:
            lines = f.read().split("\n")
    except FileNotFoundError:
        errors.add(path, 0, "the data file is missing")
        return entries, order
    except UnicodeDecodeError as e:
        errors.add(path, 0, f"not UTF-8: {e}")
        return entries, order
    for number, raw in enumerate(lines, start=1):
        line = raw[:-1] if raw.endswith("\r") else raw
        if number == 1 and line.startswith("\ufeff"):
            line = line[1:]
        stripped = line.strip()
        if stripped == "" or stripped.startswith("#"):
            continue
        if " = " in line:
            head, text = line.split(" = ", 1)
        elif line.endswith(" ="):
            head, text = line[:-2], ""
        else:
            errors.add(path, number, "an entry must be 'key = text'")
            continue
        head = head.strip()
        m = re.match(r"^([A-Za-z_][A-Za-z0-9_]*)\s*(?:\((.*)\))?$", head)
        if not m:
            errors.add(path, number, f"'{head}' is not a key, nor a key with a parameter list")
            continue
        key, declaration = m.group(1), m.group(2)
        if not KEY_RE.match(key):
            errors.add(path, number, f"key '{key}' is not lower camel case")
            continue
        if key in CPP_KEYWORDS:
            errors.add(path, number, f"key '{key}' is a C++ keyword; double its last letter "
                                     f"('{key + key[-1]}')")
            continue
        if key in RESERVED_MEMBERS:
            errors.add(path, number, f"key '{key}' clashes with a member of the catalogue; "
                                     f"double its last letter ('{key + key[-1]}')")
            continue
        params = None
        if declaration is not None:
            if lang != TEMPLATE:
                errors.add(path, number, f"key '{key}' declares parameters; only app_{TEMPLATE}.msg "
                                         "declares them")
                continue
            try:
                params = parse_params(declaration)
            except TextError as e:
                errors.add(path, number, f"key '{key}': {e}")
                continue
        if text == "":
            errors.add(path, number, f"key '{key}' has an empty text")
            continue
        try:
            segments = parse_text(text)
        except TextError as e:
            errors.add(path, number, f"key '{key}': {e}")
            continue
        if key in entries:
            errors.add(path, number, f"key '{key}' appears twice in the file "
                                     f"(first on line {entries[key].line})")
            continue
        entries[key] = Entry(key, params, segments, number)
        order.append(key)
    return entries, order


def check(input_dir, errors):
    files = {}
    for lang, _, _ in LANGUAGES:
        path = os.path.join(input_dir, f"app_{lang}.msg")
        files[lang] = (path,) + read_file(path, lang, errors)
    en_path, en_entries, en_order = files[TEMPLATE]
    for lang, _, _ in LANGUAGES:
        path, entries, order = files[lang]
        for key in order:
            entry = entries[key]
            if key not in en_entries:
                errors.add(path, entry.line, f"key '{key}' is not in app_{TEMPLATE}.msg")
                continue
            declared = dict(en_entries[key].params or [])
            for name in used_params(entry.segments):
                if name not in declared:
                    errors.add(path, entry.line, f"key '{key}' uses parameter '{name}' that it "
                                                 "does not declare")
            used = set(used_params(entry.segments))
            for name in declared:
                allowed = MAY_DROP_PARAMETERS.get(key, {}).get(name)
                if name not in used and allowed != "all" and lang not in (allowed or ()):
                    errors.add(path, entry.line, f"key '{key}' leaves out parameter '{name}'; "
                                                 "only the keys of MAY_DROP_PARAMETERS may")
            for name in plural_params(entry.segments):
                if declared.get(name, "int") != "int":
                    errors.add(path, entry.line, f"key '{key}': plural over '{name}', which is "
                                                 "not an int")
        if lang != TEMPLATE:
            for key in en_order:
                if key not in entries:
                    errors.add(path, 0, f"key '{key}' has no text (app_{TEMPLATE}.msg line "
                                        f"{en_entries[key].line})")
    return files


# ---- C++ output ----

def cpp_string(s):
    out = []
    for ch in s:
        cp = ord(ch)
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ch == "?":
            out.append("\\?")  # no trigraphs, whatever the compiler's mode
        elif cp < 0x20 or cp == 0x7F:
            out.append("\\%03o" % cp)
        elif cp < 0x80:
            out.append(ch)
        elif cp <= 0xFFFF:
            out.append("\\u%04X" % cp)
        else:
            out.append("\\U%08X" % cp)
    return '"' + "".join(out) + '"'


def param_ident(name):
    return name + "_" if name in CPP_KEYWORDS else name


def expr_of(segments, types):
    parts = []
    for seg in segments:
        if seg[0] == "lit":
            parts.append(f"QStringLiteral({cpp_string(seg[1])})")
        elif seg[0] == "param":
            ident = param_ident(seg[1])
            typ = types[seg[1]]
            if typ == "String":
                parts.append(f"QString({ident})")
            elif typ == "int":
                parts.append(f"QString::number({ident})")
            else:
                parts.append(f"l10n_detail::listText({ident})")
        else:
            ident = param_ident(seg[1])
            forms = seg[2]
            e = f"({expr_of(forms['other'], types)})"
            if "=1" in forms:
                e = f"({ident} == 1 ? ({expr_of(forms['=1'], types)}) : {e})"
            if "=0" in forms:
                e = f"({ident} == 0 ? ({expr_of(forms['=0'], types)}) : {e})"
            parts.append(e)
    if not parts:
        return "QString()"
    if len(parts) == 1:
        return parts[0]
    return " + ".join(parts)


def signature(entry, with_names=True):
    params = entry.params or []
    if not params:
        return f"{entry.key}() const"
    args = ", ".join(f"{TYPES[t]}{param_ident(n) if with_names else ''}".rstrip() for n, t in params)
    return f"{entry.key}({args}) const"


HEADER_PREFIX = """\
// The message catalogue: one member per message, implemented by one class per language.
// Generated by tools/gen_l10n.py from the app_*.msg data files; do not edit.
#pragma once

#include "l10n/locale.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

namespace @NS@ {

class AppLocalizations;

// The catalogue's delegate: the object through which the shell asks for the catalogue of a locale.
class AppLocalizationsDelegate {
public:
    virtual ~AppLocalizationsDelegate() = default;
    // True for the seven languages of the catalogue; script and country are ignored.
    virtual bool isSupported(const Locale &locale) const;
    // A new catalogue for the locale, at once (nothing is read from storage or network).
    virtual std::unique_ptr<AppLocalizations> load(const Locale &locale) const;
    // A loaded catalogue is never loaded again because the delegate was replaced.
    virtual bool shouldReload(const AppLocalizationsDelegate &previous) const { return false; }
};

class AppLocalizations {
public:
    explicit AppLocalizations(const QString &locale) : localeName_(locale) {}
    virtual ~AppLocalizations() = default;
    AppLocalizations(const AppLocalizations &) = delete;
    AppLocalizations &operator=(const AppLocalizations &) = delete;

    // The two-letter code of the catalogue's language, the locale of its plural rules.
    const QString &localeName() const { return localeName_; }

    static const AppLocalizationsDelegate &delegate();
    // da, de, en, fi, nb, nn, sv: language codes only.
    static const QList<Locale> &supportedLocales();

    // The catalogue of the running application. Reading it before start-up has installed one
    // (or after the installer is gone) throws FatalError: there is no default language.
    static const AppLocalizations &current();
    // The same, or nullptr when none is installed.
    static const AppLocalizations *maybeCurrent();

"""

HEADER_SUFFIX = """
private:
    QString localeName_;
};

// Picks the class by the locale's language code alone; throws FatalError for any other language.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const Locale &locale);

} // namespace @NS@
"""




def generate(files, output_dir, namespace="palvik", basename="app_localizations", prefix="l10n/"):
    os.makedirs(output_dir, exist_ok=True)
    _, en_entries, en_order = files[TEMPLATE]
    decls = []
    for key in en_order:
        decls.append(f"    virtual QString {signature(en_entries[key])} = 0;\n")
    write_if_changed(os.path.join(output_dir, f"{basename}.h"),
                     (HEADER_PREFIX + "".join(decls) + HEADER_SUFFIX).replace("@NS@", namespace))

    for lang, suffix, language in LANGUAGES:
        _, entries, _ = files[lang]
        cls = f"AppLocalizations{suffix}"
        header = (
            f"// The catalogue's {language} texts. Generated by tools/gen_l10n.py from "
            f"app_{lang}.msg; do not edit.\n"
            "#pragma once\n\n"
            f'#include "{prefix}{basename}.h"\n\n'
            f"namespace {namespace} {{\n\n"
            f"class {cls} final : public AppLocalizations {{\n"
            "public:\n"
            f"    explicit {cls}(const QString &locale = QStringLiteral(\"{lang}\"))"
            " : AppLocalizations(locale) {}\n\n"
        )
        header += "".join(f"    QString {signature(en_entries[k])} override;\n" for k in en_order)
        header += f"}};\n\n}} // namespace {namespace}\n"
        write_if_changed(os.path.join(output_dir, f"{basename}_{lang}.h"), header)

        body = [
            f"// The catalogue's {language} texts. Generated by tools/gen_l10n.py from "
            f"app_{lang}.msg; do not edit.\n",
            f'#include "{prefix}{basename}_{lang}.h"\n',
            '#include "l10n/message_format.h"\n\n',
            f"namespace {namespace} {{\n\n",
        ]
        for key in en_order:
            en = en_entries[key]
            types = dict(en.params or [])
            unused = [n for n, _ in (en.params or []) if n not in set(used_params(entries[key].segments))]
            body.append(f"QString {cls}::{signature(en)} {{\n")
            for n in unused:
                body.append(f"    Q_UNUSED({param_ident(n)});\n")
            body.append(f"    return {expr_of(entries[key].segments, types)};\n}}\n\n")
        body.append(f"}} // namespace {namespace}\n")
        write_if_changed(os.path.join(output_dir, f"{basename}_{lang}.cpp"), "".join(body))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--input-dir", required=True)
    parser.add_argument("--output-dir")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--namespace", default="palvik")
    parser.add_argument("--basename", default="app_localizations")
    parser.add_argument("--include-prefix", default="l10n/")
    args = parser.parse_args()
    errors = Errors()
    files = check(args.input_dir, errors)
    if errors.items:
        for item in errors.items:
            print(item, file=sys.stderr)
        print(f"gen_l10n: {len(errors.items)} error(s) in the message catalogue", file=sys.stderr)
        return 1
    if not args.check:
        if not args.output_dir:
            parser.error("--output-dir is required unless --check is given")
        generate(files, args.output_dir, args.namespace, args.basename, args.include_prefix)
    return 0


if __name__ == "__main__":
    sys.exit(main())
