"""The chef scenes' own sound clips, synthesised (content_common.synth): the mouse's laugh, the slap,
the throw's whoosh, the bees' buzz (a loop) and the chef's six angry cries, a lower voice than the
granny's."""

import math
import random
import zlib

from content_common.synth import (
    RATE, TAU, exp_decay, fade_edges, frames, mix_into, noise, normalise, one_pole_lowpass, bandpass, soft_clip,
    sweep, times, voice, write_clip)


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


CHEF_CRIES = [
    (0.7, [(0, 170), (0.4, 210), (1, 140)], [(0, "a"), (0.6, "o"), (1, "u")]),
    (0.6, [(0, 190), (1, 150)], [(0, "e"), (1, "a")]),
    (0.9, [(0, 150), (0.3, 230), (1, 160)], [(0, "o"), (0.5, "a"), (1, "o")]),
    (0.5, [(0, 220), (1, 180)], [(0, "a"), (1, "e")]),
    (1.0, [(0, 240), (0.2, 260), (1, 120)], [(0, "a"), (1, "u")]),
    (0.8, [(0, 160), (0.5, 200), (1, 150)], [(0, "r"), (0.4, "a"), (1, "o")]),
]


def chef_cry(rng, index):
    seconds, pitch, vowels = CHEF_CRIES[index]
    v = voice(seconds, pitch, vowels, [(0, 0), (0.08, 1), (0.7, 0.8), (1, 0)], rng, jitter=0.01,
              vibrato=(5.0, 0.03), breath=0.1, q=5.0)
    return soft_clip(normalise(v, 1.0), 1.8)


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
