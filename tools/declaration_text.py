"""Text helpers shared by the declaration generators (schemas, client enumerations, endpoints),
so that they name C++ things alike and read comments alike."""

import re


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
