#!/usr/bin/env python3
"""The spoken clips of the content tools: the same line comes out the same every time (the content check
compares bytes), trimmed so a shout starts when it is played; without espeak-ng and sox the generator
stops with a message naming the packages instead of writing silence or passing the check."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "content")
sys.path.insert(0, TOOLS)
from content_common import speech  # noqa: E402
from content_common.synth import RATE  # noqa: E402

HAVE_TOOLS = all(shutil.which(p) for p in speech.TOOLS)


@unittest.skipUnless(HAVE_TOOLS, "espeak-ng and sox are not installed (scripts/deps.sh)")
class Spoken(unittest.TestCase):
    def test_a_line_is_the_same_every_time_and_starts_at_once(self):
        shape = [["overdrive", "6"], ["reverb", "15", "50", "30", "100", "0", "-4"]]
        first = speech.speak("Stop that!", "en-gb+grandma", 72, 175, shape)
        self.assertEqual(first, speech.speak("Stop that!", "en-gb+grandma", 72, 175, shape))
        self.assertGreater(len(first), RATE * 0.2)
        self.assertGreater(max(abs(x) for x in first[: RATE // 50]), 0.005, "the leading silence is trimmed")


class MissingTools(unittest.TestCase):
    def test_the_generator_names_the_packages(self):
        with tempfile.TemporaryDirectory() as bare:
            os.symlink(sys.executable, os.path.join(bare, "python3"))
            run = subprocess.run([os.path.join(bare, "python3"), os.path.join(TOOLS, "generate.py"), "--check"],
                                 env={"PATH": bare}, capture_output=True, text=True)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("espeak-ng", run.stderr)
        self.assertIn("sox", run.stderr)
        self.assertIn("scripts/deps.sh", run.stderr)


if __name__ == "__main__":
    unittest.main()
