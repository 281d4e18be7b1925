#!/usr/bin/env python3
"""The client enumeration generator refuses declarations that would pair or label wrongly: the
build fails with the file, the line and what is wrong. The real declarations pass."""

import glob
import importlib.util
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
spec = importlib.util.spec_from_file_location("client_enum_generator",
                                              os.path.join(ROOT, "tools", "client_enum_generator.py"))
gen = importlib.util.module_from_spec(spec)
spec.loader.exec_module(gen)

SCHEMA = """\
enum ProbeStateENUM lists skip unknown
  open      "OPEN"
  closed    "CLOSED"
  $null     ""
"""

MESSAGES = """\
# a comment = not a key
stateOpen = Open
stateClosed = Closed
countOf(count: int) = {count} of them
"""


def run(enums):
    """The generator's error for the declaration text, or None when it passes."""
    with tempfile.TemporaryDirectory() as d:
        paths = {}
        for name, text in (("probe.schema", SCHEMA), ("app_en.msg", MESSAGES), ("probe.enums", enums)):
            paths[name] = os.path.join(d, name)
            with open(paths[name], "w", encoding="utf-8") as f:
                f.write(text)
        try:
            gen.main(["--out", os.path.join(d, "out"), "--schema", paths["probe.schema"],
                      "--messages", paths["app_en.msg"], paths["probe.enums"]])
        except gen.DeclError as e:
            return str(e)
    return None


class Refusals(unittest.TestCase):
    def test_the_real_declarations_pass(self):
        with tempfile.TemporaryDirectory() as d:
            args = ["--out", d, "--messages", os.path.join(ROOT, "src", "l10n", "app_en.msg")]
            for s in sorted(glob.glob(os.path.join(ROOT, "src", "api", "gen", "*.schema"))):
                args += ["--schema", s]
            gen.main(args + sorted(glob.glob(os.path.join(ROOT, "src", "data", "models", "enums", "*.enums"))))

    def test_a_sound_twin_passes(self):
        self.assertIsNone(run('enum ProbeStateENUM twin labels\n  unknown\n  open "OPEN" :stateOpen\n'
                              '  shut "CLOSED" :countOf(2) api=closed\n  local "LOCAL" api=-\n  none\n'))

    def test_each_fault_names_file_line_and_reason(self):
        cases = [
            # A misspelt member would be written as the backend's unknown, that is as null.
            ('enum ProbeStateENUM twin\n  unknown\n  opne "OPEN"\n', "probe.enums:3",
             "backend's ProbeStateENUM has no member opne"),
            ('enum ProbeStateENUM twin\n  unknown\n  shut "CLOSED" api=closd\n', "probe.enums:3",
             "has no member closd"),
            ('enum ProbeStateENUM twin\n  unknown\n  open "OPN"\n', "probe.enums:3",
             "the backend's open is 'OPEN'"),
            ('enum ProbeStateENUM twin\n  unknown\n  open "OPEN"\n  also api=open\n', "probe.enums:4",
             "open is claimed by open and also"),
            ('enum ProbeStateENUM\n  open "OPEN"\n  open\n', "probe.enums:3", "two members named open"),
            ('enum ProbeStateENUM\n  open "OPEN"\n  shut "OPEN"\n', "probe.enums:3", "the value 'OPEN' of open"),
            ('enum ProbeStateENUM labels\n  open :stateOpn\n', "probe.enums:2", "stateOpn, which the messages lack"),
            ('enum ProbeStateENUM labels\n  open :countOf\n', "probe.enums:2", "countOf takes arguments"),
            ('enum ProbeStateENUM labels\n  open :stateOpen(1)\n', "probe.enums:2", "stateOpen takes no argument"),
        ]
        for text, where, reason in cases:
            with self.subTest(text=text):
                error = run(text)
                self.assertIsNotNone(error)
                self.assertTrue(error.startswith(where + ":"), error)
                self.assertIn(reason, error)


if __name__ == "__main__":
    unittest.main()
