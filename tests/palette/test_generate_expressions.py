"""The expressions generator stops the build when the recipes and their
keywords do not match.

Usage: test_generate_expressions.py <generate_expressions.py> <expression-keywords.tsv>

Each case damages the real keywords table and expects the generator to
fail with a message that names the fault, instead of writing a table with
an expression the finder cannot find by a Latin word.
"""

import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR, KEYWORDS = sys.argv[1:3]

# (case, line to damage (its start), damaged line or None to drop it, expected message)
CASES = [
    ("a recipe without keywords", "كسر حرفين", None, "has no keywords"),
    ("a strip expression without keywords", "strip 5\t", None, "strip's expression 5 has no keywords"),
    ("keywords of no recipe", "strip 5\t", "strip 5\tfunction head\nكسر ثلاثة\tfraction", "keywords for no recipe"),
    ("capital letters", "اقتضاء\t", "اقتضاء\tImplies", "not lower-case Latin words"),
    ("no keywords", "اقتضاء\t", "اقتضاء\t", "not lower-case Latin words"),
    ("a missing column", "اقتضاء\t", "اقتضاء", "expected 2 tab-separated columns"),
    ("a recipe twice", "اقتضاء\t", "اقتضاء\timplies\nاقتضاء\timplication", "appears twice"),
]


class GenerateExpressionsTest(unittest.TestCase):
    def run_generator(self, keywords_text):
        with tempfile.TemporaryDirectory() as folder:
            keywords = os.path.join(folder, "expression-keywords.tsv")
            output = os.path.join(folder, "ExpressionTables.inc")
            with open(keywords, "w", encoding="utf-8") as out:
                out.write(keywords_text)
            result = subprocess.run([sys.executable, GENERATOR, keywords, output], capture_output=True, text=True)
            return result, os.path.exists(output)

    def test_the_real_table_generates(self):
        with open(KEYWORDS, encoding="utf-8") as source:
            result, written = self.run_generator(source.read())
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(written)

    def test_damage_stops_the_build(self):
        with open(KEYWORDS, encoding="utf-8") as source:
            lines = source.read().split("\n")
        for case, start, damaged, message in CASES:
            with self.subTest(case):
                index = next(i for i, line in enumerate(lines) if line.startswith(start))
                changed = lines[:index] + ([] if damaged is None else [damaged]) + lines[index + 1:]
                result, written = self.run_generator("\n".join(changed))
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertFalse(written)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
