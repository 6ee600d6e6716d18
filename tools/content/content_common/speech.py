"""Spoken clips for the content generators: a line said by espeak-ng, shaped by sox, read back as samples.

Both programs are Debian packages (scripts/deps.sh installs them). Their output is the same on every run
for a given package version: espeak-ng has no randomness, and sox runs in repeatable mode (-R) with no
dithering (-D) at fixed rates, writing raw 16-bit mono at synth.RATE so no header varies. The text, voice
and every option come from the generators' own tables, never from outside input.
"""

import shutil
import struct
import subprocess

from .synth import RATE

# Which package each program comes from, for the message when one is missing.
TOOLS = {"espeak-ng": "espeak-ng", "sox": "sox"}


class SpeechToolMissing(RuntimeError):
    pass


def require_tools():
    missing = [pkg for prog, pkg in TOOLS.items() if shutil.which(prog) is None]
    if missing:
        raise SpeechToolMissing(
            "the voice clips are spoken by espeak-ng and shaped by sox, and this machine lacks: "
            + " ".join(missing) + " (run scripts/deps.sh, or: apt-get install " + " ".join(missing) + ")")


def versions():
    """The programs' own version lines: the clips are byte-for-byte the same only for the same versions."""
    require_tools()
    speak = subprocess.run(["espeak-ng", "--version"], capture_output=True, text=True, check=True).stdout
    sox = subprocess.run(["sox", "--version"], capture_output=True, text=True, check=True).stdout
    return speak.split(" Data at")[0].strip(), sox.strip()


def speak(text, voice, pitch=50, speed=170, effects=()):
    """`text` said in espeak-ng's `voice` (e.g. "en-gb+grandma") at `pitch` (0..99) and `speed` (words a
    minute), then through the sox `effects` (each a list of arguments); floats about -1..1 at RATE Hz."""
    require_tools()
    said = subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-a", "120", "--stdout",
                           text], capture_output=True, check=True).stdout
    shape = ["sox", "-R", "-D", "-V1", "-t", "wav", "-",
             "-t", "raw", "-e", "signed-integer", "-b", "16", "-c", "1", "-r", str(RATE), "-"]
    # espeak-ng pads the line with silence: trimmed at both ends so a shout starts when it is played.
    shape += ["silence", "1", "0.005", "0.5%", "reverse", "silence", "1", "0.005", "0.5%", "reverse"]
    for effect in effects:
        shape += list(effect)
    shape += ["rate", "-h", str(RATE)]
    raw = subprocess.run(shape, input=said, capture_output=True, check=True).stdout
    count = len(raw) // 2
    return [x / 32768.0 for x in struct.unpack("<%dh" % count, raw[: count * 2])]
