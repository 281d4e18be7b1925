#!/usr/bin/env python3
"""The generator refuses a broken catalogue: each fault of the data files fails the build with
the file, the line and what is wrong. Runs in one process, as the generator is imported."""

import importlib.util
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
module_def = importlib.util.spec_from_file_location("gen_l10n", os.path.join(ROOT, "tools", "gen_l10n.py"))
gen = importlib.util.module_from_spec(module_def)
module_def.loader.exec_module(gen)

LANGS = [lang for lang, _, _ in gen.LANGUAGES]


def check(appends, source=os.path.join(HERE, "fixture")):
    """Errors of the catalogue at source with (language, line) pairs appended."""
    with tempfile.TemporaryDirectory() as d:
        for lang in LANGS:
            shutil.copy(os.path.join(source, f"app_{lang}.msg"), d)
            with open(os.path.join(d, f"app_{lang}.msg"), "a", encoding="utf-8") as f:
                for target, line in appends:
                    if target == lang:
                        f.write("\n" + line + "\n")
        errors = gen.Errors()
        gen.check(d, errors)
        return errors.items


def everywhere(line):
    return [(lang, line) for lang in LANGS]


def all_but(missing, line):
    return [(lang, line) for lang in LANGS if lang != missing]


def declared(declaration, text, **texts):
    """The key declared in English, its text in every language, or the one given for a language."""
    key = declaration.split("(")[0]
    return [("en", f"{declaration} = {texts.get('en', text)}")] + \
        [(lang, f"{key} = {texts.get(lang, text)}") for lang in LANGS if lang != "en"]


class Refusals(unittest.TestCase):
    def test_sound_catalogues_pass(self):
        self.assertEqual(check([]), [])
        self.assertEqual(check([], os.path.join(ROOT, "src", "l10n")), [])

    def test_each_fault_fails_with_its_reason(self):
        declared_elsewhere = [("en", "zzProbe(who: String) = {who}"), ("da", "zzProbe(who: String) = {who}")] + \
            [(lang, "zzProbe = {who}") for lang in LANGS if lang not in ("en", "da")]
        cases = [
            ("missing text", all_but("sv", "zzProbe = x"), "app_sv.msg:0: error: key 'zzProbe' has no text"),
            ("twice in a file", [("en", "zzProbe = a"), ("en", "zzProbe = b")] + all_but("en", "zzProbe = a"),
             "key 'zzProbe' appears twice"),
            ("undeclared parameter", everywhere("zzProbe = {who}"), "uses parameter 'who'"),
            ("declared outside English", declared_elsewhere, "app_da.msg"),
            ("plural without other", everywhere("zzProbe(n: int) = {n, plural, =1{one}}"), "lacks its other form"),
            ("plural in another language without other",
             [("en", "zzProbe(n: int) = {n, plural, other{x}}")] + all_but("en", "zzProbe = {n, plural, =0{y}}"),
             "lacks its other form"),
            ("key not in English", [("fi", "zzProbe = x")], "key 'zzProbe' is not in app_en.msg"),
            ("keyword key", everywhere("delete = x"), "double its last letter ('deletee')"),
            ("unknown escape", everywhere("zzProbe = a\\tb"), "unknown escape"),
            ("lone brace", everywhere("zzProbe = a } b"), "unexpected '}'"),
            ("unclosed plural", everywhere("zzProbe(n: int) = {n, plural, other{x}"), "not closed"),
            ("plural over a text", everywhere("zzProbe(n: String) = {n, plural, other{x}}"), "not an int"),
            ("unknown type", everywhere("zzProbe(n: double) = {n}"), "a parameter must be written"),
            ("no separator", everywhere("zzProbe=x"), "an entry must be 'key = text'"),
            ("empty text", all_but("nb", "zzProbe = x") + [("nb", "zzProbe =")], "key 'zzProbe' has an empty text"),
            ("hash in a plural form", everywhere("zzProbe(n: int) = {n, plural, =1{one} other{# items}}"),
             "prints as '#'"),
            ("dropped parameter", declared("zzProbe(who: String)", "hi {who}", de="hallo"),
             "app_de.msg:10: error: key 'zzProbe' leaves out parameter 'who'"),
            # Listed keys drop only the parameters, and in the languages, that the list names.
            ("listed key in another language", declared("availableToReserve(quantity: int)", "A ({quantity})",
                                                        de="Verfügbar"),
             "app_de.msg:10: error: key 'availableToReserve' leaves out"),
        ]
        for name, appends, expected in cases:
            with self.subTest(name):
                errors = check(appends)
                self.assertTrue(any(expected in e for e in errors), f"{name}: {errors}")

    def test_an_empty_text_names_the_file_and_line(self):
        errors = check(everywhere("loginTitle ="))
        self.assertIn(os.path.join("app_en.msg") + ":10: error: key 'loginTitle' has an empty text",
                      "\n".join(e[e.rindex(os.sep) + 1:] for e in errors))

    def test_allowed_drops_and_escaped_hash_pass(self):
        self.assertEqual(check(declared("availableToReserve(quantity: int)", "A ({quantity})", fi="Saatavilla")), [])
        self.assertEqual(check(declared("zzProbe(n: int)", "#{n, plural, =1{\\u{23}1} other{{n}}}")), [])

    def test_main_exits_non_zero_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as src, tempfile.TemporaryDirectory() as out:
            for lang in LANGS:
                shutil.copy(os.path.join(HERE, "fixture", f"app_{lang}.msg"), src)
            with open(os.path.join(src, "app_nb.msg"), "a", encoding="utf-8") as f:
                f.write("notInEnglish = x\n")
            sys.argv = ["gen_l10n.py", "--input-dir", src, "--output-dir", out]
            self.assertEqual(gen.main(), 1)
            self.assertEqual(os.listdir(out), [])


if __name__ == "__main__":
    unittest.main()
