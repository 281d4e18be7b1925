#!/usr/bin/env python3
"""Writes the answers the wire benchmarks read: an order page and a store product page, each
made from the schema declarations with every key filled (lists hold one element, an order's
lines five), about 1 MB of JSON each."""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))

from schema_generator import Model, parse_file  # noqa: E402

MAX_DEPTH = 6  # records that nest each other stop here


def scalar(kind, key, n):
    if kind == "string":
        return f"{key}-{n:06d}-value-text-as-the-backend-fills-it-in-full"
    if kind == "int":
        return 123456 + n
    if kind == "double":
        return 59.913868 + n
    if kind == "bool":
        return n % 2 == 0
    if kind == "date-time":
        return f"2024-03-{5 + n % 20:02d}T14:30:{n % 60:02d}.000250Z"
    if kind == "date":
        return f"2024-03-{5 + n % 20:02d}"
    if kind == "map":
        return {"key": f"{key}-{n}", "count": n, "flag": True}
    raise ValueError(kind)


class Filler:
    def __init__(self, model, counts):
        self.model = model
        self.counts = counts  # list key -> element count
        self.n = 0

    def value(self, t, key, depth, stack):
        self.n += 1
        if t.kind == "enum":
            members = self.model.enums[t.name].members
            return members[self.n % len(members)]["json"] if members else None
        if t.kind == "schema":
            if depth >= MAX_DEPTH or stack.count(t.name) > 1:
                return None
            return self.record(t.name, depth + 1, stack + [t.name])
        if t.kind == "list":
            if t.elem.kind == "schema" and (depth >= MAX_DEPTH or stack.count(t.elem.name) > 1):
                return []
            count = self.counts.get(key, 1)
            return [self.value(t.elem, key, depth, stack) for _ in range(count)]
        return scalar(t.kind, key, self.n)

    def record(self, name, depth=0, stack=None):
        stack = stack or [name]
        out = {}
        for f in self.model.schemas[name].fields:
            out[f.key] = None if f.absent else self.value(f.type, f.key, depth, stack)
        return out


def page(model, list_name, count, counts):
    filler = Filler(model, counts)
    body = filler.record(list_name)
    item = next(f for f in model.schemas[list_name].fields if f.key == "items").type.elem.name
    body["items"] = [filler.record(item) for _ in range(count)]
    body["paging"] = {"pageNumber": 1, "pageSize": count, "totalCount": count * 7}
    return body


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("schemas", nargs="+")
    args = ap.parse_args()
    decls = []
    for path in sorted(args.schemas):
        decls.extend(parse_file(path))
    model = Model(decls)
    os.makedirs(args.out, exist_ok=True)
    pages = {
        "order_page.json": page(model, "OrderListResponse", 21, {"items": 5}),
        "store_product_page.json": page(model, "StoreProductSearchListResponse", 141, {}),
    }
    for name, body in pages.items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8") as f:
            json.dump(body, f, separators=(",", ":"), ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
