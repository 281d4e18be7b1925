#!/usr/bin/env python3
"""Generates the client enumerations from their declaration files (*.enums).

Usage: client_enum_generator.py --out DIR [--schema FILE.schema]... [--messages FILE.msg] FILE.enums ...

--messages names the message file whose keys the labels may use (the catalogue's template
language); without it label keys are not checked.

Per declaration file <area>.enums it writes <area>_enums.h and <area>_enums.cpp, and for all of
them client_enum_twins.h (the pairs of client enumeration and backend twin, for the tests). The
backend enumerations are read from the schema declarations, so a twin is paired as soon as its
enumeration is declared there; until then the client enumeration has no conversion.

Declaration format:

    # comment
    enum Name [twin|twin=ApiName] [labels] [fallback=member] [icons=function] [colors=function,...]  # doc
      member ["VALUE"] [:label] [api=apiMember,...] [function=AARRGGBB[/AARRGGBB]] [icon=HEX]
      list  functionName  member ...      # 'known' alone: every member but unknown, in order
      pred  functionName  member ...      # true for the members named

Labels (only with the flag 'labels'; a member without one gets the empty text):
    :key          the catalogue message key
    :key(10)      a message with one int argument
    :@            the member's own name
    :"Text"       a fixed text, the same in every language
    :!function    a hand-written QString function() declared in client_enum.h

A twin is the backend enumeration of the same name, or the one 'twin=' names (the backend names
a few after their schema and key). Twins pair member by member by name: a leading "$" is ignored, the backend's "$null" is the
client's "none", and 'api=' names the backend members of a client member whose name differs.
'api=-' marks a client member that has a value string but no backend member on purpose.
A backend member without a client namesake (and the backend's unknown member) reads as the
client's 'unknown', or as the 'fallback' member where the enumeration has no unknown. The
client's 'unknown', and a client member without a backend namesake, are written as the
backend's unknown member, which goes out as JSON null.

The build fails, naming the file and line, on: two members of one name or one value string; a
label key the message file lacks (or one used with an argument it does not take, or without
one it needs); and, in a twin, an 'api=' name the backend lacks, a backend member claimed by
two client members, or a member with a value string but no backend namesake, or whose value
string is not its namesake's JSON value (a misspelt member would otherwise go out as null).

Colours: 'colors=backgroundColor' makes `backgroundColor(value, theme)`; a member gives its
colour as ARGB, with an optional second one for the quelanClassic theme after a "/". When
every member has one the function gives a QColor, otherwise std::optional<QColor>.
"""

import argparse
import json
import os
import re
import sys

from declaration_text import CPP_KEYWORDS, DeclError, snake, split_comment, cpp_str, write_if_changed


NAME = r"\$?[A-Za-z_][A-Za-z0-9_]*"


def cpp_identifier(word):
    # The same spelling as the backend enumerations: "$new" is new_, a keyword gets a "_".
    base = word[1:] if word.startswith("$") else word
    ident = base
    if ident[0].isdigit():
        ident = "value_" + ident
    if word.startswith("$") or ident in CPP_KEYWORDS:
        ident += "_"
    return ident


def normalized(name):
    base = name[1:] if name.startswith("$") else name
    return "none" if name == "$null" else base




def tokens(body, where):
    # Words, with double-quoted strings kept whole (quotes included).
    out = []
    for m in re.finditer(r'\s*((?:[^\s"]|"(?:[^"\\]|\\.)*")+)', body):
        out.append(m.group(1))
    if "".join(out).replace(" ", "") != body.replace(" ", "").replace("\t", ""):
        raise DeclError(f"{where}: cannot read {body!r}")
    return out


def unquote(text):
    return bytes(text[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


class Member:
    def __init__(self, name, where):
        self.name, self.where = name, where
        self.cpp = cpp_identifier(name)
        self.value = None
        self.label = None  # ("key", k) ("keyArg", k, n) ("name",) ("text", t) ("hand", f)
        self.api = []
        self.colors = {}
        self.icon = None
        self.comment = ""


class Enum:
    def __init__(self, name, flags, where, comment, source):
        self.name, self.where, self.comment, self.source = name, where, comment, source
        self.twin = self.labels = False
        self.api_name = name
        self.fallback = None
        self.icons = None
        self.color_fns = []
        self.members = []
        self.lists = []  # (function, [member names])
        self.preds = []
        for flag in flags:
            if flag == "twin":
                self.twin = True
            elif flag.startswith("twin="):
                self.twin = True
                self.api_name = flag.split("=", 1)[1]
            elif flag == "labels":
                self.labels = True
            elif flag.startswith("fallback="):
                self.fallback = flag.split("=", 1)[1]
            elif flag.startswith("icons="):
                self.icons = flag.split("=", 1)[1]
            elif flag.startswith("colors="):
                self.color_fns = flag.split("=", 1)[1].split(",")
            else:
                raise DeclError(f"{where}: unknown flag {flag!r}")

    def member(self, name):
        return next((m for m in self.members if m.name == name), None)

    @property
    def has_unknown(self):
        return self.member("unknown") is not None


def parse_enums(path):
    enums = []
    current = None
    source = os.path.basename(path)
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            where = f"{source}:{number}"
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            body, comment = split_comment(line)
            words = tokens(body.strip(), where)
            if not line[0].isspace():
                if words[0] != "enum" or len(words) < 2:
                    raise DeclError(f"{where}: expected 'enum Name [flags]'")
                current = Enum(words[1], words[2:], where, comment, source)
                enums.append(current)
                continue
            if current is None:
                raise DeclError(f"{where}: a row before any enum")
            if words[0] in ("list", "pred"):
                if len(words) < 3:
                    raise DeclError(f"{where}: '{words[0]}' needs a name and members")
                (current.lists if words[0] == "list" else current.preds).append((words[1], words[2:], where))
                continue
            if not re.fullmatch(NAME, words[0]):
                raise DeclError(f"{where}: bad member name {words[0]!r}")
            m = Member(words[0], where)
            m.comment = comment
            for w in words[1:]:
                if w.startswith('"'):
                    m.value = unquote(w)
                elif w.startswith(":"):
                    m.label = parse_label(w[1:], where)
                elif w.startswith("api="):
                    m.api = w[4:].split(",")
                elif w.startswith("icon="):
                    m.icon = int(w[5:], 16)
                elif "=" in w and w.split("=", 1)[0] in current.color_fns:
                    fn, spec = w.split("=", 1)
                    parts = spec.split("/")
                    if not all(re.fullmatch(r"[0-9A-Fa-f]{8}", p) for p in parts) or len(parts) > 2:
                        raise DeclError(f"{where}: colour {spec!r} is not AARRGGBB[/AARRGGBB]")
                    m.colors[fn] = parts
                else:
                    raise DeclError(f"{where}: unexpected {w!r}")
            if m.label and not current.labels:
                raise DeclError(f"{where}: a label in {current.name}, which has no 'labels' flag")
            current.members.append(m)
    for e in enums:
        check_enum(e)
    return enums


def parse_label(spec, where):
    if spec == "@":
        return ("name",)
    if spec.startswith('"'):
        return ("text", unquote(spec))
    if spec.startswith("!"):
        return ("hand", spec[1:])
    m = re.fullmatch(r"([a-z][A-Za-z0-9]*)(?:\((-?\d+)\))?", spec)
    if not m:
        raise DeclError(f"{where}: bad label {spec!r}")
    return ("keyArg", m.group(1), m.group(2)) if m.group(2) else ("key", m.group(1))


def check_enum(e):
    if not e.members:
        raise DeclError(f"{e.where}: {e.name} has no members")
    seen, values = set(), {}
    for m in e.members:
        if m.cpp in seen:
            raise DeclError(f"{m.where}: two members named {m.cpp}")
        seen.add(m.cpp)
        if m.value is not None and m.value in values:
            raise DeclError(f"{m.where}: {m.name} has the value {m.value!r} of {values[m.value]}")
        values.setdefault(m.value, m.name)
    if e.fallback and not e.member(e.fallback):
        raise DeclError(f"{e.where}: fallback {e.fallback} is no member")
    for fn, names, where in e.lists + e.preds:
        if names == ["known"]:
            continue
        for n in names:
            if not e.member(n):
                raise DeclError(f"{where}: {n} is no member of {e.name}")


def parse_schema_enums(path):
    # Only the enumerations of a schema declaration file: name -> {member name: JSON value}, in
    # declaration order.
    out = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            body, _ = split_comment(line)
            if not line[0].isspace():
                words = body.split()
                current = None
                if len(words) >= 2 and words[0] == "enum":  # flags may follow the name
                    current = out.setdefault(words[1], {})
                continue
            if current is not None:
                m = re.match(r"(" + NAME + r")\s+(\"(?:[^\"\\]|\\.)*\")?", body.strip() + " ")
                if m:
                    current[m.group(1)] = json.loads(m.group(2)) if m.group(2) else None
    return out


def parse_message_keys(path):
    # The keys of a message file: name -> whether the message takes arguments.
    keys = {}
    with open(path, encoding="utf-8") as f:
        for raw in f:
            m = re.match(r"([a-z][A-Za-z0-9]*)\s*(\()?[^=]*=", raw)
            if m and not raw.lstrip().startswith("#"):
                keys[m.group(1)] = bool(m.group(2))
    return keys


def check_labels(e, keys):
    for m in e.members:
        lab = m.label
        if lab is None or lab[0] not in ("key", "keyArg"):
            continue
        if lab[1] not in keys:
            raise DeclError(f"{m.where}: {e.name}.{m.name} has the label key {lab[1]}, which the messages lack")
        if keys[lab[1]] != (lab[0] == "keyArg"):
            need = "takes arguments" if keys[lab[1]] else "takes no argument"
            raise DeclError(f"{m.where}: the message {lab[1]} {need}")


class Twin:
    """The member pairs of a client enumeration and its backend twin."""

    def __init__(self, e, api_values):
        self.e = e
        self.api_members = list(api_values)
        api_members = self.api_members
        api_by_norm = {normalized(a): a for a in api_members}
        self.to_api = {}
        for m in e.members:
            if m.name == "unknown":
                target = None
            elif m.api == ["-"]:
                target = None  # a client value of its own, written as the backend's unknown
            elif m.api:
                target = m.api[0]
                for a in m.api:
                    if a not in api_values:
                        raise DeclError(f"{m.where}: the backend's {e.api_name} has no member {a}")
            else:
                target = api_by_norm.get(normalized(m.name))
                if target is None and m.value is not None:
                    raise DeclError(f"{m.where}: {e.name}.{m.name} has a value string, but the backend's "
                                    f"{e.api_name} has no member {m.name} (misspelt? else say api=- or name it with api=)")
            if target is not None and m.value is not None and api_values[target] != m.value:
                raise DeclError(f"{m.where}: {e.name}.{m.name} has the value {m.value!r}, but the backend's "
                                f"{target} is {api_values[target]!r}")
            self.to_api[m.name] = target
        default = "unknown" if e.has_unknown else e.fallback
        if default is None:
            raise DeclError(f"{e.where}: {e.name} has a twin but neither unknown nor a fallback")
        self.default = default
        self.from_api = {}
        for a in api_members:
            owners = [m for m in e.members if a in m.api or
                      (not m.api and m.name != "unknown" and normalized(m.name) == normalized(a))]
            if len(owners) > 1:
                raise DeclError(f"{owners[1].where}: the backend's {e.api_name}.{a} is claimed by "
                                f"{owners[0].name} and {owners[1].name}")
            owner = next((m.name for m in e.members if a in m.api), None)
            if owner is None:
                owner = next((m.name for m in e.members if not m.api and m.name != "unknown"
                              and normalized(m.name) == normalized(a)), None)
            if owner is None and a == "unknown" and e.has_unknown:
                owner = "unknown"
            self.from_api[a] = owner or default


def api_cpp(name):
    return cpp_identifier(name)


def emit_header(stem, enums, twins, shown):
    out = [f"// The client enumerations of {stem.replace('_', ' ')}, with their labels and conversions.\n"
           f"// Generated from {shown}; edit that file, not this.\n#pragma once\n\n"
           '#include "data/models/enums/client_enum.h"\n']
    for e in enums:
        if e.name in twins:
            out.append(f'#include "api/gen/{snake(e.api_name)}.h"\n')
    out.append("\n#include <QColor>\n#include <QList>\n#include <QString>\n#include <optional>\n\n"
               "namespace palvik {\n\n")
    list_names = sorted({fn for e in enums for fn, _, _ in e.lists})
    for fn in list_names:
        out.append(f"template <class E> QList<E> {fn}();\n")
    if list_names:
        out.append("\n")
    for e in enums:
        if e.comment:
            out.append(f"// {e.comment}\n")
        out.append(f"enum class {e.name} {{\n")
        for m in e.members:
            note = f" // {m.comment}" if m.comment else ""
            out.append(f"    {m.cpp},{note}\n")
        out.append("};\n\n")
        out.append(f"template <> struct ClientEnumInfo<{e.name}> {{\n")
        out.append(f'    static constexpr const char *typeName = "{e.name}";\n')
        out.append("    static constexpr ClientEnumMember members[] = {\n")
        for m in e.members:
            value = cpp_str(m.value) if m.value is not None else "nullptr"
            out.append(f"        {{{cpp_str(m.name)}, {value}}},\n")
        out.append("    };\n")
        if e.name in twins:
            out.append(f"    using Api = api::{e.api_name};\n")
            out.append(f"    static api::{e.api_name} toApi({e.name} value);\n")
        out.append("};\n\n")
        if e.labels:
            out.append(f"QString label({e.name} value);\n")
        for fn in e.color_fns:
            every = all(fn in m.colors for m in e.members)
            ret = "QColor" if every else "std::optional<QColor>"
            out.append(f"{ret} {fn}({e.name} value, const ColorTheme &theme);\n")
        if e.icons:
            out.append(f"char32_t {e.icons}({e.name} value);\n")
        for fn, names, _ in e.preds:
            out.append(f"bool {fn}({e.name} value);\n")
        for fn, names, _ in e.lists:
            out.append(f"template <> QList<{e.name}> {fn}<{e.name}>();\n")
        if e.name in twins:
            n, a = e.name, e.api_name
            out.append(f"{n} fromApi(api::{a} value);\n")
            out.append(f"api::{a} toApi({n} value);\n")
            out.append(f"template <> struct ClientTwinOf<api::{a}> {{\n    using type = {n};\n"
                       f"    static {n} convert(api::{a} value) {{ return fromApi(value); }}\n}};\n")
        out.append("\n")
    out.append("} // namespace palvik\n")
    return "".join(out)


def label_expr(e, m):
    lab = m.label
    if lab is None:
        return "QString()"
    kind = lab[0]
    if kind == "key":
        return f"l.{lab[1]}()"
    if kind == "keyArg":
        return f"l.{lab[1]}({lab[2]})"
    if kind == "name":
        return f"QStringLiteral({cpp_str(m.name)})"
    if kind == "text":
        return f"QString::fromUtf8({cpp_str(lab[1])})"
    return f"{lab[1]}()"


def emit_source(stem, enums, twins, shown):
    out = [f"// Labels, colours, icons, lists and conversions of the client enumerations of "
           f"{stem.replace('_', ' ')}.\n// Generated from {shown}; edit that file, not this.\n"
           f'#include "data/models/enums/{stem}_enums.h"\n\n'
           '#include "core/color_theme.h"\n#include "l10n/app_localizations.h"\n\n'
           "namespace palvik {\n\n"]
    for e in enums:
        n = e.name
        if e.labels:
            needs_l = any(m.label and m.label[0] in ("key", "keyArg") for m in e.members)
            out.append(f"QString label({n} value) {{\n")
            if needs_l:
                out.append("    const AppLocalizations &l = AppLocalizations::current();\n")
            out.append("    switch (value) {\n")
            for m in e.members:
                out.append(f"    case {n}::{m.cpp}: return {label_expr(e, m)};\n")
            out.append("    }\n    return QString();\n}\n\n")
        for fn in e.color_fns:
            every = all(fn in m.colors for m in e.members)
            ret = "QColor" if every else "std::optional<QColor>"
            out.append(f"{ret} {fn}({n} value, const ColorTheme &theme) {{\n")
            if not any(len(c) > 1 for m in e.members for f2, c in m.colors.items() if f2 == fn):
                out.append("    Q_UNUSED(theme);\n")
            out.append("    switch (value) {\n")
            for m in e.members:
                c = m.colors.get(fn)
                if c is None:
                    out.append(f"    case {n}::{m.cpp}: return std::nullopt;\n")
                elif len(c) == 1:
                    out.append(f"    case {n}::{m.cpp}: return QColor::fromRgba(0x{c[0].upper()});\n")
                else:
                    out.append(f"    case {n}::{m.cpp}:\n        return QColor::fromRgba(theme.isClassic() ? "
                               f"0x{c[1].upper()} : 0x{c[0].upper()});\n")
            fallback = "QColor()" if every else "std::nullopt"
            out.append(f"    }}\n    return {fallback};\n}}\n\n")
        if e.icons:
            out.append(f"char32_t {e.icons}({n} value) {{\n    switch (value) {{\n")
            for m in e.members:
                if m.icon is None:
                    raise DeclError(f"{m.where}: {n}.{m.name} has no icon")
                out.append(f"    case {n}::{m.cpp}: return 0x{m.icon:X};\n")
            out.append("    }\n    return 0;\n}\n\n")
        for fn, names, _ in e.preds:
            cases = "".join(f"    case {n}::{e.member(x).cpp}:\n" for x in names)
            out.append(f"bool {fn}({n} value) {{\n    switch (value) {{\n{cases}        return true;\n"
                       "    default:\n        return false;\n    }\n}\n\n")
        for fn, names, _ in e.lists:
            if names == ["known"]:
                names = [m.name for m in e.members if m.name != "unknown"]
            items = ", ".join(f"{n}::{e.member(x).cpp}" for x in names)
            out.append(f"template <> QList<{n}> {fn}<{n}>() {{\n    return {{{items}}};\n}}\n\n")
        if n in twins:
            t = twins[n]
            an = e.api_name
            out.append(f"{n} fromApi(api::{an} value) {{\n    switch (value) {{\n")
            out.append(f"    case api::{an}::swaggerGeneratedUnknown: return {n}::{e.member(t.default).cpp};\n")
            for a in t.api_members:
                out.append(f"    case api::{an}::{api_cpp(a)}: return {n}::{e.member(t.from_api[a]).cpp};\n")
            out.append(f"    }}\n    return {n}::{e.member(t.default).cpp};\n}}\n\n")
            out.append(f"api::{an} ClientEnumInfo<{n}>::toApi({n} value) {{ return palvik::toApi(value); }}\n\n")
            out.append(f"api::{an} toApi({n} value) {{\n    switch (value) {{\n")
            for m in e.members:
                target = t.to_api[m.name]
                target_cpp = api_cpp(target) if target else "swaggerGeneratedUnknown"
                out.append(f"    case {n}::{m.cpp}: return api::{an}::{target_cpp};\n")
            out.append(f"    }}\n    return api::{an}::swaggerGeneratedUnknown;\n}}\n\n")
    out.append("} // namespace palvik\n")
    return "".join(out)


def emit_twins(stems, paired, pending):
    out = ["// Every client enumeration that has a backend twin, for the tests that check their pairing.\n"
           "// Generated from the client enumeration declarations; edit those, not this.\n"
           "#pragma once\n\n"]
    for stem in stems:
        out.append(f'#include "data/models/enums/{stem}_enums.h"\n')
    out.append("\n// X(Name) for every pair of palvik::Name and palvik::api::Name.\n")
    out.append("#define PALVIK_CLIENT_ENUM_TWINS(X)")
    for n in paired:
        out.append(f" \\\n    X({n})")
    out.append("\n\nnamespace palvik {\n// Declared as twins, with no backend enumeration declared yet.\n")
    items = ", ".join(cpp_str(n) for n in pending) or ""
    out.append(f"inline constexpr const char *pendingClientEnumTwins[] = {{{items}{', ' if items else ''}nullptr}};\n")
    out.append("} // namespace palvik\n")
    return "".join(out)




def main(argv):
    p = argparse.ArgumentParser()
    p.add_argument("--out", required=True)
    p.add_argument("--schema", action="append", default=[])
    p.add_argument("--messages")
    p.add_argument("declarations", nargs="+")
    args = p.parse_args(argv)
    api = {}
    for s in args.schema:
        api.update(parse_schema_enums(s))
    keys = parse_message_keys(args.messages) if args.messages else None
    stems, paired, pending = [], [], []
    names = set()
    files = []
    for path in sorted(args.declarations):
        stem = os.path.splitext(os.path.basename(path))[0]
        enums = parse_enums(path)
        for e in enums:
            if e.name in names:
                raise DeclError(f"{e.where}: {e.name} is declared twice")
            names.add(e.name)
            if keys is not None:
                check_labels(e, keys)
        twins = {}
        for e in enums:
            if e.twin and e.api_name in api:
                twins[e.name] = Twin(e, api[e.api_name])
                paired.append(e.name)
            elif e.twin:
                pending.append(e.name)
        norm = os.path.abspath(path).replace(os.sep, "/")
        shown = norm[norm.rindex("/src/") + 1:] if "/src/" in norm else os.path.basename(path)
        files.append((stem, enums, twins, shown))
        stems.append(stem)
    for stem, enums, twins, shown in files:
        write_if_changed(os.path.join(args.out, f"{stem}_enums.h"), emit_header(stem, enums, twins, shown))
        write_if_changed(os.path.join(args.out, f"{stem}_enums.cpp"), emit_source(stem, enums, twins, shown))
    write_if_changed(os.path.join(args.out, "client_enum_twins.h"), emit_twins(stems, sorted(paired), sorted(pending)))


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except DeclError as e:
        print(f"error: {e}", file=sys.stderr)
        sys.exit(1)
