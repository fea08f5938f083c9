"""Sample work that sox effects cannot do: trimming a voice to its sound, levelling every sound to
one loudness, a peak limiter, folding a tune's tail onto its start so it loops, and the
physical models of the instruments and the animal calls.

Plain Python on sequences of float samples in -1..1 (arrays for whole sounds, which keeps a
minute of music small); WAV in and out is 16-bit mono. Noise comes from
random.Random with a fixed seed, so every run gives the same samples.
"""

import array
import math
import random
import wave
from collections import deque

# The pack's loudness: the RMS of a sound's sounding part (20 ms blocks within 20 dB of its loudest
# block), in dBFS, and the sample peak no decoded sound goes above. The tests in tests/assets
# measure the same way on the decoded files.
TARGET_DB = -16.0
CEILING_DB = -1.0
BLOCK_S = 0.02
GATE_DB = 20.0


def read(path):
    with wave.open(path, 'rb') as w:
        rate, ch, width, n = w.getframerate(), w.getnchannels(), w.getsampwidth(), w.getnframes()
        raw = w.readframes(n)
    if width != 2:
        raise ValueError('%s: expected 16-bit samples' % path)
    a = array.array('h')
    a.frombytes(raw)
    if ch > 1:
        a = a[::ch]
    return rate, array.array('d', (v / 32768.0 for v in a))


def write(path, rate, x):
    a = array.array('h', (max(-32767, min(32767, int(round(v * 32768.0)))) for v in x))
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(a.tobytes())


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -200.0


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def loudness_db(x, rate):
    """RMS of the sounding part: mean power of the 20 ms blocks within 20 dB of the loudest one."""
    n = max(1, int(rate * BLOCK_S))
    powers = [sum(v * v for v in x[k:k + n]) / n for k in range(0, len(x) - n + 1, n)]
    if not powers:
        powers = [sum(v * v for v in x) / max(1, len(x))]
    top = max(powers)
    if top <= 0:
        return -200.0
    gate = top * 10 ** (-GATE_DB / 10)
    kept = [p for p in powers if p >= gate]
    return 10.0 * math.log10(sum(kept) / len(kept))


def limit(x, rate, ceiling):
    """Peak limiter: a gain that is down before each peak arrives (2 ms look-ahead) and comes back
    over 60 ms, so no sample goes over `ceiling` and the gain never steps."""
    la = max(1, int(0.002 * rate))
    need = array.array('d', (ceiling / abs(v) if abs(v) > ceiling else 1.0 for v in x))
    n = len(x)
    # lowest need within la samples either side
    low, q = array.array('d', need), deque()
    for k in range(n + la):
        if k < n:
            while q and need[q[-1]] >= need[k]:
                q.pop()
            q.append(k)
        c = k - la
        if c >= 0:
            while q[0] < c - la:
                q.popleft()
            low[c] = need[q[0]]
    # averaged over la samples either side: still at most the need at every peak
    acc = array.array('d', [0.0])
    for v in low:
        acc.append(acc[-1] + v)
    rel = 1.0 - math.exp(-1.0 / (0.06 * rate))
    out, env = array.array('d', x), 1.0
    for k in range(n):
        a, b = max(0, k - la), min(n, k + la + 1)
        gk = (acc[b] - acc[a]) / (b - a)
        env = gk if gk < env else env + (gk - env) * rel
        out[k] *= env
    return out


def level(x, rate, target=TARGET_DB, ceiling_db=CEILING_DB):
    """Gain to the pack's loudness; a sound whose peaks would go over the ceiling is limited."""
    ceiling = 10 ** (ceiling_db / 20)
    for _ in range(6):
        g = 10 ** ((target - loudness_db(x, rate)) / 20)
        x = array.array('d', (v * g for v in x))
        if peak(x) <= ceiling:
            return x
        x = limit(x, rate, ceiling * 0.999)
        if abs(loudness_db(x, rate) - target) < 0.25:
            return x
    return x


def trim(x, rate, lead=0.005, tail=0.05, start_db=-50.0, end_db=-26.0):
    """Cuts the silence around a voice: from `lead` s before its first sample within `start_db` of
    its peak (soft first consonants stay) to `tail` s after its last within `end_db` of its
    loudness (the quiet ring-out of the last sound goes), with short fades over the kept edges."""
    top = peak(x)
    if top <= 0:
        return x
    lo, hi = top * 10 ** (start_db / 20), 10 ** ((loudness_db(x, rate) + end_db) / 20)
    first = next(k for k, v in enumerate(x) if abs(v) >= lo)
    last = len(x) - 1 - next(k for k, v in enumerate(reversed(x)) if abs(v) >= hi)
    a, b = max(0, first - int(lead * rate)), min(len(x), last + 1 + int(tail * rate))
    y = array.array('d', x[a:b])
    fin, fout = first - a, b - last - 1
    for k in range(fin):
        y[k] *= k / fin
    for k in range(fout):
        y[len(y) - 1 - k] *= k / fout
    return y


def wrap_loop(x, n):
    """A loop of exactly n samples: what sounds past the loop point (reverb, ringing notes) is
    added onto the start, where it sounds again when the loop comes round."""
    y = array.array('d', x[:n])
    y.extend([0.0] * max(0, n - len(x)))
    for k in range(n, len(x)):
        y[k % n] += x[k]
    return y


def mix(*layers):
    n = max(len(s) for s in layers)
    out = [0.0] * n
    for s in layers:
        for k, v in enumerate(s):
            out[k] += v
    return out


def place(x, at, rate, total=None):
    """x delayed by `at` seconds (optionally into a buffer of `total` seconds)."""
    y = [0.0] * int(at * rate) + list(x)
    if total is not None:
        n = int(total * rate)
        y = (y + [0.0] * n)[:n]
    return y


def fade(x, rate, fin=0.0, fout=0.0):
    y = list(x)
    a, b = int(fin * rate), int(fout * rate)
    for k in range(min(a, len(y))):
        y[k] *= k / a
    for k in range(min(b, len(y))):
        y[len(y) - 1 - k] *= k / b
    return y


# -- filters ---------------------------------------------------------------------------------------
def onepole_lp(x, rate, hz):
    a = 1.0 - math.exp(-2.0 * math.pi * hz / rate)
    out, y = [], 0.0
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, rate, hz):
    lp = onepole_lp(x, rate, hz)
    return [v - w for v, w in zip(x, lp)]


def bandpass(x, rate, hz, bw):
    """Two-pole resonator at hz with bandwidth bw, unity gain at its centre."""
    r = math.exp(-math.pi * bw / rate)
    b1, b2 = 2 * r * math.cos(2 * math.pi * hz / rate), -r * r
    g = (1 - r * r) / 2
    out, y1, y2, x1, x2 = [], 0.0, 0.0, 0.0, 0.0
    for v in x:
        y = g * (v - x2) + b1 * y1 + b2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out.append(y)
    return out


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


# -- voiced calls: a pitched pulse through formant resonators --------------------------------------
def _interp(points, t):
    """Piecewise-linear value of [(t, v), ...] at t."""
    if t <= points[0][0]:
        return points[0][1]
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        if t <= t1:
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0) if t1 > t0 else v1
    return points[-1][1]


def voiced(rate, dur, pitch, amp, formants, seed, vibrato=(0.0, 0.0), flutter=0.0, jitter=0.0, breath=0.0,
           quaver=(0.0, 0.0), open_q=0.5):
    """One call of an animal voice box.

    pitch, amp: breakpoints [(t, Hz)], [(t, 0..1)]; formants: [(breakpoints of Hz, bandwidth Hz,
    gain)], each formant may glide; vibrato (rate Hz, depth as a fraction of the pitch); flutter:
    a slow random wander of the pitch (fraction); jitter: how unevenly one period follows another
    (fraction; a rough, barking or grunting voice); breath: noise mixed into the source; quaver
    (rate Hz, depth): the fast pulsing of a bleat; open_q: the share of each period the glottal
    pulse is open.
    """
    rng = random.Random(seed)
    n = int(dur * rate)
    src = [0.0] * n
    phase, wander, goal, rough = 0.0, 0.0, 0.0, 1.0
    hold, smooth = max(1, rate // 25), 1.0 - math.exp(-2 * math.pi * 6.0 / rate)
    for k in range(n):
        t = k / rate
        f = _interp(pitch, t)
        if vibrato[1]:
            f *= 1.0 + vibrato[1] * math.sin(2 * math.pi * vibrato[0] * t)
        if flutter:
            if k % hold == 0:
                goal = rng.uniform(-1.0, 1.0)
            wander += (goal - wander) * smooth
            f *= 1.0 + flutter * wander
        f *= rough
        a = _interp(amp, t)
        if quaver[1]:
            a *= 1.0 - quaver[1] * (0.5 + 0.5 * math.sin(2 * math.pi * quaver[0] * t))
        phase += f / rate
        if phase >= 1.0:
            phase -= int(phase)
            if jitter:
                rough = 1.0 + jitter * rng.uniform(-1.0, 1.0)
        # a rounded glottal pulse: rises over the open part, snaps shut, rests
        p = phase / open_q
        g = (3 * p * p - 2 * p * p * p) if p < 1.0 else 0.0
        src[k] = a * ((g - open_q * 0.5) + breath * rng.uniform(-1.0, 1.0))
    out = [0.0] * n
    step = 32
    for fpoints, bw, gain in formants:
        r = math.exp(-math.pi * bw / rate)
        b2 = -r * r
        y1 = y2 = 0.0
        for k0 in range(0, n, step):
            w = 2 * math.pi * _interp(fpoints, k0 / rate) / rate
            b1 = 2 * r * math.cos(w)
            g = gain * 2 * (1 - r) * math.sin(w)  # about `gain` at the centre whatever the frequency
            for k in range(k0, min(n, k0 + step)):
                y = g * src[k] + b1 * y1 + b2 * y2
                y2, y1 = y1, y
                out[k] += y
    return out


# -- instruments -----------------------------------------------------------------------------------
def pluck(rate, hz, dur, seed, bright=0.6, decay_s=1.2, position=0.22):
    """A plucked string (Karplus-Strong): a burst of noise circulating in a delay line one period
    long, losing its highs each time round, so it rings at `hz` and mellows as it dies away.
    The delay is tuned to a fraction of a sample by an all-pass, the pluck point shapes the burst
    like a finger at `position` of the string, `bright` sets how sharp the first twang is."""
    rng = random.Random(seed)
    period = rate / hz - 0.5  # the averaging filter adds half a sample
    d = int(period)
    frac = period - d
    if frac < 0.1:  # keep the all-pass coefficient well inside its stable range
        d -= 1
        frac += 1.0
    c = (1 - frac) / (1 + frac)
    burst = noise(d, rng)
    burst = onepole_lp(burst, rate, 1500 + 9000 * bright)
    cut = max(1, int(d * position))
    burst = [burst[k] - (burst[k - cut] if k >= cut else 0.0) for k in range(d)]
    m = sum(burst) / d
    burst = [v - m for v in burst]
    top = peak(burst) or 1.0
    line = deque(v / top for v in burst)
    # the loss per trip round the string that makes it fall 60 dB in decay_s
    loss = 10 ** (-3.0 / (decay_s * hz))
    n = int(dur * rate)
    out = []
    prev, ap_x, ap_y = 0.0, 0.0, 0.0
    for _ in range(n):
        v = line.popleft()
        avg = loss * 0.5 * (v + prev)
        prev = v
        y = c * avg + ap_x - c * ap_y
        ap_x, ap_y = avg, y
        line.append(y)
        out.append(v)
    return out


def membrane(rate, dur, hz, seed, drop=1.8, decay_s=0.22, stick=0.5):
    """A struck drum head: its fundamental falls from `drop` times `hz` to `hz` just after the hit
    as the head relaxes, an inharmonic second mode dies faster, and the stick gives a short click
    of band-limited noise."""
    rng = random.Random(seed)
    n = int(dur * rate)
    out = [0.0] * n
    p1 = p2 = 0.0
    for k in range(n):
        t = k / rate
        f = hz * (1.0 + (drop - 1.0) * math.exp(-t / 0.025))
        p1 += 2 * math.pi * f / rate
        p2 += 2 * math.pi * f * 1.59 / rate
        out[k] = math.sin(p1) * math.exp(-t / decay_s) + 0.35 * math.sin(p2) * math.exp(-t / (decay_s * 0.4))
    click = bandpass(noise(int(0.04 * rate), rng), rate, 2500, 2500)
    for k, v in enumerate(click):
        out[k] += stick * 4.0 * v * math.exp(-k / (0.006 * rate))
    attack = int(0.001 * rate)
    for k in range(attack):
        out[k] *= k / attack
    return out


def chirp(rate, dur, f0, f1, decay_s, seed=0, click=0.0):
    """A sine sweeping from f0 to f1 (exponentially) under a fast-decaying envelope: a bubble that
    closes as it bursts, pitch rising."""
    rng = random.Random(seed)
    n = int(dur * rate)
    out, ph = [], 0.0
    attack = max(1, int(0.0015 * rate))
    for k in range(n):
        t = k / rate
        f = f0 * (f1 / f0) ** (t / dur)
        ph += 2 * math.pi * f / rate
        env = math.exp(-t / decay_s) * min(1.0, k / attack)
        out.append(math.sin(ph) * env)
    if click:
        c = highpass(noise(int(0.006 * rate), rng), rate, 3000)
        for k, v in enumerate(c):
            out[k] += click * v * (1 - k / len(c))
    return out
