"""The chef scenes' own sound clips: synthesised (content_common.synth) the mouse's laugh, the slap, the
throw's whoosh and the loops of the bees' buzz, the fire, the electricity and the drums; spoken (content_common.speech)
the chef's six angry cries and his laugh, a lower voice than the granny's."""

import math
import random
import zlib

from content_common.speech import speak
from content_common.synth import (
    RATE, TAU, bandpass, exp_decay, fade_edges, frames, highpass, mix_into, noise, normalise, one_pole_lowpass,
    scale, soft_clip, sweep, times, voice, write_clip)


def laugh(rng):
    # Three squeaky "hee"s, each a little lower.
    out = []
    for i, f in enumerate([1250, 1150, 1050]):
        hee = voice(0.16, [(0, f), (1, f * 0.85)], [(0, "i"), (1, "e")], [(0, 0), (0.2, 1), (1, 0)], rng,
                    jitter=0.003, q=7.0)
        mix_into(out, hee, at=i * 0.19)
    return out


def slap(rng):
    n = frames(0.18)
    crack = times(bandpass(noise(0.18, rng), 2200, 1.2), exp_decay(n, 0.06))
    body = times(sweep(220, 90, 0.18), exp_decay(n, 0.1))
    return soft_clip(mix_into(crack, body, 0, 0.5), 2.0)


def whoosh(rng):
    n = frames(0.35)
    shaped = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return times(one_pole_lowpass(noise(0.35, rng), 1800), shaped)


def bees_loop(rng):
    # A swarm: a few detuned buzzing saws with a slow swell, a whole number of cycles so it loops.
    seconds = 2.0
    n = frames(seconds)
    out = [0.0] * n
    for f in (210.0, 216.0, 223.5, 231.0):
        phase = rng.random()
        for i in range(n):
            p = (phase + f * i / RATE) % 1.0
            out[i] += (2.0 * p - 1.0) * (0.75 + 0.25 * math.sin(TAU * 0.5 * i / RATE))
    return one_pole_lowpass(out, 1500)


# The chef's voice: a man's shouts and laugh spoken by espeak-ng, pitched down and driven harder than the
# granny's by sox (speech.py), so the two never sound alike.
CHEF_VOICE = "en-gb+m3"
CHEF_SHOUT = [["pitch", "-180"], ["overdrive", "8"], ["highpass", "90"], ["treble", "3"],
              ["reverb", "20", "50", "40", "100", "0", "-4"]]
CHEF_CRIES = [
    # (line, pitch 0..99, words a minute)
    ("Hey, you!", 40, 170),
    ("Stop it!", 45, 175),
    ("Filthy mouse!", 35, 165),
    ("Argh!", 30, 150),
    ("Get out of here!", 45, 180),
    ("Come back here!", 40, 175),
]


def chef_cry(rng, index):
    line, pitch, speed = CHEF_CRIES[index]
    return speak(line, CHEF_VOICE, pitch, speed, CHEF_SHOUT)


def chef_laugh(rng):
    return speak("ho ho ho, ha ha!", CHEF_VOICE, 38, 190, [["tremolo", "7", "30"]] + CHEF_SHOUT)


def fire_loop(rng):
    """Flames: a low roar of filtered noise under crackles, random in time and loud enough to pop."""
    seconds = 2.0
    n = frames(seconds)
    roar = one_pole_lowpass(one_pole_lowpass(noise(seconds, rng), 500), 700)
    out = [x * (0.8 + 0.2 * math.sin(TAU * 1.5 * i / RATE)) for i, x in enumerate(roar)]
    for _ in range(70):
        length = rng.uniform(0.003, 0.02)
        crack = times(highpass(noise(length, rng), 2500), exp_decay(frames(length), length))
        mix_into(out, crack, rng.uniform(0.0, seconds - 0.03), rng.uniform(0.2, 1.0))
    return out[:n]


def electric_loop(rng):
    """Electricity: a mains hum with its buzzing harmonics, broken by sharp arcing zaps."""
    seconds = 2.0
    n = frames(seconds)
    out = [0.0] * n
    for i in range(n):
        p = (100.0 * i / RATE) % 1.0
        out[i] = 0.35 * (2.0 * p - 1.0) + 0.25 * math.sin(TAU * 50.0 * i / RATE)
    out = soft_clip(out, 3.0)
    for _ in range(9):
        length = rng.uniform(0.04, 0.12)
        zap = times(bandpass(noise(length, rng), rng.uniform(2500, 5000), 1.5), exp_decay(frames(length), length))
        zap = [x * (1.0 if (k // 40) % 2 else 0.3) for k, x in enumerate(zap)]  # crackling on and off
        mix_into(out, scale(zap, 3.0), rng.uniform(0.0, seconds - 0.13))
    return [x * (0.6 + 0.4 * abs(math.sin(TAU * 0.5 * i / RATE))) for i, x in enumerate(out[:n])]


def drums_loop(rng):
    # Two bars of a rock beat at 120 bpm: kick on 1 and 3, snare on 2 and 4, hats on every eighth.
    seconds = 4.0
    out = [0.0] * frames(seconds)
    eighth = 0.25
    for step in range(16):
        at = step * eighth
        hat = times(bandpass(noise(0.05, rng), 8000, 2.0), exp_decay(frames(0.05), 0.015))
        mix_into(out, hat, at=at, gain=0.25)
        if step % 4 == 0:
            kick = times(sweep(120, 45, 0.25), exp_decay(frames(0.25), 0.08))
            mix_into(out, kick, at=at, gain=1.0)
        elif step % 4 == 2:
            snare = times(bandpass(noise(0.18, rng), 1800, 0.9), exp_decay(frames(0.18), 0.05))
            mix_into(out, snare, at=at, gain=0.7)
    return soft_clip(out[:frames(seconds)], 1.5)


SOUNDS = {
    "laugh": (laugh, False),
    "slap": (slap, False),
    "whoosh": (whoosh, False),
    "bees_loop": (bees_loop, True),
    "fire_loop": (fire_loop, True),
    "electric_loop": (electric_loop, True),
    "chef_laugh": (chef_laugh, False),
    "drums_loop": (drums_loop, True),
}
SOUNDS.update({f"chef_angry_{i + 1}": ((lambda rng, i=i: chef_cry(rng, i)), False) for i in range(len(CHEF_CRIES))})


def clip(name):
    return f"audio/Chef/{name}.wav"


def write_sounds():
    for name, (build, is_loop) in sorted(SOUNDS.items()):
        # Seeded by name, so adding a sound leaves the others unchanged.
        rng = random.Random(zlib.crc32(("chef/" + name).encode()))
        samples = normalise(build(rng))
        if not is_loop:
            samples = fade_edges(samples)
        write_clip(clip(name), samples)
