#!/usr/bin/env python3
"""Writes the backend API description (OpenAPI, YAML) that labels the HTTP log's entries.

Reads every endpoint declaration file (src/api/endpoints/*.endpoints) and the listing of the
hand-written public and device operations ("name | VERB | path" per line). Paths are ordered so
that, at the first position where two templates differ in kind, the literal segment comes before
the placeholder: the log takes the first template that fits, so a literal path is never hidden
behind a placeholder one. With --secrets, also writes the JSON member names that the schema
declarations mark `secret`, for the log's masking.
"""
import argparse
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from declaration_text import DeclError, write_if_changed  # noqa: E402
from endpoint_generator import parse_file  # noqa: E402

VERB_ORDER = ["GET", "POST", "PUT", "DELETE", "PATCH"]
# Members whose secrecy depends on a sibling member ("key", "type"); the log masks them by that.
CONTEXT_MASKED = {"value"}


def summary_of(name):
    """getStore -> "Get store"; runs of capitals stay as written ("Get PDF receipt")."""
    words = re.findall(r"[A-Z]+(?=[A-Z][a-z]|\d|$)|[A-Z]?[a-z]+|[A-Z]+|\d+", name)
    if not words:
        return name
    out = []
    for i, w in enumerate(words):
        if len(w) > 1 and w.isupper():
            out.append(w)
        elif i == 0:
            out.append(w[:1].upper() + w[1:].lower())
        else:
            out.append(w.lower())
    return " ".join(out)


def template_of(path):
    # "{name%}" only says how the argument is encoded.
    return re.sub(r"\{([A-Za-z_][A-Za-z0-9_]*)%\}", r"{\1}", path)


def parse_listing(path):
    ops = []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            fields = [x.strip() for x in line.split("|")]
            if len(fields) != 3 or fields[1] not in VERB_ORDER:
                raise DeclError(f"{os.path.basename(path)}:{n}: expected 'name | VERB | path'")
            ops.append({"name": fields[0], "verb": fields[1], "path": fields[2]})
    return ops


def order_key(template):
    parts = template.split("/")
    if parts and parts[0] == "":
        parts = parts[1:]
    return [1 if p.startswith("{") and p.endswith("}") else 0 for p in parts]


def collect(listings, endpoint_files):
    # Templates that differ only in their placeholders' names are one path: the first spelling.
    paths = {}  # shape -> (template, {verb: name}), in first-seen order
    for ops in listings + [parse_file(f) for f in endpoint_files]:
        for op in ops:
            template = template_of(op["path"])
            shape = re.sub(r"\{[^}/]*\}", "{}", template)
            _, verbs = paths.setdefault(shape, (template, {}))
            if op["verb"] in verbs:
                print(f"api_description_generator: {op['verb']} {op['path']} declared twice "
                      f"({verbs[op['verb']]}, {op['name']}); the first labels the log", file=sys.stderr)
                continue
            verbs[op["verb"]] = op["name"]
    return sorted(paths.values(), key=lambda item: order_key(item[0]))  # stable


def q(text):
    return json.dumps(text, ensure_ascii=False)  # a JSON string is a YAML double-quoted scalar


def yaml_text(paths):
    lines = [
        "# The backend's operations as this client calls them; generated at build time.",
        'openapi: "3.0.3"',
        "info:",
        f"  title: {q('Teskal Core')}",
        f"  description: {q('The backend REST operations used by the point-of-sale client.')}",
        f"  version: {q('1')}",
        "servers:",
        f"  - url: {q('/')}",
        f"    description: {q('The base address of the environment the device is linked to.')}",
        "paths:",
    ]
    for template, verbs in paths:
        lines.append(f"  {q(template)}:")
        for verb in VERB_ORDER:
            if verb in verbs:
                name = verbs[verb]
                lines += [f"    {verb.lower()}:", f"      operationId: {q(name)}",
                          f"      summary: {q(summary_of(name))}"]
    return "\n".join(lines) + "\n"


SCHEMA_ROW = re.compile(r"^\s+(\"(?:[^\"\\]|\\.)*\"|\S+)\s.*\bsecret\b(?!\s+if)")


def secret_members(schema_files):
    names = set()
    for path in schema_files:
        with open(path, encoding="utf-8") as f:
            for raw in f:
                line = raw.split("#", 1)[0]
                m = SCHEMA_ROW.match(line)
                if not m:
                    continue
                key = m.group(1)
                if key.startswith('"'):
                    key = json.loads(key)
                if key.lower() not in CONTEXT_MASKED:
                    names.add(key.lower())
    return sorted(names)




def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True, help="the YAML file to write")
    ap.add_argument("--listing", action="append", default=[], help="a 'name | VERB | path' file")
    ap.add_argument("--secrets", help="a C++ header to write with the schemas' secret member names")
    ap.add_argument("--schema", action="append", default=[])
    ap.add_argument("endpoints", nargs="*")
    args = ap.parse_args()
    try:
        listings = [parse_listing(p) for p in args.listing]
        write_if_changed(args.out, yaml_text(collect(listings, args.endpoints)))
        if args.secrets:
            body = ",\n".join(f"    u{q(n)}" for n in secret_members(args.schema) or [""])
            write_if_changed(args.secrets, "\n".join([
                "// JSON member names marked secret in the schema declarations, lower case; generated.",
                "#pragma once", "", "#include <QStringView>", "", "namespace palvik {", "",
                                "inline constexpr QStringView kSchemaSecretMembers[] = {", body, "};", "",
                "} // namespace palvik", ""]))
    except (DeclError, OSError) as e:
        print(f"api_description_generator: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
