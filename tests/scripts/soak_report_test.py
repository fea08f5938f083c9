#!/usr/bin/env python3
"""scripts/soak-report on made-up runs: the figures it reads from the trace and the memory
samples, the scenes never reached, and the runs it fails (a crash, a non-zero exit, nodes that
keep growing)."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "soak-report")
GAME = "Loading_Screen MainScreen LevelScreen Rocket_Pop Germs_Hits"


def trace(nodes, scenes=("Loading_Screen", "MainScreen", "LevelScreen", "Rocket_Pop", "LevelScreen")):
    lines = [{"t": 0.0, "ev": "log", "text": "MONKEY: scenes of the game: " + GAME}]
    lines += [{"t": i * 0.5, "ev": "running", "name": n} for i, n in enumerate(scenes)]
    lines += [{"t": 60.0 * (i + 1), "ev": "log", "text": f"MONKEY: t={60 * (i + 1)} nodes={n} scene=LevelScreen textures={20 + n // 10}MB"}
              for i, n in enumerate(nodes)]
    end = 60.0 * (len(nodes) + 1)
    lines.append({"t": end, "ev": "log", "text": f"MONKEY: 99 random moves in {end} s of game time; 30 nodes alive"})
    return "".join(json.dumps(line) + "\n" for line in lines)


STEADY = [40, 140, 35, 120, 40, 150, 30, 145]
GROWING = [40, 140, 35, 150, 300, 400, 500, 600]

# (name, nodes, exit code, trace tail, report exit, words the report must hold)
CASES = [
    ("steady", STEADY, 0, "", 0, ["exit 0", "peak resident 300.0 MB", "at most 140 in the first quarter, 145 in the last (bound 310)",
                                  "bounded", "    2  LevelScreen", "    1  Rocket_Pop",
                                  "scenes never reached: Germs_Hits", "result: ok",
                                  "textures by quarter (median / most, MB): 34 / 34, 32 / 32, 35 / 35, 34 / 34"]),
    ("growing", GROWING, 0, "", 1, ["GROWING", "live nodes grew from at most 140 to 600"]),
    ("crashed", STEADY[:3], 139, '{"t":200.0,"ev":"lo', 1,
     ["killed by signal 11", "too few samples", "the program ended with killed by signal 11"]),
    ("failed", STEADY, 4, "", 1, ["exit 4", "the program ended with exit 4"]),
]


class SoakReportTest(unittest.TestCase):
    def test_cases(self):
        for name, nodes, rc, tail, want_rc, words in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as out:
                with open(os.path.join(out, "trace.jsonl"), "w") as f:
                    f.write(trace(nodes) + tail)
                with open(os.path.join(out, "memory.tsv"), "w") as f:
                    f.write("wall\trss_kb\thwm_kb\n5\t102400\t102400\n10\t204800\t307200\n15\t153600\t307200\n")
                run = subprocess.run([sys.executable, SCRIPT, out, str(rc), "600"], capture_output=True, text=True)
                self.assertEqual(run.returncode, want_rc, run.stdout + run.stderr)
                for w in words:
                    self.assertIn(w, run.stdout)
                with open(os.path.join(out, "report.txt")) as f:
                    self.assertEqual(f.read(), run.stdout)


if __name__ == "__main__":
    unittest.main()
