"""tools/plant-faults finds a fault's code however it is laid out, a fault whose code is gone is
reported as no longer applying while the others still run, and a run in which no test runs is an
error, never a fault that nothing caught."""

import argparse
import importlib.util
import shutil
import sys
import tempfile
import unittest
from importlib.machinery import SourceFileLoader
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "xvfb"))
from waits import run_to_the_end  # noqa: E402

TOOL = Path(__file__).resolve().parents[2] / "tools" / "plant-faults"
_loader = SourceFileLoader("plant_faults", str(TOOL))
plant_faults = importlib.util.module_from_spec(importlib.util.spec_from_loader("plant_faults", _loader))
_loader.exec_module(plant_faults)

CODE = """int clamp(int value) {
    if (value > kLimit)
        return kLimit;
    return value;
}
"""


def fault(old, new="", file="clamp.cpp"):
    return plant_faults.Fault("a fault", file, old, new)


class PlantFaultsTest(unittest.TestCase):
    def setUp(self):
        self.tree = Path(tempfile.mkdtemp(prefix="yubikao-faults-"))
        (self.tree / "clamp.cpp").write_text(CODE, encoding="utf-8")

    def tearDown(self):
        shutil.rmtree(self.tree)

    def planted(self, old, new):
        span, why = plant_faults.where_it_applies(fault(old, new), self.tree)
        self.assertIsNone(why)
        start, end = span
        return CODE[:start] + new.strip() + CODE[end:]

    def test_the_code_is_found_however_it_is_laid_out(self):
        for old in ("    if (value > kLimit)\n        return kLimit;",
                    "if (value > kLimit) return kLimit;",
                    "if(value>kLimit)\nreturn kLimit;"):
            with self.subTest(old=old):
                self.assertEqual(self.planted(old, "    if (value >= kLimit)\n        return 0;"),
                                 CODE.replace("if (value > kLimit)\n        return kLimit;",
                                              "if (value >= kLimit)\n        return 0;"))

    def test_a_fault_whose_code_is_gone_no_longer_applies(self):
        for old, file, why in (
                ("if (value < kLimit)", "clamp.cpp", "its code is not in the file"),
                ("return", "clamp.cpp", "its code is in the file 2 times"),
                ("return value;", "gone.cpp", "gone.cpp is gone")):
            with self.subTest(old=old, file=file):
                span, said = plant_faults.where_it_applies(fault(old, file=file), self.tree)
                self.assertIsNone(span)
                self.assertEqual(said, "no longer applies: " + why)

    def test_check_lists_the_faults_that_no_longer_apply_and_goes_on(self):
        faults = self.tree / "faults.txt"
        faults.write_text("fault: gone\nfile: no/such/file.cpp\n<<<<<<<\nx\n=======\ny\n>>>>>>>\n\n"
                          "fault: still here\nfile: tools/plant-faults\n<<<<<<<\n"
                          "def main():\n=======\ndef main ():\n>>>>>>>\n", encoding="utf-8")
        result = run_to_the_end([sys.executable, str(TOOL), "--check", str(faults)],
                                "plant-faults --check to end", capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("| gone | no/such/file.cpp | no longer applies: no/such/file.cpp is gone |",
                      result.stdout)
        self.assertNotIn("still here", result.stdout)
        self.assertIn("1 of 2 faults apply", result.stderr)

    def test_a_run_of_no_test_is_an_error(self):
        build = self.tree / "build"
        build.mkdir()
        (build / "CTestTestfile.cmake").write_text(
            f'add_test(passes "{sys.executable}" -c "")\n'
            'set_tests_properties(passes PROPERTIES LABELS "unit")\n', encoding="utf-8")
        options = argparse.Namespace(timeout=60, tests=None)
        self.assertEqual(plant_faults.run_tests(build, ["unit"], options), [])
        for labels, tests in ((["no-such-label"], None), (["unit"], "no-such-test")):
            with self.subTest(labels=labels, tests=tests), self.assertRaises(SystemExit) as stop:
                plant_faults.run_tests(build, labels, argparse.Namespace(timeout=60, tests=tests))
            self.assertIn("no test matches", str(stop.exception))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
