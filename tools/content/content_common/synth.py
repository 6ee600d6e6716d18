"""Sound synthesis for the content generators: oscillators, noise, filters, envelopes, a formant voice and
the clip writer. Standard library only; every function is deterministic given its random source.

All samples are floats about -1..1 at RATE Hz; `write_clip` normalises nothing, so callers do.
"""

import math

from .writers import write_wav

RATE = 22050
TAU = 2.0 * math.pi
PEAK = 0.8  # normalised peak, a little headroom below full scale


# Building blocks

def frames(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * frames(seconds)


def mix_into(dst, src, at=0.0, gain=1.0):
    """Adds `src` into `dst` starting at `at` seconds, growing `dst` when needed."""
    start = frames(at)
    end = start + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, x in enumerate(src):
        dst[start + i] += x * gain
    return dst


def envelope(n, attack, release, sustain_level=1.0, decay=0.0):
    """Attack-decay-sustain-release over n samples (times in seconds)."""
    a, d, r = frames(attack), frames(decay), frames(release)
    out = []
    for i in range(n):
        if i < a:
            g = i / max(a, 1)
        elif i < a + d:
            g = 1.0 - (1.0 - sustain_level) * (i - a) / max(d, 1)
        else:
            g = sustain_level
        if i >= n - r:
            g *= max(n - i, 0) / max(r, 1)
        out.append(g)
    return out


def exp_decay(n, seconds):
    """exp(-t / tau) with the level at 1/1000 after `seconds`."""
    k = math.log(1000.0) / max(seconds * RATE, 1)
    return [math.exp(-k * i) for i in range(n)]


def sweep(f0, f1, seconds, shape="sine", curve="exp"):
    """An oscillator gliding from f0 to f1 Hz."""
    n = frames(seconds)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / max(n - 1, 1)
        f = f0 * (f1 / f0) ** t if curve == "exp" else f0 + (f1 - f0) * t
        phase += f / RATE
        out.append(wave_shape(shape, phase))
    return out


def wave_shape(shape, phase):
    p = phase - math.floor(phase)
    if shape == "sine":
        return math.sin(TAU * p)
    if shape == "square":
        return 1.0 if p < 0.5 else -1.0
    if shape == "saw":
        return 2.0 * p - 1.0
    if shape == "triangle":
        return 4.0 * abs(p - 0.5) - 1.0
    raise ValueError(shape)


def tone(freq, seconds, shape="sine"):
    return [wave_shape(shape, freq * i / RATE) for i in range(frames(seconds))]


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(frames(seconds))]


def one_pole_lowpass(samples, cutoff):
    a = math.exp(-TAU * cutoff / RATE)
    y = 0.0
    out = []
    for x in samples:
        y = (1.0 - a) * x + a * y
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = one_pole_lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


class Bandpass:
    """RBJ biquad band-pass with 0 dB peak; the centre may move every sample."""

    def __init__(self, q):
        self.q = q
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def step(self, x, freq):
        w = TAU * min(freq, RATE * 0.45) / RATE
        alpha = math.sin(w) / (2.0 * self.q)
        b0, b2 = alpha, -alpha
        a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w), 1.0 - alpha
        y = (b0 * x + b2 * self.x2 - a1 * self.y1 - a2 * self.y2) / a0
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def bandpass(samples, freq, q):
    f = Bandpass(q)
    return [f.step(x, freq) for x in samples]


def times(a, b):
    return [x * y for x, y in zip(a, b)]


def scale(samples, gain):
    return [x * gain for x in samples]


def soft_clip(samples, drive):
    return [math.tanh(x * drive) / math.tanh(drive) for x in samples]


def normalise(samples, peak=PEAK):
    top = max((abs(x) for x in samples), default=0.0)
    if top <= 1e-9:
        return samples
    return [x * peak / top for x in samples]


def fade_edges(samples, seconds=0.004):
    n = min(frames(seconds), len(samples) // 2)
    out = list(samples)
    for i in range(n):
        g = i / n
        out[i] *= g
        out[-1 - i] *= g
    return out


def lerp_points(points, t):
    """Piecewise-linear value of [(time, value), ...] at t."""
    if t <= points[0][0]:
        return points[0][1]
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        if t <= t1:
            return v0 + (v1 - v0) * (t - t0) / max(t1 - t0, 1e-9)
    return points[-1][1]


# Voices

# Formant centres (F1, F2, F3) in Hz of a few vowels, for the cat and the granny.
VOWELS = {
    "i": (300, 2300, 3000),
    "e": (500, 1900, 2600),
    "a": (750, 1250, 2600),
    "o": (500, 900, 2400),
    "u": (350, 750, 2300),
    "r": (450, 1150, 1600),
}


def voice(seconds, pitch, vowels, loudness, rng, jitter=0.0, vibrato=(0.0, 0.0), breath=0.05, q=8.0):
    """A voice-like sound: a glottal pulse train through three moving formant filters.

    pitch, loudness: [(t, value)] curves over 0..1 of the duration; vowels: [(t, "a")] keyed vowels.
    """
    n = frames(seconds)
    filters = [Bandpass(q), Bandpass(q * 1.2), Bandpass(q * 1.5)]
    gains = (1.0, 0.6, 0.3)
    phase = 0.0
    wobble = 0.0
    out = []
    for i in range(n):
        t = i / max(n - 1, 1)
        f0 = lerp_points(pitch, t)
        vib_rate, vib_depth = vibrato
        f0 *= 1.0 + vib_depth * math.sin(TAU * vib_rate * i / RATE)
        wobble = 0.995 * wobble + 0.005 * rng.uniform(-1.0, 1.0)
        f0 *= 1.0 + jitter * wobble * 10
        phase += f0 / RATE
        p = phase - math.floor(phase)
        # A rounded sawtooth: rich in harmonics like a glottal pulse.
        source = (2.0 * p - 1.0) - 0.3 * math.sin(TAU * p) + breath * rng.uniform(-1.0, 1.0)
        fmt = vowel_at(vowels, t)
        y = sum(g * f.step(source, fc) for f, fc, g in zip(filters, fmt, gains))
        out.append(y * lerp_points(loudness, t))
    return out


def vowel_at(keys, t):
    if t <= keys[0][0]:
        return VOWELS[keys[0][1]]
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t <= t1:
            u = (t - t0) / max(t1 - t0, 1e-9)
            a, b = VOWELS[v0], VOWELS[v1]
            return tuple(x + (y - x) * u for x, y in zip(a, b))
    return VOWELS[keys[-1][1]]


def write_clip(rel, samples):
    """Samples in -1..1 as 16-bit PCM at full scale, rounded."""
    write_wav(rel, [max(-32767, min(32767, int(round(x * 32767)))) for x in samples], RATE)
