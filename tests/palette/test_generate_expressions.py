"""The expressions generator stops the build on a damaged table of ready
expressions.

Usage: test_generate_expressions.py <generate_expressions.py> <ready-expressions.tsv>

Each case damages one line of the real table and expects the generator to
fail with a message that names the fault and the line, instead of writing
a table with an expression the finder cannot find or the palette cannot
type.
"""

import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR, TABLE = sys.argv[1:3]

# (case, line to damage (its start), damaged line or None to drop it, expected message)
CASES = [
    ("capital letters", "اقتضاء\t", "اقتضاء\tImplies\t- / ---\ttext:س\tAlgebra 28\ttext:ص",
     "not lower-case Latin words"),
    ("no keywords", "اقتضاء\t", "اقتضاء\t\t- / ---\ttext:س\tAlgebra 28\ttext:ص", "not lower-case Latin words"),
    ("a missing column", "اقتضاء\t", "اقتضاء\timplies\tAlgebra 28", "found 3 columns"),
    ("a name twice", "اقتضاء\t", "اقتضاء\timplies\t- / -\tAlgebra 28\nاقتضاء\timplication\t- / -\tAlgebra 28",
     "appears twice"),
    ("no name", "اقتضاء\t", "\timplies\t- / -\tAlgebra 28", "only a strip cell"),
    ("a padded name", "اقتضاء\t", "اقتضاء \timplies\t- / -\tAlgebra 28", "padded"),
    ("an unknown panel", "اقتضاء\t", "اقتضاء\timplies\t- / -\tAlgebre 28", "unknown panel 'Algebre'"),
    ("a cell out of range", "اقتضاء\t", "اقتضاء\timplies\t- / -\tAlgebra 56", "is not 0 to 55"),
    ("a strip cell out of range", "\tfunction head", "\tfunction head\t- / -\tStrip 6", "no cell 6"),
    ("an empty text", "اقتضاء\t", "اقتضاء\timplies\t- / --\tAlgebra 28\ttext:", "types nothing"),
    ("a piece of no kind", "اقتضاء\t", "اقتضاء\timplies\t- / --\tAlgebra 28\tس", "neither"),
    ("a role short", "اقتضاء\t", "اقتضاء\timplies\t- / --\ttext:س\tAlgebra 28\ttext:ص", "one role per piece"),
]


class GenerateExpressionsTest(unittest.TestCase):
    def run_generator(self, text):
        with tempfile.TemporaryDirectory() as folder:
            table = os.path.join(folder, "ready-expressions.tsv")
            output = os.path.join(folder, "ExpressionTables.inc")
            with open(table, "w", encoding="utf-8") as out:
                out.write(text)
            result = subprocess.run([sys.executable, GENERATOR, table, output], capture_output=True, text=True)
            return result, os.path.exists(output)

    def test_the_real_table_generates(self):
        with open(TABLE, encoding="utf-8") as source:
            result, written = self.run_generator(source.read())
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(written)

    def test_damage_stops_the_build(self):
        with open(TABLE, encoding="utf-8") as source:
            lines = source.read().split("\n")
        for case, start, damaged, message in CASES:
            with self.subTest(case):
                index = next(i for i, line in enumerate(lines) if line.startswith(start))
                changed = lines[:index] + ([] if damaged is None else [damaged]) + lines[index + 1:]
                result, written = self.run_generator("\n".join(changed))
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertRegex(result.stderr, r"ready-expressions\.tsv:\d+: ")
                self.assertFalse(written)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
