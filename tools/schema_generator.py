#!/usr/bin/env python3
"""Generates the backend's JSON schema records and enumerations from src/api/gen/*.schema.

Declaration format (one file per subsystem of schemas; "#" starts a comment line, and a
" # text" at the end of a header or row becomes the doc comment of what it declares):

    enum WeekDayENUM                          # an enumeration; member 0 swaggerGeneratedUnknown is implied
      monday "MONDAY"                         # member name, then its JSON value as a JSON string
    enum PriorityENUM lists skip unknown      # its list writer leaves swaggerGeneratedUnknown out
                                              # (elsewhere a list holding it cannot be written)
      $new "NEW"                              # "$" names keep their "$" in name(); in C++ they are new_
      value_40x50 "40x50"

    schema StoreSettingSchema both            # read, write or both (read-only schemas get no writer
                                              # need, but every schema gets one for its text form)
      key       enum StoreSettingKeyENUM  unknown if missing
      value     string                    required   secret
      "productGroups:"  list of string    empty list as productGroups

A row is: key (bare, or a JSON string for odd keys), type, presence, then optional flags:
  types     string | int | double | bool | date-time | date | map | not fixed | enum E
            | list of T (T any of the above but list and not fixed) | SchemaName
  presence  required | optional | empty list | empty if missing | default false
            | unknown if missing | filled | never filled
            (`empty if missing`, lists only: a missing or null key reads as an empty list that
            counts as given, so it is written back as []; a record the client builds leaves the
            list unset, and an unset list is written as null)
  flags     secret (masked by toLogJson/toLogString/maskSecrets); secret if <enumKey> <JSON value>
            (masked only when that enumeration key of the record holds that value); as <cppName>

C++ names: a field is named after its key with characters that C++ does not allow dropped;
a C++ keyword (or a name that clashes with a record operation) gets a trailing "_"
("default" -> default_). An enumeration member "$word" is the C++ enumerator word_, and any
other member that is a C++ keyword also gets a trailing "_" (delete -> delete_). Fields of
`never filled` keys and of `not fixed` type have no member: they are always written as null.

A schema name may hold "$" (Outer$Inner, as the backend names some nested records): the C++ name
drops it, kSchemaName keeps it.

Records may nest each other (across files too) and themselves: such records form a ring, whose
headers declare each other and include each other after their definitions; a single nested record
of the same ring is held as Boxed<T> (schema_runtime.h), a list of them as QList<T>.

Output (into --out): one header per schema and per enumeration (snake_case of its name), and per
declaration file one <file>_schemas.cpp with the readers, writers and converters and one
<file>_schemas.h that includes all of the file's headers. `--list-outputs` prints the files
that a run would write, for CMake's configure step. Files are only rewritten when they change.
"""

import argparse
import json
import os
import re
import sys

from declaration_text import CPP_KEYWORDS, DeclError, snake, split_comment, cpp_str, write_if_changed

SCALARS = ["string", "int", "double", "bool", "date-time", "date", "map"]
PRESENCES = ["required", "optional", "empty list", "empty if missing", "default false",
             "unknown if missing", "filled", "never filled"]
RESERVED_OUTPUTS = {"schema_runtime", "schema_json"}

RECORD_MEMBERS = {"fromJson", "toJson", "toLogJson", "toString", "toLogString", "hashCode",
                  "writeJson", "maskSecrets", "kSchemaName"}

CPP_SCALAR = {"string": "QString", "int": "qint64", "double": "double", "bool": "bool",
              "date-time": "DateTime", "date": "DateTime", "map": "JsonObject"}
VALUE_READER = {"string": "detail::stringValue", "int": "detail::intValue",
                "double": "detail::doubleValue", "bool": "detail::boolValue",
                "date-time": "detail::dateTimeValue", "date": "detail::dateTimeValue",
                "map": "detail::mapValue"}


def lower_first(name):
    return name[:1].lower() + name[1:]


def cpp_identifier(word, reserved):
    base = word[1:] if word.startswith("$") else word
    ident = re.sub(r"[^A-Za-z0-9_]", "", base)
    if not ident:
        raise DeclError(f"no C++ name can be made of {word!r}; give one with 'as'")
    if ident[0].isdigit():
        ident = "value_" + ident
    if word.startswith("$") or ident in CPP_KEYWORDS or ident in reserved:
        ident += "_"
    return ident


class Type:
    def __init__(self, kind, name=None, elem=None):
        self.kind = kind  # scalar word, "enum", "schema", "list", "not fixed"
        self.name = name  # enumeration or schema name
        self.elem = elem  # element Type of a list


class Field:
    pass


class Decl:
    def __init__(self, what, name, source, line, comment):
        self.what, self.name, self.source, self.line, self.comment = what, name, source, line, comment
        self.rows = []


def take_string(text):
    """Reads a JSON string literal at the start of text; returns (value, rest)."""
    m = re.match(r'"(?:[^"\\]|\\.)*"', text)
    if not m:
        raise DeclError("expected a JSON string")
    return json.loads(m.group(0)), text[m.end():].lstrip()


def schema_cpp_name(name):
    # The backend names a few nested records with a "$" (Outer$Inner); C++ drops it.
    return name.replace("$", "")


def parse_type(words, where):
    if words[:2] == ["not", "fixed"]:
        return Type("not fixed"), words[2:]
    if words[:2] == ["list", "of"]:
        elem, rest = parse_type(words[2:], where)
        if elem.kind in ("list", "not fixed"):
            raise DeclError(f"{where}: a list of {elem.kind} is not a type")
        return Type("list", elem=elem), rest
    if not words:
        raise DeclError(f"{where}: missing type")
    if words[0] == "enum":
        if len(words) < 2:
            raise DeclError(f"{where}: enum without a name")
        return Type("enum", name=words[1]), words[2:]
    if words[0] in SCALARS:
        return Type(words[0]), words[1:]
    if re.fullmatch(r"[A-Z][A-Za-z0-9_$]*", words[0]):
        return Type("schema", name=schema_cpp_name(words[0])), words[1:]
    raise DeclError(f"{where}: unknown type {words[0]!r}")


def parse_file(path):
    decls = []
    current = None
    source = os.path.basename(path)
    norm = os.path.abspath(path).replace(os.sep, "/")
    shown = next((norm[norm.rindex(m) + 1:] for m in ("/src/", "/tests/") if m in norm), source)
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            where = f"{source}:{number}"
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            body, comment = split_comment(line)
            if not line[0].isspace():
                words = body.split()
                if words[0] == "enum" and (len(words) == 2 or words[2:] == ["lists", "skip", "unknown"]):
                    current = Decl("enum", words[1], source, where, comment)
                    current.shown = shown
                    current.lists_skip_unknown = len(words) > 2
                elif (words[0] == "schema" and len(words) == 3 and words[2] in ("read", "write", "both")
                      and re.fullmatch(r"[A-Z][A-Za-z0-9_$]*", words[1])):
                    current = Decl("schema", schema_cpp_name(words[1]), source, where, comment)
                    current.wire_name = words[1]
                    current.direction = words[2]
                    current.shown = shown
                else:
                    raise DeclError(f"{where}: expected 'enum Name [lists skip unknown]' or "
                                    "'schema Name read|write|both'")
                decls.append(current)
                continue
            if current is None:
                raise DeclError(f"{where}: a row before any enum or schema")
            current.rows.append((body.strip(), comment, where))
    return decls


def build_enum(decl):
    members = []
    for body, comment, where in decl.rows:
        m = re.match(r"(\$?[A-Za-z_][A-Za-z0-9_]*)\s+(.*)$", body)
        if not m:
            raise DeclError(f"{where}: expected 'member \"JSON value\"'")
        try:
            value, rest = take_string(m.group(2))
        except DeclError as e:
            raise DeclError(f"{where}: {e}")
        if rest:
            raise DeclError(f"{where}: unexpected {rest!r}")
        name = m.group(1)
        if name == "swaggerGeneratedUnknown":
            raise DeclError(f"{where}: swaggerGeneratedUnknown is implied")
        members.append({"name": name, "cpp": cpp_identifier(name, set()), "json": value,
                        "comment": comment})
    seen = set()
    for mem in members:
        if mem["cpp"] in seen:
            raise DeclError(f"{decl.line}: two members named {mem['cpp']}")
        seen.add(mem["cpp"])
    decl.members = members
    decl.cpp_prefix = lower_first(decl.name)


def build_schema(decl):
    fields = []
    for body, comment, where in decl.rows:
        if body.startswith('"'):
            try:
                key, rest = take_string(body)
            except DeclError as e:
                raise DeclError(f"{where}: {e}")
            words = rest.split()
        else:
            words = body.split()
            key, words = words[0], words[1:]
        ftype, words = parse_type(words, where)
        presence = None
        for p in sorted(PRESENCES, key=len, reverse=True):
            pw = p.split()
            if words[:len(pw)] == pw:
                presence, words = p, words[len(pw):]
                break
        if presence is None:
            raise DeclError(f"{where}: missing or unknown presence in {body!r}")
        field = Field()
        field.key, field.type, field.presence, field.comment, field.where = key, ftype, presence, comment, where
        field.secret = False
        field.secret_if = None
        cpp = None
        while words:
            if words[:2] == ["secret", "if"] and len(words) >= 4:
                field.secret = True
                field.secret_if = (words[2], words[3].strip('"'))
                words = words[4:]
            elif words[0] == "secret":
                field.secret = True
                words = words[1:]
            elif words[0] == "as" and len(words) > 1:
                cpp = words[1]
                words = words[2:]
            else:
                raise DeclError(f"{where}: unexpected {' '.join(words)!r}")
        field.cpp = cpp or cpp_identifier(key, RECORD_MEMBERS)
        check_presence(field)
        fields.append(field)
    keys, names = set(), set()
    for f in fields:
        if f.key in keys or f.cpp in names:
            raise DeclError(f"{f.where}: key or C++ name used twice")
        keys.add(f.key)
        names.add(f.cpp)
    decl.fields = fields


def resolve_secret_if(model, decl):
    for f in decl.fields:
        if not f.secret_if:
            continue
        key, value = f.secret_if
        other = next((g for g in decl.fields if g.key == key), None)
        if other is None or other.type.kind != "enum" or other.absent:
            raise DeclError(f"{f.where}: 'secret if' needs an enumeration key of {decl.name}")
        member = next((m for m in model.enums[other.type.name].members if m["json"] == value), None)
        if member is None:
            raise DeclError(f"{f.where}: {other.type.name} has no value {value!r}")
        cond = f"{other.cpp} == {other.type.name}::{member['cpp']}"
        if other.nullable:
            cond = f"{other.cpp} == std::optional({other.type.name}::{member['cpp']})"
        f.secret_cond = cond
        f.secret_raw = (key, value)


def check_presence(f):
    kind, p = f.type.kind, f.presence
    allowed = {"required", "optional", "filled", "never filled"}
    if kind == "bool":
        allowed.add("default false")
    if kind == "list":
        allowed.update(("empty list", "empty if missing"))
    if kind == "enum":
        allowed.add("unknown if missing")
    if kind == "not fixed":
        allowed = set(PRESENCES)
    if p not in allowed:
        raise DeclError(f"{f.where}: presence {p!r} does not fit type {kind}")
    f.absent = kind == "not fixed" or p == "never filled"
    f.nullable = p in ("optional", "filled", "empty if missing")


class Model:
    def __init__(self, decls):
        self.enums, self.schemas, self.files = {}, {}, {}
        for d in decls:
            if d.name in self.enums or d.name in self.schemas:
                raise DeclError(f"{d.line}: {d.name} is declared twice")
            (self.enums if d.what == "enum" else self.schemas)[d.name] = d
            self.files.setdefault(d.source, []).append(d)
        for d in self.enums.values():
            build_enum(d)
        for d in self.schemas.values():
            build_schema(d)
        for d in self.schemas.values():
            for f in d.fields:
                for t in (f.type, f.type.elem):
                    if t is None:
                        continue
                    if t.kind == "enum" and t.name not in self.enums:
                        raise DeclError(f"{f.where}: unknown enumeration {t.name}")
                    if t.kind == "schema":
                        if t.name not in self.schemas:
                            raise DeclError(f"{f.where}: unknown schema {t.name}")
                        if d.direction != "write" and self.schemas[t.name].direction == "write":
                            raise DeclError(f"{f.where}: {d.name} is read but {t.name} has no reader")
        names = {}
        for d in list(self.enums.values()) + list(self.schemas.values()):
            stem = snake(d.name)
            d.header = stem + ".h"
            if stem in RESERVED_OUTPUTS or stem in names:
                raise DeclError(f"{d.line}: header name {d.header} is taken")
            names[stem] = d
        for source in self.files:
            stem = os.path.splitext(source)[0] + "_schemas"
            if stem in names:
                raise DeclError(f"{source}: output name {stem} is taken")
            names[stem] = source
        for d in self.schemas.values():
            resolve_secret_if(self, d)
        self.find_rings()
        self.mark_secrets()

    def deps(self, d):
        out = []
        for f in d.fields:
            t = f.type.elem if f.type.kind == "list" else f.type
            if t.kind in ("schema", "enum") and t.name not in out and t.name != d.name:
                out.append(t.name)
        return out

    def find_rings(self):
        """Groups the schemas that nest each other, directly or through others (strongly
        connected components, Tarjan). Inside a ring the headers cannot include each other
        first, so they declare each other, hold single nested records of the ring in a Boxed and
        include the rest of the ring after their own definition; lists work on declared types."""
        index, low, stack, on_stack = {}, {}, [], set()
        counter = [0]

        def visit(name):
            index[name] = low[name] = counter[0]
            counter[0] += 1
            stack.append(name)
            on_stack.add(name)
            for dep in self.deps(self.schemas[name]) + [name]:
                if dep not in self.schemas:
                    continue
                if dep not in index:
                    visit(dep)
                    low[name] = min(low[name], low[dep])
                elif dep in on_stack:
                    low[name] = min(low[name], index[dep])
            if low[name] == index[name]:
                ring = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    ring.append(member)
                    if member == name:
                        break
                for member in ring:
                    self.schemas[member].ring = set(ring)

        sys.setrecursionlimit(max(sys.getrecursionlimit(), 10 * len(self.schemas) + 100))
        for name in self.schemas:
            if name not in index:
                visit(name)
        for d in self.schemas.values():
            for f in d.fields:
                f.boxed = f.type.kind == "schema" and f.type.name in d.ring

    def mark_secrets(self):
        # A fixed point, since records of a ring reach each other.
        has = {name: any(f.secret for f in d.fields if not f.absent) for name, d in self.schemas.items()}
        changed = True
        while changed:
            changed = False
            for name, d in self.schemas.items():
                if not has[name] and any(has.get(dep) for dep in self.deps(d)):
                    has[name] = changed = True
        for name, d in self.schemas.items():
            d.has_secrets = has[name]
            for f in d.fields:
                t = f.type.elem if f.type.kind == "list" else f.type
                f.nested_secrets = (not f.absent and not f.secret and t.kind == "schema"
                                    and has[t.name])


# ---- C++ emission -------------------------------------------------------------------------

def elem_cpp(t):
    if t.kind in ("enum", "schema"):
        return t.name
    return CPP_SCALAR[t.kind]


def field_cpp(f):
    t = f.type
    if t.kind == "list":
        base = f"QList<{elem_cpp(t.elem)}>"
    elif f.boxed:
        base = f"Boxed<{t.name}>"
    else:
        base = elem_cpp(t)
    return f"std::optional<{base}>" if f.nullable else base


def field_init(f):
    if f.nullable or f.type.kind == "list":
        return ""
    k = f.type.kind
    if k in ("int", "double"):
        return " = 0"
    if k == "bool":
        return " = false"
    if k == "enum":
        return f" = {f.type.name}::swaggerGeneratedUnknown"
    return ""


def header_banner(name, shown, what):
    return (f"// {name}: {what}.\n// Generated from {shown}; edit that file, not this.\n"
            "#pragma once\n\n")


def emit_enum_header(e):
    out = [header_banner(e.name, e.shown, e.comment or "a backend enumeration"),
           '#include "api/gen/schema_runtime.h"\n\nnamespace palvik::api {\n\n']
    if e.comment:
        out.append(f"// {e.comment}\n")
    out.append(f"enum class {e.name} {{\n    swaggerGeneratedUnknown,\n")
    for m in e.members:
        note = f" // {json.dumps(m['json'], ensure_ascii=False)}" + (f": {m['comment']}" if m["comment"] else "")
        out.append(f"    {m['cpp']},{note}\n")
    out.append("};\n\n")
    out.append(f"template <> struct EnumInfo<{e.name}> {{\n")
    out.append(f'    static constexpr const char *typeName = "{e.name}";\n')
    out.append(f"    static constexpr bool listsSkipUnknown = {'true' if e.lists_skip_unknown else 'false'};\n")
    out.append("    static constexpr EnumMember members[] = {\n")
    out.append('        {"swaggerGeneratedUnknown", nullptr},\n')
    for m in e.members:
        out.append(f"        {{{cpp_str(m['name'])}, {cpp_str(m['json'])}}},\n")
    out.append("    };\n};\n\n")
    p, n = e.cpp_prefix, e.name
    out.append(f"{n} {p}FromJson(const Json &value);\n")
    out.append(f"std::optional<{n}> {p}NullableFromJson(const Json &value);\n")
    out.append(f"QList<{n}> {p}ListFromJson(const Json &value);\n")
    out.append(f"Json {p}ToJson({n} value);\n")
    out.append(f"Json {p}ListToJson(const QList<{n}> &values);\n")
    out.append(f"Json {p}ListToJson(const std::optional<QList<{n}>> &values);\n")
    out.append("\n} // namespace palvik::api\n")
    return "".join(out)




def emit_schema_header(model, s):
    out = [header_banner(s.name, s.shown, s.comment or "a backend schema record"),
           '#include "api/gen/schema_runtime.h"\n']
    ring = [dep for dep in model.deps(s) if dep in s.ring]
    for dep in model.deps(s):
        if dep not in ring:
            out.append(f'#include "api/gen/{(model.schemas.get(dep) or model.enums[dep]).header}"\n')
    out.append("\nnamespace palvik::api {\n\n")
    if ring:
        out.append("// Records that nest this one in turn; their headers follow the definition.\n")
        for dep in ring:
            out.append(f"struct {dep};\n")
        out.append("\n")
    if s.comment:
        out.append(f"// {s.comment}\n")
    out.append(f"struct {s.name} {{\n")
    for f in s.fields:
        notes = []
        if f.key != f.cpp:
            notes.append(f"key {json.dumps(f.key)}")
        if f.secret_if:
            notes.append(f"secret when {f.secret_if[0]} is {json.dumps(f.secret_if[1])}")
        elif f.secret:
            notes.append("secret")
        if f.comment:
            notes.append(f.comment)
        if f.absent:
            out.append(f"    // {json.dumps(f.key)} is never filled and always written as null.\n")
            continue
        note = f" // {'; '.join(notes)}" if notes else ""
        out.append(f"    {field_cpp(f)} {f.cpp}{field_init(f)};{note}\n")
    out.append(f'\n    static constexpr const char *kSchemaName = "{s.wire_name}";\n')
    if s.direction != "write":
        out.append(f"    static {s.name} fromJson(const Json &json);\n")
    out.append("    Json toJson() const;\n")
    out.append("    Json toLogJson() const; // secrets masked\n")
    out.append("    QString toString() const;\n")
    out.append("    QString toLogString() const; // secrets masked\n")
    out.append("    std::size_t hashCode() const;\n")
    out.append(f"    bool operator==(const {s.name} &) const = default;\n\n")
    out.append("    Json writeJson(bool maskSecrets) const;\n")
    out.append("    // Masks the secret keys of a raw JSON body of this schema in place.\n")
    out.append("    static void maskSecrets(Json &json);\n")
    out.append("};\n\n")
    out.append(f"inline std::size_t qHash(const {s.name} &value, std::size_t seed = 0) {{ return value.hashCode() ^ seed; }}\n")
    out.append("\n} // namespace palvik::api\n")
    if ring:
        # Whichever header of the ring comes first, every record of the ring is complete after it.
        out.append("\n")
        for dep in ring:
            out.append(f'#include "api/gen/{model.schemas[dep].header}"\n')
    return "".join(out)


def reader_line(f):
    t, p = f.type, f.presence
    if t.kind == "list":
        e = t.elem
        if e.kind == "enum":
            conv = f"{lower_first(e.name)}ListFromJson"
            if p == "empty list":
                return f'r.read("{esc(f.key)}", {conv})'
            if p == "empty if missing":
                return f'r.read("{esc(f.key)}", [](const Json &v) {{ return std::optional({conv}(v)); }})'
            if p == "required":
                return f'r.readNonNull("{esc(f.key)}", {conv})'
            return f'r.readOptional("{esc(f.key)}", {conv})'
        conv = f"&{e.name}::fromJson" if e.kind == "schema" else VALUE_READER[e.kind]
        fn = {"empty list": "readList", "required": "readRequiredList",
              "empty if missing": "readListOrEmpty"}.get(p, "readOptionalList")
        return f'r.{fn}("{esc(f.key)}", {conv})'
    if t.kind == "enum":
        prefix = lower_first(t.name)
        if f.nullable:
            return f'r.read("{esc(f.key)}", {prefix}NullableFromJson)'
        return f'r.read("{esc(f.key)}", {prefix}FromJson)'
    conv = f"&{t.name}::fromJson" if t.kind == "schema" else VALUE_READER[t.kind]
    if p == "default false":
        return f'r.readOr("{esc(f.key)}", {conv}, false)'
    if f.nullable:
        return f'r.readOptional("{esc(f.key)}", {conv})'
    return f'r.read("{esc(f.key)}", {conv})'


def esc(key):
    return cpp_str(key)[1:-1]


def writer_line(f):
    key = esc(f.key)
    if f.absent:
        return f'w.putNull("{key}");'
    t = f.type
    is_date = t.kind == "date" or (t.kind == "list" and t.elem.kind == "date")
    fn = "putDate" if is_date else "put"
    if t.kind == "list" and t.elem.kind == "enum":
        conv = f"{lower_first(t.elem.name)}ListToJson"
        value = f"{conv}({f.cpp})"
        if f.presence == "empty if missing":  # unset is null here, not []
            value = f"{f.cpp} ? {conv}(*{f.cpp}) : Json()"
        fn = "putJson"
    else:
        value = f.cpp
    if f.secret_if:
        return f'w.{fn}("{key}", {value}, detail::SecretIf({f.secret_cond}));'
    if f.secret:
        return f'w.{fn}("{key}", {value}, detail::Secret);'
    return f'w.{fn}("{key}", {value});'


def emit_source(model, source):
    decls = model.files[source]
    stem = os.path.splitext(source)[0] + "_schemas"
    out = [f"// Readers, writers and converters of the records in {decls[0].shown}; generated,\n"
           "// edit that file, not this.\n",
           f'#include "api/gen/{stem}.h"\n#include "api/gen/schema_json.h"\n\nnamespace palvik::api {{\n']
    for d in decls:
        if d.what == "enum":
            p, n = d.cpp_prefix, d.name
            out.append(f"\n{n} {p}FromJson(const Json &value) {{ return detail::enumFromJson<{n}>(value); }}\n")
            out.append(f"std::optional<{n}> {p}NullableFromJson(const Json &value) {{\n"
                       f"    return detail::enumNullableFromJson<{n}>(value);\n}}\n")
            out.append(f"QList<{n}> {p}ListFromJson(const Json &value) {{ return detail::enumListFromJson<{n}>(value); }}\n")
            out.append(f"Json {p}ToJson({n} value) {{ return detail::enumToJson(value); }}\n")
            out.append(f"Json {p}ListToJson(const QList<{n}> &values) {{ return detail::enumListToJson(values); }}\n")
            out.append(f"Json {p}ListToJson(const std::optional<QList<{n}>> &values) {{\n"
                       f"    return detail::enumListToJson(values.value_or(QList<{n}>()));\n}}\n")
            continue
        n = d.name
        live = [f for f in d.fields if not f.absent]
        if d.direction != "write":
            out.append(f"\n{n} {n}::fromJson(const Json &json) {{\n")
            out.append(f"    detail::Reader r(json, kSchemaName);\n    {n} x;\n")
            for f in live:
                out.append(f"    x.{f.cpp} = {reader_line(f)};\n")
            out.append("    return x;\n}\n")
        out.append(f"\nJson {n}::writeJson(bool maskSecrets) const {{\n"
                   f"    detail::Writer w(maskSecrets, {len(d.fields)});\n")
        for f in d.fields:
            out.append(f"    {writer_line(f)}\n")
        out.append("    return w.take();\n}\n")
        out.append(f"\nJson {n}::toJson() const {{ return writeJson(false); }}\n")
        out.append(f"Json {n}::toLogJson() const {{ return writeJson(true); }}\n")
        out.append(f"QString {n}::toString() const {{ return detail::compactText(writeJson(false)); }}\n")
        out.append(f"QString {n}::toLogString() const {{ return detail::compactText(writeJson(true)); }}\n")
        out.append(f"\nstd::size_t {n}::hashCode() const {{\n    detail::Hasher h(kSchemaName);\n")
        for f in live:
            out.append(f"    h.add({f.cpp});\n")
        out.append("    return h.result();\n}\n")
        secret = [f for f in live if f.secret or f.nested_secrets]
        if not secret:
            out.append(f"\nvoid {n}::maskSecrets(Json &) {{}}\n")
        else:
            out.append(f"\nvoid {n}::maskSecrets(Json &json) {{\n")
            for f in secret:
                if f.secret_if:
                    k, v = f.secret_raw
                    out.append(f'    detail::maskKeyIf(json, "{esc(f.key)}", "{esc(k)}", {cpp_str(v)});\n')
                elif f.secret:
                    out.append(f'    detail::maskKey(json, "{esc(f.key)}");\n')
                else:
                    t = f.type.elem if f.type.kind == "list" else f.type
                    out.append(f'    detail::maskNested(json, "{esc(f.key)}", &{t.name}::maskSecrets);\n')
            out.append("}\n")
    out.append("\n} // namespace palvik::api\n")
    return "".join(out)


def emit_file_header(model, source):
    decls = model.files[source]
    out = [f"// Every record and enumeration of {decls[0].shown}; generated.\n#pragma once\n\n"]
    for d in decls:
        out.append(f'#include "api/gen/{d.header}"\n')
    return "".join(out)


def outputs(model):
    files = {}
    for d in list(model.enums.values()):
        files[d.header] = lambda d=d: emit_enum_header(d)
    for d in list(model.schemas.values()):
        files[d.header] = lambda d=d: emit_schema_header(model, d)
    for source in model.files:
        stem = os.path.splitext(source)[0] + "_schemas"
        files[stem + ".h"] = lambda s=source: emit_file_header(model, s)
        files[stem + ".cpp"] = lambda s=source: emit_source(model, s)
    return files




def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--list-outputs", action="store_true")
    ap.add_argument("--stamp")
    ap.add_argument("schemas", nargs="*")
    args = ap.parse_args()
    try:
        decls = []
        for path in sorted(args.schemas):
            decls.extend(parse_file(path))
        model = Model(decls)
    except DeclError as e:
        print(f"schema_generator: {e}", file=sys.stderr)
        return 1
    files = outputs(model)
    if args.list_outputs:
        print(";".join(os.path.join(args.out, name) for name in sorted(files)))
        return 0
    os.makedirs(args.out, exist_ok=True)
    for name, make in sorted(files.items()):
        write_if_changed(os.path.join(args.out, name), make())
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main())
