#!/usr/bin/env python3
"""Packs a target's sources into unity batches whose files can share one translation unit.

Files of a batch are compiled as one unit, so two files that each define the same name with
internal linkage (an anonymous namespace, a file-scope `static`, a macro) must not meet. This
reads each source roughly (comments and strings dropped, braces counted), collects those names
and fills the batches in path order, first fit, never putting two files with a common name
together. Files that do not exist yet (generated at build time) are batched in order with
nothing assumed about them.

Usage: unity_groups.py <batch size> <list file> <out folder> <prefix> <root>...
Writes <out folder>/<prefix>_<folder>_<n>.cpp, each including its sources by their path below
the first root that holds them (the roots are on the target's include path, so the generated files
name no absolute path and a compiler cache serves them to every clone), and prints the batched
sources.
A batch of one is left out: its source compiles as it is. So is a file that defines `main`: in a
static library its object must stay apart, linked only into what has no `main` of its own.
"""
import os
import re
import sys
import zlib

_COMMENT_LINE = re.compile(r'//[^\n]*')
_COMMENT_BLOCK = re.compile(r'/\*.*?\*/', re.S)
_RAW_STRING = re.compile(r'R"([^(\s]*)\((.*?)\)\1"', re.S)
_STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')
_CHAR = re.compile(r"'(?:\\.|[^'\\\n])*'")
_DEFINE = re.compile(r'^\s*#\s*define\s+(\w+)', re.M)
_PREPROCESSOR = re.compile(r'^\s*#[^\n]*(?:\\\n[^\n]*)*', re.M)
_TYPE = re.compile(r'(?:^|\s)(?:struct|class|enum(?:\s+class)?|union)\s+(\w+)\s*(?:final\s*)?(?::|$)')
_OPERATOR = re.compile(r'operator\s*([^\s(]+|\(\))\s*\(([^)]*)\)')
_ALIAS = re.compile(r'^using\s+(\w+)\s*=')
_NAMESPACE_ANON = re.compile(r'(?:^|\s)namespace\s*$')
_NAMESPACE_NAMED = re.compile(r'(?:^|\s)namespace\s+[\w:]+\s*$')
_STATIC = re.compile(r'^(?:template\s*<.*>\s*)?(?:\[\[[^\]]*\]\]\s*)*(?:inline\s+|constexpr\s+)*static\s')
_MAIN = '(main)'
_MAIN_DEFINITION = re.compile(r'^\s*int\s+main\s*\(', re.M)
_KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'sizeof', 'decltype', 'alignof', 'noexcept'}


def _strip(text):
    text = _COMMENT_BLOCK.sub(' ', _COMMENT_LINE.sub('', text))
    text = _RAW_STRING.sub('""', text)
    text = _STRING.sub('""', text)
    text = _CHAR.sub("''", text)
    return _PREPROCESSOR.sub('', text)


def _top_level(s, stop):
    """Index of the first of the characters in stop outside brackets, or -1."""
    depth = 0
    for i, c in enumerate(s):
        if depth == 0 and c in stop:
            return i
        if c in '([<':
            depth += 1
        elif c in ')]>':
            depth -= 1
    return -1


def _declared_name(statement):
    """The name a file-scope declaration introduces, or None."""
    s = ' '.join(statement.split())
    s = re.sub(r'^template\s*<.*?>\s*(?=[a-zA-Z_])', '', s)
    if not s or s.startswith(('using namespace', 'friend ', 'extern "', 'static_assert')):
        return None
    m = _ALIAS.match(s)
    if m:
        return m.group(1)
    m = _OPERATOR.search(s)
    if m:
        return 'operator' + m.group(1) + '(' + ' '.join(m.group(2).split()) + ')'
    m = _TYPE.search(s)
    if m and '(' not in s[:m.start(1)]:
        return m.group(1)
    cut = _top_level(s, '=(')
    head = s if cut < 0 else s[:cut]
    words = re.findall(r'[\w:]+', head)
    # A declaration has a type before its name; a bare `NAME(...)` is a macro use.
    if len(words) < 2:
        return None
    name = words[-1].split('::')[-1]
    if '::' in words[-1] or name in _KEYWORDS or not re.match(r'[A-Za-z_]\w*$', name):
        return None
    return name


def internal_names(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        raw = f.read()
    names = {'#' + m.group(1) for m in _DEFINE.finditer(raw)}
    text = _strip(raw)
    if _MAIN_DEFINITION.search(text):
        names.add(_MAIN)
    stack = []          # 'anon', 'ns' or 'other' per open brace
    statement = []

    def at_file_scope():
        return all(k != 'other' for k in stack)

    def take(stmt):
        if at_file_scope() and ('anon' in stack or _STATIC.match(stmt.strip())):
            name = _declared_name(stmt)
            if name:
                names.add(name)

    for token in re.split(r'([{};])', text):
        if token == '{':
            stmt = ''.join(statement).strip()
            last = stmt.split(';')[-1].strip()
            if _NAMESPACE_ANON.search(last):
                stack.append('anon')
            elif _NAMESPACE_NAMED.search(last) or last.startswith('extern "'):
                stack.append('ns')
            else:
                take(last)
                stack.append('other')
            statement = []
        elif token == '}':
            if stack:
                stack.pop()
            statement = []
        elif token == ';':
            take(''.join(statement))
            statement = []
        else:
            statement.append(token)
    return names


def _batch_folders(paths, size):
    """The folder each path is batched under: its own, or the nearest one above whose tree holds
    at least half a batch, so that small sibling folders share batches."""
    counts = {}
    for path in paths:
        folder = os.path.dirname(path)
        while True:
            counts[folder] = counts.get(folder, 0) + 1
            parent = os.path.dirname(folder)
            if parent == folder:
                break
            folder = parent
    top = os.path.commonpath(paths) if len(paths) > 1 else os.path.dirname(paths[0])
    chosen = {}
    for path in paths:
        folder = os.path.dirname(path)
        while counts[folder] * 2 < size and folder != top and len(folder) > len(top):
            folder = os.path.dirname(folder)
        chosen[path] = folder
    return chosen


def _batches(paths, size):
    """Batches of paths, in path order, per folder so that a new file moves only its neighbours."""
    batches = []        # [folder, names, paths]
    folders = _batch_folders(paths, size) if paths else {}
    for path in sorted(paths):
        names = internal_names(path) if os.path.exists(path) else set()
        if _MAIN in names:
            continue
        folder = folders[path]
        for batch in batches:
            if batch[0] == folder and len(batch[2]) < size and not (batch[1] & names):
                batch[1] |= names
                batch[2].append(path)
                break
        else:
            batches.append([folder, set(names), [path]])
    return [(b[0], b[2]) for b in batches if len(b[2]) > 1]


def _relative(path, roots):
    for root in roots:
        if os.path.commonpath([path, root]) == root:
            return os.path.relpath(path, root)
    sys.exit('unity_groups.py: ' + path + ' is under none of the roots')


def main():
    size = max(1, int(sys.argv[1]))
    with open(sys.argv[2], encoding='utf-8') as f:
        paths = [p for p in f.read().split('\n') if p]
    out, prefix = sys.argv[3], sys.argv[4]
    roots = sorted((os.path.abspath(r) for r in sys.argv[5:]), key=len, reverse=True)
    os.makedirs(out, exist_ok=True)
    written = set()
    per_folder = {}
    owners = {}
    for batch_folder, batch in _batches(paths, size):
        # Named by folder and place within it, so a batch added or removed in one folder renames
        # no batch of another (a renamed batch is a new file to the compiler cache).
        relative = _relative(batch_folder, roots)
        folder = re.sub(r'[^A-Za-z0-9]+', '_', relative).strip('_') or 'root'
        if owners.setdefault(folder, relative) != relative:     # "a_b/c" and "a/b_c"
            folder += '_%08x' % zlib.crc32(relative.encode())
        index = per_folder.get(folder, 0)
        per_folder[folder] = index + 1
        name = os.path.join(out, '%s_%s_%d.cpp' % (prefix, folder, index))
        text = '// Generated by cmake/unity_groups.py: these sources as one translation unit.\n'
        text += ''.join('#include "%s"\n' % _relative(p, roots).replace(os.sep, '/') for p in batch)
        old = open(name, encoding='utf-8').read() if os.path.exists(name) else None
        if old != text:     # an unchanged batch keeps its time stamp and is not rebuilt
            with open(name, 'w', encoding='utf-8') as f:
                f.write(text)
        written.add(name)
        for p in batch:
            print(p)
        print('=' + name)
    for stale in os.listdir(out):
        full = os.path.join(out, stale)
        if stale.startswith(prefix + '_') and full not in written:
            os.remove(full)


if __name__ == '__main__':
    main()
