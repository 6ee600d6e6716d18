"""The game's short sound clips and music loops, synthesised into content/audio/*.wav.

Every clip is mono, 22050 Hz, 16-bit PCM, and the output is the same on every run (each clip's random
source is seeded by its name), so regenerating changes no committed file unless a recipe changed.
"""

import math
import random
import zlib

from content_common.synth import (
    RATE, TAU, bandpass, envelope, exp_decay, fade_edges, frames, highpass, mix_into, noise, normalise,
    one_pole_lowpass, scale, silence, soft_clip, sweep, times, tone, voice, write_clip)
from content_common.speech import speak


# Sound effects

def meow(rng):
    return voice(0.7, [(0, 520), (0.3, 820), (0.7, 700), (1, 430)], [(0, "i"), (0.35, "a"), (0.8, "o"), (1, "u")],
                 [(0, 0), (0.08, 1), (0.75, 0.8), (1, 0)], rng, jitter=0.002, vibrato=(6.0, 0.02), q=6.0)


def cat_die(rng):
    return voice(0.95, [(0, 650), (0.2, 700), (1, 190)], [(0, "e"), (0.3, "a"), (1, "u")],
                 [(0, 0), (0.06, 1), (0.6, 0.7), (1, 0)], rng, jitter=0.004, vibrato=(7.0, 0.04), q=5.0)


def cat_jump(rng):
    n = frames(0.3)
    body = times(sweep(260, 950, 0.3, "triangle"), exp_decay(n, 0.3))
    whoosh = times(bandpass(noise(0.3, rng), 1800, 1.5), envelope(n, 0.05, 0.2))
    return mix_into(body, whoosh, 0, 0.5)


def item_drop(rng):
    n = frames(0.4)
    thud = times(sweep(140, 55, 0.4), exp_decay(n, 0.35))
    knock = times(one_pole_lowpass(noise(0.4, rng), 900), exp_decay(n, 0.08))
    return mix_into(thud, knock, 0, 1.5)


def item_grab(rng, centre, length):
    n = frames(length)
    swish = bandpass(noise(length, rng), centre, 2.0)
    swish = times(swish, envelope(n, length * 0.3, length * 0.6))
    tick = times(tone(centre * 1.5, 0.03, "triangle"), exp_decay(frames(0.03), 0.03))
    return mix_into(swish, tick, length * 0.25, 0.4)


def punch(rng):
    n = frames(0.3)
    thump = times(sweep(110, 45, 0.3), exp_decay(n, 0.25))
    smack = times(one_pole_lowpass(noise(0.3, rng), 2500), exp_decay(n, 0.05))
    return soft_clip(mix_into(thump, smack, 0, 1.2), 2.5)


def button_pop(rng):
    n = frames(0.09)
    return times(sweep(1300, 600, 0.09), exp_decay(n, 0.09))


def bell(freq, seconds, partials=((1.0, 1.0), (2.0, 0.4), (3.0, 0.2))):
    n = frames(seconds)
    out = [0.0] * n
    for ratio, gain in partials:
        decay = exp_decay(n, seconds / ratio ** 0.5)
        for i in range(n):
            out[i] += gain * math.sin(TAU * freq * ratio * i / RATE) * decay[i]
    return out


def gem_pickup(rng):
    out = silence(0.45)
    for k, (at, f) in enumerate(((0.0, 1318.5), (0.07, 1975.5), (0.14, 2637.0))):
        mix_into(out, bell(f, 0.3), at, 1.0 - 0.15 * k)
    return out


def key_pickup(rng):
    out = silence(0.55)
    metallic = ((1.0, 1.0), (2.76, 0.5), (5.40, 0.25), (8.93, 0.12))
    for at, f in ((0.0, 1600), (0.09, 2100), (0.2, 1850)):
        mix_into(out, bell(f, 0.35, metallic), at, 0.8)
    return out


def glass_break(rng):
    out = times(highpass(noise(0.8, rng), 3000), exp_decay(frames(0.8), 0.25))
    out = scale(out, 0.6)
    for _ in range(28):
        at = rng.uniform(0.0, 0.45)
        f = rng.uniform(2500, 7500)
        ping = bell(f, rng.uniform(0.08, 0.3), ((1.0, 1.0), (2.3, 0.3)))
        mix_into(out, ping, at, rng.uniform(0.15, 0.45))
    return out[: frames(0.8)]


def balloon_pop(rng):
    n = frames(0.22)
    crack = times(noise(0.22, rng), exp_decay(n, 0.04))
    body = times(sweep(180, 70, 0.22), exp_decay(n, 0.12))
    return soft_clip(mix_into(crack, body, 0, 0.7), 3.0)


def dart_hit(rng):
    n = frames(0.22)
    wood = times(bandpass(noise(0.22, rng), 850, 12.0), exp_decay(n, 0.18))
    tap = times(noise(0.22, rng), exp_decay(n, 0.015))
    return mix_into(scale(wood, 4.0), tap, 0, 0.6)


def gun_shot(rng):
    n = frames(0.35)
    pew = times(sweep(1800, 220, 0.35, "square"), exp_decay(n, 0.3))
    pew = one_pole_lowpass(pew, 4000)
    burst = times(noise(0.35, rng), exp_decay(n, 0.05))
    return mix_into(pew, burst, 0, 0.6)


def mole_hit(rng):
    n = frames(0.25)
    bonk = times(sweep(480, 210, 0.25, "triangle"), exp_decay(n, 0.22))
    knock = times(bandpass(noise(0.25, rng), 600, 4.0), exp_decay(n, 0.04))
    return mix_into(bonk, knock, 0, 2.0)


# The granny's voice: her shouts and her cackle, spoken by espeak-ng in its old woman's voice and shaped
# by sox (speech.py) into an outburst: driven hard, brightened, in a small room.
GRANNY_VOICE = "en-gb+grandma"
GRANNY_SHOUT = [["overdrive", "6"], ["highpass", "150"], ["treble", "4"], ["reverb", "15", "50", "30", "100", "0", "-4"]]
GRANNY_CRIES = [
    # (line, pitch 0..99, words a minute)
    ("Hey!", 78, 170),
    ("Stop that!", 72, 175),
    ("Oh no, no, no!", 70, 190),
    ("Naughty cat!", 75, 175),
    ("Grrr, you rascal!", 55, 165),
    ("Get out of here!", 80, 185),
]


def granny_cry(rng, index):
    line, pitch, speed = GRANNY_CRIES[index]
    return speak(line, GRANNY_VOICE, pitch, speed, GRANNY_SHOUT)


def granny_laugh(rng):
    # A cackle: short "heh"s wobbling in loudness.
    return speak("heh heh heh heh heh!", GRANNY_VOICE, 88, 210, [["tremolo", "9", "35"]] + GRANNY_SHOUT)


# Loops

def note_freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def note(midi, seconds, shape, gain, release=0.03):
    n = frames(seconds)
    return scale(times(tone(note_freq(midi), seconds, shape), envelope(n, 0.005, release, 0.7, seconds * 0.3)), gain)


def drum_kick(rng):
    n = frames(0.18)
    return times(sweep(150, 45, 0.18), exp_decay(n, 0.16))


def drum_hat(rng):
    n = frames(0.05)
    return times(highpass(noise(0.05, rng), 6000), exp_decay(n, 0.04))


def drum_snare(rng):
    n = frames(0.15)
    body = times(tone(190, 0.15, "triangle"), exp_decay(n, 0.08))
    rattle = times(bandpass(noise(0.15, rng), 3000, 0.8), exp_decay(n, 0.12))
    return mix_into(scale(body, 0.6), rattle, 0, 1.0)


def sequence(length, step, pattern, make):
    """Places `make(value)` at each step of `pattern` that is not None; the result is exactly `length`."""
    out = silence(length)
    for k, value in enumerate(pattern):
        if value is not None:
            mix_into(out, make(value), k * step)
    return wrap(out, frames(length))


def wrap(samples, n):
    """Folds anything past n samples back onto the start, so the loop joins without a click."""
    out = samples[:n] + [0.0] * max(0, n - len(samples))
    for i, x in enumerate(samples[n:]):
        out[i % n] += x
    return out


def music(rng, tempo, melody, bass, shape, kick, snare, hats):
    beat = 60.0 / tempo
    step = beat / 2  # eighth notes
    length = 16 * step  # two bars of 4/4 at 120 bpm: 4 s
    out = silence(length)
    mix_into(out, sequence(length, step, melody, lambda m: note(m, step * 0.95, shape, 0.35)))
    mix_into(out, sequence(length, step, bass, lambda m: note(m, step * 1.9, "triangle", 0.45, 0.06)))
    mix_into(out, sequence(length, step, kick, lambda _: drum_kick(rng)), 0, 0.8)
    mix_into(out, sequence(length, step, snare, lambda _: drum_snare(rng)), 0, 0.35)
    mix_into(out, sequence(length, step, hats, lambda _: drum_hat(rng)), 0, 0.25)
    return wrap(out, frames(length))


_ = None
KICKS = [1, _, _, _, 1, _, _, _, 1, _, _, _, 1, _, 1, _]
SNARES = [_, _, 1, _, _, _, 1, _, _, _, 1, _, _, _, 1, _]
HATS = [1] * 16


def music_1(rng):  # playful, C major
    melody = [72, 76, 79, 76, 77, 76, 74, _, 72, 76, 79, 84, 83, 79, 77, 74]
    bass = [48, _, 48, _, 53, _, 53, _, 55, _, 55, _, 48, _, 55, _]
    return music(rng, 120, melody, bass, "square", KICKS, SNARES, HATS)


def music_2(rng):  # sneaky, A minor
    melody = [69, _, 72, 69, 76, _, 75, 76, 69, _, 72, 74, 72, 71, 69, _]
    bass = [45, _, 45, 45, 41, _, 41, 41, 43, _, 43, 43, 40, _, 44, _]
    return music(rng, 120, melody, bass, "triangle", [1, _, _, 1, _, _, 1, _, 1, _, _, 1, _, _, 1, _], SNARES,
                 [_, 1] * 8)


def music_3(rng):  # bouncy, F major
    melody = [77, 81, 84, 81, 82, 79, 76, 79, 77, 81, 84, 89, 88, 84, 82, 79]
    bass = [41, _, 48, _, 46, _, 48, _, 41, _, 48, _, 43, _, 48, _]
    return music(rng, 120, melody, bass, "saw", KICKS, [_, _, _, _, 1, _, _, _, _, _, _, _, 1, _, _, 1], HATS)


def granny_chase_loop(rng):
    """Tense chase music: a pulsing minor-second bass ostinato with hats, 16 steps at 200 bpm (2.4 s)."""
    step = 60.0 / 200 / 2  # 0.15 s
    length = 16 * step
    bass = [40, 40, 41, 40, 40, 40, 41, 43] * 2
    out = sequence(length, step, bass, lambda m: one_pole_lowpass(note(m, step * 0.9, "square", 0.5, 0.02), 1200))
    stab = [76, _, _, _, 77, _, _, _, 76, _, _, _, 79, _, 77, _]
    mix_into(out, sequence(length, step, stab, lambda m: note(m, step * 0.6, "saw", 0.2)))
    mix_into(out, sequence(length, step, [1] * 16, lambda _: drum_hat(rng)), 0, 0.3)
    mix_into(out, sequence(length, step, [1, _, _, _] * 4, lambda _: drum_kick(rng)), 0, 0.7)
    return wrap(out, frames(length))


def footsteps_loop(rng):
    """Two soft steps a second, heel then toe."""
    length = 1.0

    def step_sound(_):
        n = frames(0.12)
        heel = times(one_pole_lowpass(noise(0.12, rng), 700), exp_decay(n, 0.06))
        thud = times(sweep(90, 50, 0.12), exp_decay(n, 0.09))
        return mix_into(scale(heel, 1.5), thud, 0, 0.8)

    return sequence(length, 0.5, [1, 1], step_sound)


# Output

# name -> (builder, is a seamless loop)
SOUNDS = {
    "meow": (meow, False),
    "cat_jump": (cat_jump, False),
    "cat_die": (cat_die, False),
    "item_drop": (item_drop, False),
    "item_grab_1": (lambda rng: item_grab(rng, 1400, 0.18), False),
    "item_grab_2": (lambda rng: item_grab(rng, 2200, 0.15), False),
    "item_grab_3": (lambda rng: item_grab(rng, 900, 0.24), False),
    "punch": (punch, False),
    "button_pop": (button_pop, False),
    "gem_pickup": (gem_pickup, False),
    "key_pickup": (key_pickup, False),
    "glass_break": (glass_break, False),
    "balloon_pop": (balloon_pop, False),
    "dart_hit": (dart_hit, False),
    "gun_shot": (gun_shot, False),
    "mole_hit": (mole_hit, False),
    "granny_laugh": (granny_laugh, False),
    "granny_chase_loop": (granny_chase_loop, True),
    "footsteps_loop": (footsteps_loop, True),
    "music_1": (music_1, True),
    "music_2": (music_2, True),
    "music_3": (music_3, True),
}
for _i in range(len(GRANNY_CRIES)):
    SOUNDS["granny_angry_%d" % (_i + 1)] = ((lambda i: lambda rng: granny_cry(rng, i))(_i), False)


def write_sounds():
    for name, (build, is_loop) in sorted(SOUNDS.items()):
        # Seeded by name, so adding a sound leaves the others unchanged.
        rng = random.Random(zlib.crc32(name.encode()))
        samples = normalise(build(rng))
        if not is_loop:
            samples = fade_edges(samples)
        write_clip(f"audio/{name}.wav", samples)
