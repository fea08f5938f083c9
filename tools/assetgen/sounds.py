"""Sounds: voices spoken by espeak-ng, effects synthesised by sox or modelled sample by sample
(dsp.py: plucked strings, drum heads, bubbles, animal calls), and the background music.

Every sound is first made as a mono WAV in the job's scratch folder, then levelled to the pack's
one loudness (dsp.TARGET_DB, no peak above dsp.CEILING_DB) and encoded by the extension of its
name: .mp3 with lame (its gapless header lets the decoder drop the encoder's padding), .ogg with
oggenc (fixed stream serial, so the bytes repeat), .wav kept as 16-bit PCM at 22.05 kHz. sox runs
with -R so its noise repeats too. Spoken words are cut to their sound, so a voice starts at once.
"""

import os
import random
import subprocess

import dsp
from registry import producer

RATE = '44100'
R = int(RATE)


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def length(dur):
    """A sox time: seconds for a float, an exact sample count for an int."""
    return '%ds' % dur if isinstance(dur, int) else '%.3f' % dur


class Sox:
    """Builds a sound from layers in a scratch folder."""

    def __init__(self, tmp):
        self.tmp = tmp
        self.n = 0

    def f(self):
        self.n += 1
        return os.path.join(self.tmp, 's%03d.wav' % self.n)

    def synth(self, dur, wave, freq, *effects, vol=0.8):
        """One synthesised layer; effects are sox effect words (fade, tremolo, ...). `dur` is in
        seconds, or a whole number of samples given as an int."""
        out = self.f()
        run(['sox', '-R', '-r', RATE, '-n', '-r', RATE, '-c', '1', '-b', '16', out, 'synth', length(dur), wave,
             str(freq)] + [str(e) for e in effects] + ['vol', '%.3f' % vol])
        return out

    def silence(self, dur):
        out = self.f()
        run(['sox', '-R', '-r', RATE, '-n', '-r', RATE, '-c', '1', '-b', '16', out, 'trim', '0', length(dur)])
        return out

    def samples(self, x, rate=None):
        """A layer from samples made in Python (dsp.py)."""
        out = self.f()
        dsp.write(out, rate or R, x)
        return out

    def cat(self, files):
        out = self.f()
        run(['sox', '-R'] + files + [out])
        return out

    def mix(self, files):
        if len(files) == 1:
            return files[0]
        out = self.f()
        run(['sox', '-R', '-m'] + files + [out])
        return out

    def fx(self, src, *effects):
        out = self.f()
        run(['sox', '-R', src, out] + [str(e) for e in effects])
        return out

    def delay(self, src, t):
        return self.fx(src, 'pad', '%.3f' % t, '0')


def fit(s, src, dur):
    """Exactly `dur` seconds: pad short sounds with silence, trim long ones, soften the cut."""
    return s.fx(src, 'pad', '0', '%.3f' % dur, 'trim', '0', '%.3f' % dur, 'fade', 'h', '0', '%.3f' % dur,
                '%.3f' % min(0.03, dur / 4))


NOTE = {n: 440.0 * 2 ** ((i - 9) / 12.0) for i, n in enumerate(['C', 'C#', 'D', 'D#', 'E', 'F', 'F#', 'G', 'G#', 'A',
                                                                   'A#', 'B'])}


def note_hz(name):
    """'C4', 'G#5' -> frequency."""
    pitch, octv = name[:-1], int(name[-1])
    return NOTE[pitch] * 2 ** (octv - 4)


def tone_seq(s, notes, step, wave='pluck', vol=0.6, tail=None):
    """Notes `step` seconds apart ('-' a rest), the last lasting `tail`. Each note starts on its
    exact sample, so a long tune keeps time to the end."""
    parts = []
    for k, n in enumerate(notes):
        a = round(k * step * R)
        b = round((k + 1) * step * R) if k < len(notes) - 1 else a + round((tail or step) * R)
        d = b - a
        if n == '-':
            parts.append(s.silence(d))
        else:
            parts.append(s.synth(d, wave, '%.2f' % note_hz(n), 'fade', 'q', '0.005', '%ds' % d, '%ds' % int(d * 0.7),
                                 vol=vol))
    return s.cat(parts)


# -- modelled presets: instruments, bubbles and animal calls made sample by sample -------------
# take=N of the short hits: how much higher or lower the N-th variant sounds
TAKES = [1.0, 0.84, 1.2, 0.92, 1.1, 0.78, 1.3]


def _bubble(s, dur, p):
    """A bubble bursting: a short sine rising as it closes, with a tiny click."""
    f = p.float('freq', 420)
    x = dsp.chirp(R, min(dur, 0.09), f, f * 3.6, 0.022, seed=1, click=0.12)
    return s.samples(x)


def _pop(s, dur, p):
    """A cork-like pop: a deeper rising chirp over a sharp click and a soft thump."""
    f = p.float('freq', 260)
    body = dsp.chirp(R, min(dur, 0.08), f, f * 3.2, 0.03, seed=2, click=0.45)
    thump = dsp.chirp(R, 0.06, 150, 90, 0.02)
    return s.samples(dsp.mix(body, [0.5 * v for v in thump]))


def _balloon(s, dur, p):
    """A balloon bursting: a loud crack of noise dying in tens of milliseconds, a low thump under it
    and a little room."""
    rng = random.Random(3)
    n = int(min(dur, 0.2) * R)
    crack = dsp.highpass(dsp.noise(n, rng), R, 700)
    crack = [v * (2.718 ** (-k / (0.018 * R))) for k, v in enumerate(crack)]
    thump = dsp.chirp(R, 0.09, 160, 55, 0.03)
    return s.fx(s.samples(dsp.mix(crack, [0.7 * v for v in thump])), 'reverb', '20', '50', '30')


def _drum(s, dur, p):
    """A tom struck with a stick: the head's thump falling to its pitch, ringing down, in a room."""
    x = dsp.membrane(R, dur, p.float('freq', 110), seed=4 + p.int('take', 0), drop=1.7, decay_s=0.16, stick=0.6)
    return s.fx(s.samples(x), 'reverb', '15', '50', '40')


def _guitar_body(s, wav):
    """What the wooden body adds to a bare string: a warm low resonance, a softer top, some room."""
    return s.fx(wav, 'equalizer', '110', '1.2q', '4', 'equalizer', '240', '1.5q', '3', 'lowpass', '4500',
                'reverb', '18', '50', '40')


def _note(s, dur, p):
    """One guitar string plucked at the named note."""
    hz = note_hz(p.str('note', 'C4'))
    x = dsp.pluck(R, hz, dur, seed=int(hz), bright=0.55, decay_s=max(1.0, dur * 1.2))
    return _guitar_body(s, s.samples(x))


def _strum(s, dur, p):
    """A down-strum of an open C chord, string after string 25 ms apart."""
    strings = ['C3', 'E3', 'G3', 'C4', 'E4']
    layers = []
    for k, n in enumerate(strings):
        x = dsp.pluck(R, note_hz(n), dur - 0.025 * k, seed=10 + k, bright=0.5, decay_s=1.6)
        layers.append(dsp.place([v * (1.0 - 0.06 * k) for v in x], 0.025 * k, R))
    return _guitar_body(s, s.samples(dsp.mix(*layers)))


# Animal calls: each gives its syllables (start s, length s, pitch [(t, Hz)], loudness [(t, 0..1)],
# formants [([(t, Hz)], bandwidth, gain)], options of dsp.voiced) and the sox effects over the whole.
def _env(length, attack, release, hold=1.0):
    return [(0.0, 0.0), (attack, 1.0), (max(attack, length - release), hold), (length, 0.0)]


def _cow():
    L = 1.7
    return [(0.0, L, [(0, 104), (0.25, 128), (0.9, 121), (1.45, 102), (L, 86)],
             [(0, 0), (0.15, 0.7), (0.4, 1.0), (1.25, 0.85), (L, 0)],
             [([(0, 240), (0.35, 430), (1.2, 390), (L, 290)], 110, 1.0),
              ([(0, 950), (0.35, 820), (L, 700)], 170, 0.5),
              ([(0, 2400)], 300, 0.12)],
             dict(vibrato=(4.5, 0.012), flutter=0.01, breath=0.04, open_q=0.6))], ['lowpass', '3200', 'reverb', '15']


def _dog():
    def bark(f):
        return (0.19, [(0, 400 * f), (0.04, 520 * f), (0.19, 290 * f)], [(0, 0), (0.006, 1.0), (0.06, 0.85), (0.19, 0)],
                [([(0, 500), (0.05, 720), (0.19, 450)], 200, 1.0), ([(0, 1100), (0.05, 1450), (0.19, 1000)], 260, 0.7),
                 ([(0, 2600)], 400, 0.3)],
                dict(flutter=0.04, jitter=0.08, breath=0.25, open_q=0.45))
    return [(0.0,) + bark(1.0), (0.33,) + bark(0.93)], ['reverb', '12']


def _sheep():
    def bleat(L, f):
        return ([(0, 330 * f), (0.1, 360 * f), (L, 300 * f)], _env(L, 0.03, 0.15, 0.8),
                [([(0, 420), (0.08, 860)], 150, 1.0), ([(0, 1000), (0.08, 1350)], 200, 0.6), ([(0, 2700)], 300, 0.2)],
                dict(vibrato=(21, 0.025), quaver=(21, 0.55), breath=0.1, flutter=0.015))
    return [(0.0, 0.75) + bleat(0.75, 1.0), (0.9, 0.6) + bleat(0.6, 0.95)], ['reverb', '12']


def _pig():
    def oink(f):
        L = 0.22
        return (L, [(0, 170 * f), (0.06, 235 * f), (L, 150 * f)], _env(L, 0.01, 0.06),
                [([(0, 300), (0.08, 470), (L, 300)], 120, 1.0), ([(0, 900), (0.08, 1550), (L, 1100)], 200, 0.5),
                 ([(0, 2600)], 300, 0.1)],
                dict(flutter=0.05, jitter=0.1, breath=0.2, quaver=(45, 0.5), open_q=0.5))
    return [(0.0,) + oink(1.0), (0.3,) + oink(0.95)], ['lowpass', '2800', 'reverb', '10']


def _wolf():
    L = 2.2
    return [(0.0, L, [(0, 330), (0.35, 560), (1.4, 600), (1.95, 480), (L, 380)],
             [(0, 0), (0.3, 1.0), (1.7, 0.9), (L, 0)],
             [([(0, 450), (0.4, 620), (L, 450)], 250, 1.0), ([(0, 1000)], 300, 0.2)],
             dict(vibrato=(5.5, 0.015), breath=0.05, open_q=0.8))], ['reverb', '60', '50', '100']


def _peacock():
    def call():
        return [(0.12, [(0, 700), (0.12, 760)], _env(0.12, 0.01, 0.03),
                 [([(0, 900)], 220, 1.0), ([(0, 1700)], 260, 0.6), ([(0, 3000)], 400, 0.3)],
                 dict(breath=0.15, flutter=0.03, jitter=0.04, open_q=0.4)),
                (0.5, [(0, 950), (0.15, 1100), (0.5, 820)], _env(0.5, 0.02, 0.15),
                 [([(0, 1000)], 250, 1.0), ([(0, 1900)], 300, 0.7), ([(0, 3000)], 400, 0.4)],
                 dict(breath=0.15, flutter=0.03, jitter=0.04, open_q=0.4))]
    one = call()
    return [(0.0,) + one[0], (0.14,) + one[1], (0.75,) + one[0], (0.89,) + one[1]], ['overdrive', '6', 'reverb', '20']


def _monkey():
    ooh = lambda L: (L, [(0, 380), (L, 660)], _env(L, 0.015, 0.05),
                     [([(0, 330)], 100, 1.0), ([(0, 760)], 150, 0.4)], dict(breath=0.1, open_q=0.6))
    ah = lambda L, f: (L, [(0, 750 * f), (0.08, 960 * f), (L, 700 * f)], _env(L, 0.01, 0.06),
                       [([(0, 870)], 150, 1.0), ([(0, 1450)], 200, 0.6), ([(0, 2800)], 300, 0.15)],
                       dict(breath=0.1, flutter=0.02, open_q=0.5))
    eee = (0.3, [(0, 900), (0.1, 1300), (0.3, 1000)], _env(0.3, 0.01, 0.1),
           [([(0, 600)], 150, 1.0), ([(0, 2400)], 300, 0.7), ([(0, 3300)], 400, 0.2)],
           dict(breath=0.12, flutter=0.03, open_q=0.45))
    calls = [(0.0,) + ooh(0.16), (0.21,) + ooh(0.16), (0.43,) + ah(0.18, 1.0), (0.65,) + ah(0.18, 1.05), (0.88,) + eee]
    return calls, ['reverb', '15']


def _elephant():
    L = 1.35
    return [(0.0, L, [(0, 420), (0.15, 620), (0.9, 700), (L, 520)], [(0, 0), (0.06, 1.0), (1.1, 0.9), (L, 0)],
             [([(0, 700)], 300, 1.0), ([(0, 1500)], 400, 0.8), ([(0, 2800)], 500, 0.6), ([(0, 4200)], 600, 0.3)],
             dict(vibrato=(9, 0.03), flutter=0.02, jitter=0.03, breath=0.1, open_q=0.3))], \
        ['overdrive', '10', 'highpass', '250', 'reverb', '25']


def _hen():
    buk = (0.07, [(0, 430), (0.07, 380)], _env(0.07, 0.005, 0.03),
           [([(0, 650)], 150, 1.0), ([(0, 1700)], 200, 0.5), ([(0, 2900)], 300, 0.2)],
           dict(flutter=0.03, jitter=0.05, breath=0.12))
    kaw = (0.4, [(0, 650), (0.08, 920), (0.4, 700)], _env(0.4, 0.01, 0.12),
           [([(0, 700), (0.08, 950)], 200, 1.0), ([(0, 1800)], 250, 0.6), ([(0, 3000)], 350, 0.3)],
           dict(flutter=0.03, jitter=0.05, breath=0.12, open_q=0.45))
    return [(0.0,) + buk, (0.16,) + buk, (0.32,) + buk, (0.5,) + buk, (0.6,) + kaw], ['reverb', '10']


def _donkey():
    hee = (0.34, [(0, 800), (0.34, 960)], _env(0.34, 0.03, 0.06),
           [([(0, 420)], 150, 1.0), ([(0, 2300)], 250, 0.6), ([(0, 3200)], 300, 0.2)], dict(breath=0.3, flutter=0.02))
    haw = (0.4, [(0, 430), (0.4, 330)], _env(0.4, 0.02, 0.1),
           [([(0, 800)], 200, 1.0), ([(0, 1200)], 250, 0.6), ([(0, 2600)], 300, 0.2)],
           dict(flutter=0.04, jitter=0.06, breath=0.1, open_q=0.4))
    return [(0.0,) + hee, (0.36,) + haw, (0.8,) + hee, (1.16,) + haw], ['reverb', '12']


def _panda():
    """A contented hum, then munching bamboo."""
    hum = [(0.0, 0.45, [(0, 200), (0.2, 260), (0.45, 210)], _env(0.45, 0.05, 0.1),
            [([(0, 250)], 80, 1.0), ([(0, 2200)], 300, 0.05)], dict(open_q=0.6, breath=0.03))]
    return hum, ['reverb', '10']


ANIMALS = {'cow': _cow, 'dog': _dog, 'sheep': _sheep, 'pig': _pig, 'wolf': _wolf, 'peacock': _peacock,
           'monkey': _monkey, 'elephant': _elephant, 'hen': _hen, 'donkey': _donkey, 'panda': _panda}


def _munch(t0, count, gap):
    """Crunchy bites: short bursts of crackling noise over a soft jaw thump."""
    rng = random.Random(11)
    out = []
    for k in range(count):
        n = int(0.08 * R)
        crunch = dsp.bandpass(dsp.noise(n, rng), R, 1900, 1600)
        crunch = [v * (1.6 if rng.random() < 0.08 else 0.6) * (1 - j / n) for j, v in enumerate(crunch)]
        jaw = dsp.chirp(R, 0.06, 140, 90, 0.02)
        out.append(dsp.place(dsp.mix(crunch, [0.4 * v for v in jaw]), t0 + k * gap, R))
    return dsp.mix(*out)


def _animal(kind):
    def make(s, dur, p):
        # take=N: the same animal a little higher, another breath
        take = p.int('take', 0)
        syllables, effects = ANIMALS[kind]()
        layers = []
        for k, (at, length_s, pitch, amp, formants, opts) in enumerate(syllables):
            pitch = [(t, hz * (1.0 + 0.07 * take)) for t, hz in pitch]
            x = dsp.voiced(R, length_s, pitch, amp, formants, seed=100 * take + k, **opts)
            layers.append(dsp.place(x, at, R))
        x = dsp.mix(*layers)
        if kind == 'panda':
            top = dsp.peak(x) or 1.0
            x = dsp.mix([v / top for v in x], [v * 1.4 for v in _munch(0.55, 3, 0.26)])
        return s.fx(s.samples(x), 'pad', '0', '0.6', *effects)
    make.__doc__ = 'The call of a %s.' % kind
    return make


MODELLED = {'bubble': _bubble, 'pop': _pop, 'balloon': _balloon, 'drum': _drum, 'note': _note, 'strum': _strum}
MODELLED.update({k: _animal(k) for k in ANIMALS})


# -- effect presets: each returns a WAV of the asked duration ---------------------------------
def sfx(s, preset, dur, p):
    f0 = p.float('freq', 0)
    if preset in MODELLED:
        return fit(s, MODELLED[preset](s, dur, p), dur)
    if preset == 'click':
        a = s.synth(0.03, 'square', f0 or 1800, 'fade', 'q', '0', '0.03', '0.025', vol=0.5)
        b = s.synth(0.06, 'sine', (f0 or 1800) / 2, 'fade', 'q', '0', '0.06', '0.05', vol=0.4)
        return fit(s, s.cat([a, b]), dur)
    if preset in ('boom', 'blast'):
        n = s.synth(dur, 'brownnoise', 0, 'fade', 'q', '0.005', '%.3f' % dur, '%.3f' % (dur * 0.85),
                    'lowpass', '600' if preset == 'boom' else '1800', vol=1.0)
        a = s.synth(dur * 0.6, 'sine', '120:40', 'fade', 'q', '0', '%.3f' % (dur * 0.6), '%.3f' % (dur * 0.5), vol=0.9)
        return fit(s, s.fx(s.mix([n, a]), 'norm', '-1', 'reverb', '30'), dur)
    if preset == 'firework':
        whistle = s.synth(dur * 0.35, 'sine', '800:2400', 'fade', 'q', '0.01', '%.3f' % (dur * 0.35), '0.05', vol=0.4)
        bang = sfx(s, 'blast', dur * 0.65, p)
        crackle = s.synth(dur * 0.6, 'whitenoise', 0, 'tremolo', '31', '90', 'highpass', '3000', 'fade', 'q', '0.05',
                          '%.3f' % (dur * 0.6), '%.3f' % (dur * 0.5), vol=0.35)
        return fit(s, s.cat([whistle, s.mix([bang, s.delay(crackle, 0.1)])]), dur)
    if preset in ('whoosh_up', 'whoosh_down', 'swoosh'):
        lo, hi = (300, 3000) if preset != 'whoosh_down' else (3000, 300)
        n = s.synth(dur, 'pinknoise', 0, 'sinc', '%d-%d' % (min(lo, hi), max(lo, hi)), 'fade', 'q', '%.3f' % (dur * 0.3),
                    '%.3f' % dur, '%.3f' % (dur * 0.5), vol=0.7)
        t = s.synth(dur, 'sine', '%d:%d' % (lo / 2, hi / 4), 'fade', 'q', '%.3f' % (dur * 0.2), '%.3f' % dur,
                    '%.3f' % (dur * 0.5), vol=0.25)
        return fit(s, s.mix([n, t]), dur)
    if preset == 'boing':
        a = s.synth(dur, 'sine', '%d:%d' % (f0 or 200, (f0 or 200) * 3), 'tremolo', '18', '40', 'fade', 'q', '0',
                    '%.3f' % dur, '%.3f' % (dur * 0.7), vol=0.8)
        return fit(s, a, dur)
    if preset in ('ring', 'ring_loop'):
        ring = dur if preset == 'ring' else dur * 0.7
        a = s.synth(ring, 'sine', 1300, 'tremolo', '20', '95', 'fade', 'q', '0.01', '%.3f' % ring, '0.05', vol=0.45)
        b = s.synth(ring, 'sine', 1650, 'tremolo', '20', '95', 'fade', 'q', '0.01', '%.3f' % ring, '0.05', vol=0.35)
        r = s.mix([a, b])
        return fit(s, r, dur)
    if preset == 'whirr':
        a = s.synth(dur, 'sawtooth', '%d:%d' % (f0 or 220, (f0 or 220) * 0.45), 'tremolo', '24', '60', 'lowpass', '1500',
                    'fade', 'q', '0.2', '%.3f' % dur, '%.3f' % (dur * 0.6), vol=0.35)
        n = s.synth(dur, 'pinknoise', 0, 'tremolo', '24', '70', 'bandpass', '900', '400', 'fade', 'q', '0.2',
                    '%.3f' % dur, '%.3f' % (dur * 0.6), vol=0.4)
        return fit(s, s.mix([a, n]), dur)
    if preset in ('ding', 'chime', 'coin', 'star'):
        base = f0 or {'ding': 1320, 'chime': 880, 'coin': 1568, 'star': 2093}[preset]
        notes = [base, base * 1.5] if preset in ('coin', 'chime') else [base]
        parts = []
        step = dur / (len(notes) + 1)
        for k, fq in enumerate(notes):
            d = dur - k * step
            parts.append(s.delay(s.synth(d, 'sine', '%.1f' % fq, 'fade', 'q', '0.003', '%.3f' % d, '%.3f' % (d * 0.9),
                                         vol=0.5), k * step))
        return fit(s, s.mix(parts), dur)
    if preset == 'sparkle':
        parts = []
        k = 0
        t = 0.0
        while t < dur - 0.12:
            fq = 1800 + ((k * 733) % 1700)
            parts.append(s.delay(s.synth(0.12, 'sine', fq, 'fade', 'q', '0', '0.12', '0.1', vol=0.35), t))
            t += 0.06 + (k % 3) * 0.02
            k += 1
        return fit(s, s.fx(s.mix(parts), 'reverb', '40'), dur)
    if preset in ('fanfare', 'jingle', 'slide_up', 'slide_down', 'melody'):
        seqs = {'fanfare': ['C5', 'E5', 'G5', 'C6'], 'jingle': ['G4', 'C5', 'E5', 'G5', 'E5', 'C6'],
                'slide_up': ['C5', 'E5', 'G5'], 'slide_down': ['G5', 'E5', 'C5'],
                'melody': p.list('notes', ['C5', 'E5', 'G5'])}
        notes = seqs[preset]
        step = p.float('step', min(0.16, dur / (len(notes) + 2)))
        a = tone_seq(s, notes, step, 'pluck', 0.6, tail=max(step, dur - step * (len(notes) - 1)))
        return fit(s, s.fx(a, 'reverb', '35'), dur)
    if preset in ('splat', 'crack', 'thud', 'tap', 'squish', 'clink', 'kiss'):
        shape = {'splat': ('brownnoise', '1200', 0.25, '200:60'), 'crack': ('whitenoise', '4000', 0.12, '900:300'),
                'thud': ('brownnoise', '400', 0.2, '140:60'), 'tap': ('pinknoise', '3000', 0.05, '1200:800'),
                'squish': ('pinknoise', '900', 0.5, '300:500'), 'clink': ('whitenoise', '6000', 0.05, '3200:3100'),
                'kiss': ('pinknoise', '2500', 0.08, '1500:600')}[preset]
        # take=N: the N-th variant, pitched, cut off and filtered a little differently, its own noise
        k = p.int('take', 0)
        tune = TAKES[k % len(TAKES)]
        d = min(dur, shape[2] * (2 - tune) if k else shape[2])
        lo, hi = (float(v) * tune for v in shape[3].split(':'))
        n = s.fx(s.synth(d + 0.173 * k, shape[0], 0), 'trim', '%.3f' % (0.173 * k),
                 'lowpass', '%d' % (float(shape[1]) * tune), 'fade', 'q', '0', '%.3f' % d, '%.3f' % (d * 0.8), 'vol', '0.9')
        t = s.synth(d, 'sine', '%d:%d' % (lo, hi), 'fade', 'q', '0', '%.3f' % d, '%.3f' % (d * 0.8), vol=0.6)
        layers = [n, t]
        if preset == 'splat' and k % 2:  # a second, smaller splash
            drop = s.synth(d * 0.5, 'sine', '%d:%d' % (lo * 1.6, hi * 1.2), 'fade', 'q', '0', '%.3f' % (d * 0.5),
                           '%.3f' % (d * 0.4), vol=0.35)
            layers.append(s.delay(drop, d * 0.35))
        if preset == 'kiss':
            layers.append(s.delay(s.synth(0.06, 'sine', '2200:900', 'fade', 'q', '0', '0.06', '0.05', vol=0.5), 0.1))
        return fit(s, s.mix(layers), dur)
    if preset in ('sizzle', 'hum', 'pour', 'sand', 'scrape', 'scribble', 'brush', 'babble'):
        shape = {'sizzle': ('whitenoise', ['highpass', '2500', 'tremolo', '13', '40'], 0.35),
                'hum': ('brownnoise', ['lowpass', '300', 'tremolo', '30', '30'], 0.9),
                'pour': ('pinknoise', ['bandpass', '700', '500', 'tremolo', '7', '50'], 0.6),
                'sand': ('whitenoise', ['bandpass', '3000', '2000', 'tremolo', '23', '50'], 0.4),
                'scrape': ('whitenoise', ['bandpass', '2500', '1500'], 0.5),
                'scribble': ('pinknoise', ['bandpass', '1800', '1200', 'tremolo', '9', '90'], 0.6),
                'brush': ('pinknoise', ['bandpass', '1500', '1000', 'tremolo', '4', '60'], 0.5),
                'babble': ('pinknoise', ['bandpass', '600', '300', 'tremolo', '5', '80'], 0.5)}[preset]
        edge = 0.0 if p.bool('loop') else min(0.08, dur / 5)
        layers = [s.synth(dur, shape[0], 0, *shape[1], vol=shape[2])]
        if preset == 'hum':
            layers.append(s.synth(dur, 'sine', 100, 'tremolo', '30', '20', vol=0.3))
        if preset == 'pour':
            layers.append(s.synth(dur, 'sine', '400:650', 'tremolo', '11', '80', vol=0.15))
        out = s.mix(layers)
        if edge:
            out = s.fx(out, 'fade', 'q', '%.3f' % edge, '%.3f' % dur, '%.3f' % edge)
        return fit(s, out, dur) if edge else out
    if preset in ('engine', 'tractor', 'siren', 'horn', 'rocket_engine', 'plane', 'firesiren'):
        if preset in ('siren', 'firesiren'):
            seg = 0.3 if preset == 'siren' else 0.6
            lo, hi = (750, 1050) if preset == 'siren' else (600, 1100)
            parts, t, k = [], 0.0, 0
            while t < dur:
                parts.append(s.synth(seg, 'sine', '%d:%d' % ((lo, hi) if k % 2 == 0 else (hi, lo)), vol=0.5))
                t += seg
                k += 1
            return fit(s, s.fx(s.cat(parts), 'fade', 'q', '0.05', '%.3f' % t, '0.2'), dur)
        if preset == 'horn':
            beep = s.synth(0.35, 'square', f0 or 440, 'lowpass', '1500', 'fade', 'q', '0.01', '0.35', '0.05', vol=0.35)
            eng = sfx(s, 'engine', dur, p)
            return fit(s, s.mix([eng, s.cat([beep, s.silence(0.15), beep])]), dur)
        if preset == 'plane':
            a = s.synth(dur, 'pinknoise', 0, 'lowpass', '1200', 'fade', 'q', '0.3', '%.3f' % dur, '0.5', vol=0.7)
            b = s.synth(dur, 'sawtooth', '180:260', 'lowpass', '800', 'fade', 'q', '0.3', '%.3f' % dur, '0.5', vol=0.2)
            return fit(s, s.mix([a, b]), dur)
        if preset == 'rocket_engine':
            a = s.synth(dur, 'brownnoise', 0, 'fade', 'q', '0.1', '%.3f' % dur, '0.6', vol=0.9)
            b = s.synth(dur, 'sine', '100:400', 'fade', 'q', '0.1', '%.3f' % dur, '0.6', vol=0.4)
            return fit(s, s.mix([a, b]), dur)
        base = f0 or (60 if preset == 'tractor' else 90)
        a = s.synth(dur, 'sawtooth', '%d:%d' % (base, base * 1.3), 'tremolo', '%d' % (base / 4), '60', 'lowpass', '700',
                    'fade', 'q', '0.1', '%.3f' % dur, '0.4', vol=0.45)
        n = s.synth(dur, 'brownnoise', 0, 'lowpass', '500', 'fade', 'q', '0.1', '%.3f' % dur, '0.4', vol=0.4)
        return fit(s, s.mix([a, n]), dur)
    if preset == 'trumpet':
        a = s.synth(dur, 'sawtooth', '300:520', 'lowpass', '2500', 'tremolo', '7', '30', 'fade', 'q', '0.05', '%.3f' % dur,
                    '0.3', vol=0.45)
        return fit(s, s.fx(a, 'reverb', '25'), dur)
    if preset == 'heartbeat':
        beat = s.synth(0.12, 'sine', '70:40', 'fade', 'q', '0', '0.12', '0.1', vol=1.0)
        one = s.cat([beat, s.silence(0.12), beat, s.silence(0.44)])
        return fit(s, s.cat([one] * max(1, int(dur / 0.8 + 0.5))), dur)
    if preset == 'clap':
        c1 = s.synth(0.06, 'whitenoise', 0, 'bandpass', '1500', '800', 'fade', 'q', '0', '0.06', '0.05', vol=0.9)
        parts = []
        t = 0.0
        while t < dur - 0.1:
            parts.append(c1)
            parts.append(s.silence(0.16))
            t += 0.22
        return fit(s, s.cat(parts), dur)
    if preset == 'buzz':
        a = s.synth(dur, 'square', '160', 'lowpass', '1200', 'fade', 'q', '0', '%.3f' % dur, '0.05', vol=0.35)
        return fit(s, a, dur)
    if preset == 'creak':
        a = s.synth(dur, 'sawtooth', '180:120', 'tremolo', '40', '90', 'lowpass', '1600', 'fade', 'q', '0.02',
                    '%.3f' % dur, '0.1', vol=0.4)
        return fit(s, s.mix([a, sfx(s, 'thud', dur, p)]), dur)
    if preset == 'door_open':  # the latch clicks, then the hinge creaks upwards as it swings
        latch = s.synth(0.025, 'square', 2400, 'highpass', '1500', 'fade', 'q', '0', '0.025', '0.02', vol=0.5)
        c = dur - 0.04
        creak = s.synth(c, 'sawtooth', '110:210', 'tremolo', '33', '95', 'bandpass', '900', '700', 'fade', 'q', '0.04',
                        '%.3f' % c, '%.3f' % (c * 0.4), vol=0.6)
        return fit(s, s.mix([latch, s.delay(creak, 0.04)]), dur)
    if preset == 'door_close':  # a short creak downwards, then the door knocks shut and the latch snaps
        c = dur * 0.45
        creak = s.synth(c, 'sawtooth', '200:130', 'tremolo', '41', '95', 'bandpass', '900', '700', 'fade', 'q', '0.02',
                        '%.3f' % c, '%.3f' % (c * 0.3), vol=0.5)
        knock = s.samples(dsp.membrane(R, dur - c, 110, 7, drop=1.3, decay_s=0.05, stick=0.8))
        latch = s.synth(0.02, 'square', 2000, 'highpass', '1500', 'fade', 'q', '0', '0.02', '0.015', vol=0.4)
        return fit(s, s.cat([creak, s.mix([knock, s.delay(latch, 0.01)])]), dur)
    if preset == 'fall':
        a = s.synth(dur, 'sine', '1600:300', 'fade', 'q', '0.02', '%.3f' % dur, '0.2', vol=0.5)
        return fit(s, a, dur)
    if preset == 'whistle':
        a = s.synth(dur, 'sine', '%d:%d' % (f0 or 900, (f0 or 900) * 2), 'tremolo', '9', '30', 'fade', 'q', '0.02',
                    '%.3f' % dur, '0.1', vol=0.5)
        return fit(s, a, dur)
    if preset == 'notify':
        notes = p.list('notes', ['E6', 'C6'])
        return fit(s, tone_seq(s, notes, dur / (len(notes) + 0.5), 'sine', 0.45, tail=dur), dur)
    if preset == 'cheer':
        crowd = s.synth(dur, 'pinknoise', 0, 'bandpass', '1200', '900', 'tremolo', '6', '40', 'fade', 'q', '0.2',
                        '%.3f' % dur, '%.3f' % (dur * 0.5), vol=0.6)
        claps = sfx(s, 'clap', dur, p)
        return fit(s, s.mix([crowd, s.fx(claps, 'vol', '0.5')]), dur)
    raise ValueError('unknown sound preset %r' % preset)


def speak(s, text, voice, pitch, speed, extra):
    """espeak-ng's reading of `text` (plain words, or phonemes in [[...]]), cut to the sound of the
    words so that it starts as soon as it is played."""
    raw = s.f()
    run(['espeak-ng', '-v', voice, '-p', str(pitch), '-s', str(speed), '-w', raw, text])
    wav = s.fx(raw, 'rate', RATE, 'channels', '1', *extra)
    r, x = dsp.read(wav)
    return s.samples(dsp.trim(x, r), r)


def encode(src, name, tmp):
    ext = os.path.splitext(name)[1].lower()
    out = os.path.join(tmp, 'final' + ext)
    if ext == '.mp3':
        run(['lame', '--quiet', '-m', 'm', '-b', '96', '--noreplaygain', src, out])
    elif ext == '.ogg':
        run(['oggenc', '-Q', '-q', '4', '-s', '20240101', '-o', out, src])
    elif ext == '.wav':
        run(['sox', '-R', src, '-b', '16', '-r', '22050', out])
    else:
        raise ValueError('unknown sound type %r' % ext)
    return out


def decode(path, tmp):
    """The samples a player gets back from an encoded file (both decoders drop the encoder's
    padding, as the game's does)."""
    ext = os.path.splitext(path)[1].lower()
    out = os.path.join(tmp, 'decoded.wav')
    if ext == '.mp3':
        run(['lame', '--quiet', '--decode', path, out])
    elif ext == '.ogg':
        run(['oggdec', '-Q', '-o', out, path])
    else:
        return path
    return out


def finish(s, wav, name, tmp):
    """Levels a finished sound to the pack's loudness at the rate its file is stored in, encodes it
    by the extension of its name, and measures what decodes: a codec that shifts the level or
    overshoots the peaks gets the difference made up and the sound encoded again."""
    rate = 22050 if name.lower().endswith('.wav') else R
    if rate != R:
        wav = s.fx(wav, 'rate', str(rate))
    r, x = dsp.read(wav)
    target, ceiling = dsp.TARGET_DB, dsp.CEILING_DB - 0.5
    for _ in range(4):
        out = encode(s.samples(dsp.level(x, r, target, ceiling), r), name, tmp)
        _, y = dsp.read(decode(out, tmp))
        off = dsp.loudness_db(y, r) - dsp.TARGET_DB
        over = dsp.db(dsp.peak(y)) - dsp.CEILING_DB
        if abs(off) <= 0.15 and over <= 0:
            break
        target -= off
        if over > 0:
            ceiling -= over + 0.1
    return out


@producer('voice', 'sound', deps=('dsp.py',))
def voice(p, tmp):
    """A word or short phrase spoken by espeak-ng (voice, pitch, speed; fx=pitch:N|echo|reverb|tempo:N)."""
    s = Sox(tmp)
    extra = []
    for fx in p.list('fx'):
        if fx.startswith('pitch:'):
            extra += ['pitch', fx.split(':')[1]]
        elif fx == 'echo':
            extra += ['echo', '0.8', '0.7', '60', '0.3']
        elif fx == 'reverb':
            extra += ['reverb', '30']
        elif fx.startswith('tempo:'):
            extra += ['tempo', fx.split(':')[1]]
    text = p.str('text', p.name)
    wav = speak(s, text, p.str('voice', 'en-us+f3'), p.int('pitch', 60), p.int('speed', 140), extra)
    if p.bool('loop'):
        dur = p.float('dur', 3.0)
        wav = fit(s, s.cat([wav, s.silence(0.2), wav, s.silence(0.2), wav]), dur)
    if 'mix' in p:
        other = sfx(s, p.str('mix'), p.float('mix_dur', 1.5), p)
        wav = s.mix([wav, other])
    return {p.name: finish(s, wav, p.name, tmp)}


@producer('sfx', 'sound', deps=('dsp.py',))
def effect(p, tmp):
    """A synthesised effect: preset + dur (seconds) + preset options (take=N for a variant)."""
    s = Sox(tmp)
    wav = sfx(s, p.str('preset'), p.float('dur', 0.3), p)
    return {p.name: finish(s, wav, p.name, tmp)}


@producer('music', 'sound', deps=('dsp.py',))
def music(p, tmp):
    """A gentle tune that loops without a seam: plucked melody over soft chords and a bass, a whole
    number of bars of about dur seconds. The notes and reverb still sounding at the loop point are
    folded onto the start, so the end runs on into the beginning."""
    s = Sox(tmp)
    beat = 60.0 / p.float('bpm', 96)
    bars = max(4, int(round(p.float('dur', 60) / (4 * beat))))
    bars -= bars % 4
    prog = [('C', ['C4', 'E4', 'G4']), ('A', ['A3', 'C4', 'E4']), ('F', ['F3', 'A3', 'C4']), ('G', ['G3', 'B3', 'D4'])]
    scale = ['C5', 'D5', 'E5', 'G5', 'A5', 'C6']
    motif = [0, 2, 3, 2, 4, 3, 2, 1, 0, 1, 2, 4, 3, 2, 1, 0]
    melody, chords, bass = [], [], []
    for b in range(bars):
        root, tri = prog[b % 4]
        for k in range(4):
            i = (motif[(b * 4 + k) % 16] + (b // 4) % 3) % len(scale)
            melody.append(scale[i] if (b * 4 + k) % 7 != 6 else '-')
            chords.append(tri[k % 3])
            bass.append(root + '2' if k % 2 == 0 else '-')
    m = tone_seq(s, [x for n in melody for x in (n, '-')], beat / 2, 'pluck', 0.35)
    ch = tone_seq(s, chords, beat, 'sine', 0.12)
    bs = tone_seq(s, bass, beat, 'sine', 0.3)
    wav = s.fx(s.mix([m, ch, bs]), 'pad', '0', '4', 'reverb', '40')
    r, x = dsp.read(wav)
    loop = s.samples(dsp.wrap_loop(x, round(bars * 4 * beat * r)), r)
    return {p.name: finish(s, loop, p.name, tmp)}
