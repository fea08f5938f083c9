"""Sounds: voices spoken by espeak-ng, effects synthesised by sox, and the background music.

Every sound is first made as a 44.1 kHz mono WAV in the job's scratch folder and then encoded
by the extension of its name: .mp3 with lame, .ogg with oggenc (fixed stream serial, so the
bytes repeat), .wav kept as 16-bit PCM. sox runs with -R so its noise repeats too.
"""

import os
import subprocess

from registry import producer

RATE = '44100'


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


class Sox:
    """Builds a sound from layers in a scratch folder."""

    def __init__(self, tmp):
        self.tmp = tmp
        self.n = 0

    def f(self):
        self.n += 1
        return os.path.join(self.tmp, 's%03d.wav' % self.n)

    def synth(self, dur, wave, freq, *effects, vol=0.8):
        """One synthesised layer; effects are sox effect words (fade, tremolo, ...)."""
        out = self.f()
        run(['sox', '-R', '-n', '-r', RATE, '-c', '1', '-b', '16', out, 'synth', '%.3f' % dur, wave, str(freq)]
            + [str(e) for e in effects] + ['vol', '%.3f' % vol])
        return out

    def silence(self, dur):
        out = self.f()
        run(['sox', '-R', '-n', '-r', RATE, '-c', '1', '-b', '16', out, 'trim', '0', '%.3f' % dur])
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
    parts = []
    for k, n in enumerate(notes):
        d = step if k < len(notes) - 1 else (tail or step)
        if n == '-':
            parts.append(s.silence(d))
        else:
            parts.append(s.synth(d, wave, '%.2f' % note_hz(n), 'fade', 'q', '0.005', '%.3f' % d, '%.3f' % (d * 0.7),
                                 vol=vol))
    return s.cat(parts)


# -- effect presets: each returns a WAV of the asked duration ---------------------------------
def sfx(s, preset, dur, p):
    f0 = p.float('freq', 0)
    if preset == 'click':
        a = s.synth(0.03, 'square', f0 or 1800, 'fade', 'q', '0', '0.03', '0.025', vol=0.5)
        b = s.synth(0.06, 'sine', (f0 or 1800) / 2, 'fade', 'q', '0', '0.06', '0.05', vol=0.4)
        return fit(s, s.cat([a, b]), dur)
    if preset == 'pop':
        a = s.synth(min(dur, 0.12), 'sine', '%d:%d' % (f0 or 900, (f0 or 900) / 3), 'fade', 'q', '0', '%.3f' % min(dur, 0.12),
                    '0.08', vol=0.9)
        n = s.synth(0.05, 'whitenoise', 0, 'highpass', '2000', 'fade', 'q', '0', '0.05', '0.04', vol=0.5)
        return fit(s, s.mix([a, n]), dur)
    if preset == 'balloon':
        n = s.synth(dur, 'pinknoise', 0, 'fade', 'q', '0', '%.3f' % dur, '%.3f' % (dur * 0.9), 'lowpass', '3000', vol=1.0)
        a = s.synth(0.08, 'sine', '300:80', 'fade', 'q', '0', '0.08', '0.06', vol=0.9)
        return fit(s, s.mix([n, a]), dur)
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
    if preset == 'note':
        a = s.synth(dur, 'pluck', '%.2f' % note_hz(p.str('note', 'C4')), 'fade', 'q', '0.002', '%.3f' % dur,
                    '%.3f' % (dur * 0.8), vol=0.8)
        b = s.synth(dur, 'pluck', '%.2f' % (note_hz(p.str('note', 'C4')) * 2), 'fade', 'q', '0.002', '%.3f' % dur,
                    '%.3f' % (dur * 0.8), vol=0.25)
        return fit(s, s.fx(s.mix([a, b]), 'reverb', '30'), dur)
    if preset == 'strum':
        parts = [s.delay(s.synth(dur, 'pluck', '%.2f' % note_hz(n), 'fade', 'q', '0', '%.3f' % dur, '%.3f' % (dur * 0.8),
                                 vol=0.4), k * 0.03) for k, n in enumerate(['C3', 'G3', 'C4', 'E4', 'G4'])]
        return fit(s, s.fx(s.mix(parts), 'reverb', '30'), dur)
    if preset == 'drum':
        a = s.synth(dur, 'sine', '%d:%d' % (f0 or 160, (f0 or 160) / 3), 'fade', 'q', '0', '%.3f' % dur, '%.3f' % (dur * 0.9),
                    vol=1.0)
        n = s.synth(0.08, 'brownnoise', 0, 'fade', 'q', '0', '0.08', '0.07', vol=0.6)
        return fit(s, s.mix([a, n]), dur)
    if preset in ('splat', 'crack', 'thud', 'tap', 'squish', 'clink', 'kiss'):
        shape = {'splat': ('brownnoise', '1200', 0.25, '200:60'), 'crack': ('whitenoise', '4000', 0.12, '900:300'),
                'thud': ('brownnoise', '400', 0.2, '140:60'), 'tap': ('pinknoise', '3000', 0.05, '1200:800'),
                'squish': ('pinknoise', '900', 0.5, '300:500'), 'clink': ('whitenoise', '6000', 0.05, '3200:3100'),
                'kiss': ('pinknoise', '2500', 0.08, '1500:600')}[preset]
        d = min(dur, shape[2])
        n = s.synth(d, shape[0], 0, 'lowpass', shape[1], 'fade', 'q', '0', '%.3f' % d, '%.3f' % (d * 0.8), vol=0.9)
        t = s.synth(d, 'sine', shape[3], 'fade', 'q', '0', '%.3f' % d, '%.3f' % (d * 0.8), vol=0.6)
        layers = [n, t]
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
    raw = s.f()
    run(['espeak-ng', '-v', voice, '-p', str(pitch), '-s', str(speed), '-a', '160', '-w', raw, text])
    return s.fx(raw, 'rate', RATE, 'channels', '1', *extra, 'norm', '-1', 'pad', '0.03', '0.08')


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


@producer('voice', 'sound')
def voice(p, tmp):
    """A word or short phrase spoken by espeak-ng (voice, pitch, speed; fx=pitch:N|echo|chip)."""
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
    return {p.name: encode(wav, p.name, tmp)}


@producer('sfx', 'sound')
def effect(p, tmp):
    """A synthesised effect: preset + dur (seconds) + preset options."""
    s = Sox(tmp)
    wav = sfx(s, p.str('preset'), p.float('dur', 0.3), p)
    wav = s.fx(wav, 'norm', '%.1f' % p.float('gain', -2.0))
    return {p.name: encode(wav, p.name, tmp)}


@producer('music', 'sound')
def music(p, tmp):
    """A gentle looping tune: plucked melody over soft chords and a bass, about dur seconds."""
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
    wav = s.fx(s.mix([m, ch, bs]), 'reverb', '40', 'norm', '-3')
    total = bars * 4 * beat
    wav = fit(s, wav, total)
    return {p.name: encode(wav, p.name, tmp)}
