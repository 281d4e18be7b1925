#!/usr/bin/env python3
"""Generates the CoreApi operations from the endpoint declarations (src/api/endpoints/*.endpoints).

Writes core_api_endpoints.h (record includes), core_api_endpoints_members.h (member
declarations, included inside the class) and one core_api_<area>_endpoints.cpp per file.
Only files whose text changed are rewritten, so an unchanged declaration rebuilds nothing.
"""
import argparse
import os
import re
import sys

from declaration_text import DeclError, snake, write_if_changed

VERBS = {"GET": "get", "POST": "post", "PUT": "put", "DELETE": "delete_"}
HEADERS = {"-", "json", "binary", "pdf"}


def record_header(name):
    return f"api/gen/{snake(name.replace('$', ''))}.h"


QUERY_RE = re.compile(r"^([A-Za-z_][A-Za-z0-9_]*)(\?)?(!)?"
                      r"(?:=(.*)|:(int|bool|list|utc|local|(enum|enums|each)\(([A-Za-z0-9_]+)\)))?$")


def parse_query(token):
    m = QUERY_RE.match(token)
    if not m:
        raise DeclError(f"bad query key {token!r}")
    key, optional, nonempty = m.group(1), bool(m.group(2)), bool(m.group(3))
    fixed, kind, enum_kind, enum = m.group(4), m.group(5), m.group(6), m.group(7)
    if fixed is not None:
        if nonempty:
            raise DeclError(f"a fixed value is never empty: {token!r}")
        # "key=v" always sent; "key?=v" sent with v when its argument is given.
        return {"key": key, "kind": "fixed", "value": fixed, "optional": optional, "nonempty": False}
    if enum_kind:
        kind = enum_kind
    kind = kind or "text"
    if nonempty and kind not in ("text", "list", "enums"):
        raise DeclError(f"only texts and lists can be left out when empty: {token!r}")
    if kind == "each" and optional:
        raise DeclError(f"a repeated key sends nothing for an empty list already: {token!r}")
    return {"key": key, "kind": kind, "optional": optional, "enum": enum, "nonempty": nonempty}


def parse_line(line, where):
    fields = [f.strip() for f in line.split("|")]
    if len(fields) != 7:
        raise DeclError(f"{where}: expected 7 fields separated by '|', got {len(fields)}")
    name, verb, path, query, body, result, headers = fields
    if verb not in VERBS:
        raise DeclError(f"{where}: unknown verb {verb!r}")
    if headers not in HEADERS:
        raise DeclError(f"{where}: unknown header set {headers!r}")
    path_args = []
    for m in re.finditer(r"\{([A-Za-z_][A-Za-z0-9_]*)(%)?\}", path):
        path_args.append({"name": m.group(1), "encoded": bool(m.group(2))})
    queries = [] if query == "-" else [parse_query(t) for t in query.split()]
    body_kind, body_record, keep = "none", None, []
    if body == "bytes":
        body_kind = "bytes"
    elif body != "-":
        parts = body.split()
        body_record = parts[0]
        body_kind = "record"
        for extra in parts[1:]:
            if extra == "asis":
                body_kind = "asis"
            elif extra.startswith("keep(") and extra.endswith(")"):
                keep = [k for k in extra[5:-1].split(",") if k]
            else:
                raise DeclError(f"{where}: unknown body flag {extra!r}")
    if body_kind != "none" and verb not in ("POST", "PUT"):
        raise DeclError(f"{where}: a {verb} has no body")
    if result == "-":
        result_kind, result_record, member = "none", None, None
    elif result == "bytes":
        result_kind, result_record, member = "bytes", None, None
    else:
        m = re.match(r"^([A-Za-z0-9_$]+)(?:\.([A-Za-z_][A-Za-z0-9_]*))?$", result)
        if not m:
            raise DeclError(f"{where}: bad result {result!r}")
        result_record, member = m.group(1), m.group(2)
        result_kind = "member" if member else "record"
    return {"name": name, "verb": verb, "path": path, "path_args": path_args, "queries": queries,
            "body_kind": body_kind, "body_record": body_record, "keep": keep,
            "result_kind": result_kind, "result_record": result_record, "member": member,
            "headers": headers}


def parse_file(path):
    ops = []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip() if raw.lstrip().startswith("#") else raw.strip()
            if not line:
                continue
            ops.append(parse_line(line, f"{os.path.basename(path)}:{n}"))
    return ops


def cpp_type(record):
    return "api::" + record.replace("$", "")


def return_type(op):
    k = op["result_kind"]
    if k == "none":
        return "QCoro::Task<>"
    if k == "bytes":
        return "QCoro::Task<QByteArray>"
    return f"QCoro::Task<{cpp_type(op['result_record'])}>"


def query_param(q):
    if q["kind"] == "fixed":
        return None if not q["optional"] else f"std::optional<QString> {q['key']}"
    base = {"text": "QString", "int": "qint64", "bool": "bool", "list": "QStringList", "utc": "DateTime",
            "local": "DateTime", "enum": f"api::{q['enum']}", "enums": f"QList<api::{q['enum']}>",
            "each": f"QList<api::{q['enum']}>"}[q["kind"]]
    if q["optional"]:
        return f"std::optional<{base}> {q['key']}"
    return f"{base} {q['key']}"


# The locals of a generated operation; no argument may take one of these names.
RESERVED = {"requestQuery", "requestUrl", "httpResponse", "wireValue", "options", "body"}


def params(op):
    for name in [a["name"] for a in op["path_args"]] + [q["key"] for q in op["queries"] if q["kind"] != "fixed"]:
        if name in RESERVED:
            raise DeclError(f"{op['name']}: the argument name {name!r} is taken by the generated code")
    out = [f"QString {a['name']}" for a in op["path_args"]]
    if op["body_kind"] == "bytes":
        out.append("QByteArray body")
    elif op["body_kind"] != "none":
        out.append(f"{cpp_type(op['body_record'])} body")
    seen = {a["name"] for a in op["path_args"]}
    for q in op["queries"]:
        p = query_param(q)
        if p and q["key"] not in seen:
            out.append(p)
            seen.add(q["key"])
    return out


def query_line(q):
    key = f'QStringLiteral("{q["key"]}")'
    name = q["key"]
    k, opt = q["kind"], q["optional"]
    if k == "fixed":
        value = f'QStringLiteral("{q["value"]}")'
        if opt:
            return f"    if ({name}) requestQuery.add({key}, {value});"
        return f"    requestQuery.add({key}, {value});"
    value = f"*{name}" if opt else name
    given = f"{name} && " if opt else ""
    if k == "text":
        if q["nonempty"]:
            return f"    if ({given}!({value}).isEmpty()) requestQuery.add({key}, {value});"
        return f"    requestQuery.addIfGiven({key}, {name});" if opt else f"    requestQuery.add({key}, {name});"
    if k in ("int", "bool"):
        return f"    if ({name}) requestQuery.add({key}, *{name});" if opt else f"    requestQuery.add({key}, {name});"
    if k == "list":
        if q["nonempty"]:
            return f"    if ({given}!({value}).isEmpty()) requestQuery.addList({key}, {value});"
        return f"    if ({name}) requestQuery.addList({key}, *{name});" if opt else f"    requestQuery.addList({key}, {name});"
    if k == "enums":
        # Members without a wire value are dropped; "!" leaves the key out when none is left.
        values = f"api::enumWireValues({value})"
        if q["nonempty"]:
            return f"    if ({given}!{values}.isEmpty()) requestQuery.addList({key}, {values});"
        return f"    if ({name}) requestQuery.addList({key}, {values});" if opt else f"    requestQuery.addList({key}, {values});"
    if k == "each":
        return f"    for (const QString &wireValue : api::enumWireValues({name})) requestQuery.add({key}, wireValue);"
    if k in ("utc", "local"):
        fn = "addUtcDateTime" if k == "utc" else "addLocalDateTime"
        return f"    requestQuery.{fn}({key}, {name});"
    if k == "enum":
        if opt:
            return f"    if ({name}) requestQuery.addWireValue({key}, api::enumJsonValue(*{name}));"
        return f"    requestQuery.addWireValue({key}, api::enumJsonValue({name}));"
    raise DeclError(k)


def path_expr(op):
    pieces = re.split(r"(\{[A-Za-z_][A-Za-z0-9_]*%?\})", op["path"])
    parts = []
    for p in pieces:
        if not p:
            continue
        m = re.match(r"^\{([A-Za-z_][A-Za-z0-9_]*)(%)?\}$", p)
        if m:
            parts.append(f"encodePathSegment({m.group(1)})")
        else:
            parts.append(f'QStringLiteral("{p}")')
    return " + ".join(parts) if parts else 'QString()'


def definition(op):
    lines = [f"{return_type(op)} CoreApi::{op['name']}({', '.join(params(op) + ['RequestOptions options'])}) {{"]
    lines.append("    QueryBuilder requestQuery;")
    lines += [query_line(q) for q in op["queries"]]
    lines.append(f"    const QUrl requestUrl = apiUrl({path_expr(op)}, requestQuery);")
    headers = {"-": "std::optional<HttpHeaders>()",
               "json": "defaultPostHeaders(apiConfig_.getUserAgent())",
               "binary": "binaryPostHeaders(apiConfig_.getUserAgent(), body.size())",
               "pdf": "pdfPostHeaders()"}[op["headers"]]
    bk = op["body_kind"]
    if bk == "bytes":
        body = "RequestBody(body)"
    elif bk == "record":
        if op["keep"]:
            # Streamed, not braced: GCC rejects a braced list of QStringLiteral in a coroutine.
            keep = "".join(f' << QStringLiteral("{k}")' for k in op["keep"])
            body = f"RequestBody(jsonText(omitNullValuesButKeepSome(body.toJson(), QStringList(){keep})))"
        else:
            body = "RequestBody(recordBody(body))"
    elif bk == "asis":
        body = "RequestBody(jsonText(body.toJson()))"
    else:
        body = None
    fn = VERBS[op["verb"]]
    if op["verb"] in ("POST", "PUT"):
        call = f"client_.{fn}(requestUrl, {headers}, {body or 'RequestBody()'}, options)"
    else:
        call = f"client_.{fn}(requestUrl, {headers}, options)"
    lines.append(f"    const HttpResponse httpResponse = co_await {call};")
    lines.append("    checkResponse(httpResponse);")
    rk = op["result_kind"]
    if rk == "none":
        lines.append("    co_return;")
    elif rk == "bytes":
        lines.append("    co_return httpResponse.body;")
    elif rk == "record":
        lines.append(f"    co_return readRecord<{cpp_type(op['result_record'])}>(httpResponse);")
    else:
        lines.append(f"    co_return readRecord<{cpp_type(op['result_record'])}>(httpResponse).{op['member']};")
    lines.append("}")
    return "\n".join(lines)


def declaration(op):
    return f"    {return_type(op)} {op['name']}({', '.join(params(op) + ['RequestOptions options = {}'])});"


def includes(ops):
    names = set()
    for op in ops:
        for r in (op["body_record"], op["result_record"]):
            if r:
                names.add(record_header(r))
        for q in op["queries"]:
            if q.get("enum"):
                names.add(record_header(q["enum"]))
    return sorted(names)


def area_of(path):
    stem = os.path.splitext(os.path.basename(path))[0]
    return stem[len("core_api_"):] if stem.startswith("core_api_") else stem


def outputs(out, files):
    result = [os.path.join(out, "core_api_endpoints.h"), os.path.join(out, "core_api_endpoints_members.h")]
    result += [os.path.join(out, f"core_api_{area_of(f)}_endpoints.cpp") for f in files]
    return result




def generate(out, files):
    parsed = [(f, parse_file(f)) for f in files]
    every = [op for _, ops in parsed for op in ops]
    names = [op["name"] for op in every]
    dupes = sorted({n for n in names if names.count(n) > 1})
    if dupes:
        raise DeclError(f"operations declared twice: {', '.join(dupes)}")
    os.makedirs(out, exist_ok=True)
    head = ["// Generated by tools/endpoint_generator.py: the records of the declared CoreApi operations.",
            "#pragma once", ""]
    head += [f'#include "{h}"' for h in includes(every)]
    head += ['#include "core/date_time.h"', "", "#include <QByteArray>", "#include <QStringList>", ""]
    write_if_changed(os.path.join(out, "core_api_endpoints.h"), "\n".join(head))
    members = ["// Generated by tools/endpoint_generator.py: the declared CoreApi operations, included",
               "// inside the class.", ""]
    for f, ops in parsed:
        members.append(f"    // {os.path.basename(f)}")
        members += [declaration(op) for op in ops]
    write_if_changed(os.path.join(out, "core_api_endpoints_members.h"), "\n".join(members) + "\n")
    for f, ops in parsed:
        body = [f"// Generated by tools/endpoint_generator.py from {os.path.basename(f)}.",
                '#include "api/core_api.h"', "",
                '#include "api/api_config.h"', '#include "api/api_frame_json.h"',
                '#include "http/http_client_with_middleware.h"', "", "namespace palvik {", ""]
        for op in ops:
            body += [definition(op), ""]
        body += ["} // namespace palvik", ""]
        write_if_changed(os.path.join(out, f"core_api_{area_of(f)}_endpoints.cpp"), "\n".join(body))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--list-outputs", action="store_true")
    ap.add_argument("files", nargs="+")
    args = ap.parse_args()
    try:
        if args.list_outputs:
            for f in args.files:
                parse_file(f)
            print(";".join(outputs(args.out, args.files)))
        else:
            generate(args.out, args.files)
    except DeclError as e:
        print(f"endpoint_generator: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
