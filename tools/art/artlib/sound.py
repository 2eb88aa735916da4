"""Sound effects and looping music, synthesised with the standard library only (22 050 Hz, mono, 16 bit).

Effects are short envelopes over simple oscillators. Each music track is 16 bars in an A A' B A form:
a seeded melody over a chord progression with bass, chords and light drums, rendered into a buffer of
exactly the loop length (tails wrap around to the start, so the loop is seamless).
"""
import array
import math
import operator
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TAU = 2 * math.pi


def write_wav(path, samples, gain=1.0):
    data = array.array("h", (int(max(-1.0, min(1.0, v * gain)) * 32000) for v in samples))
    if data.itemsize != 2:
        raise RuntimeError("16-bit samples expected")
    if sys.byteorder != "little":
        data.byteswap()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def _blep(t, dt):
    """Polynomial band-limited step correction (keeps square and saw waves from aliasing)."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12)


# ---- oscillators and envelopes -------------------------------------------------------------------

def tone(freq, dur, kind="sine", attack=0.005, decay=0.1, sustain=0.6, release=0.05, vib=0.0, glide=None,
         duty=0.5, bright=1.0):
    n = max(1, int(dur * RATE))
    rel = max(1, int(release * RATE))
    att = max(1, int(attack * RATE))
    dec = max(1, int(decay * RATE))
    out = [0.0] * (n + rel)
    ph = 0.0
    f = freq
    lp = 0.0
    k_lp = 1.0 - math.exp(-TAU * 4200.0 / RATE)
    for i in range(n + rel):
        t = i / RATE
        if glide:
            f = freq * (glide ** min(1.0, t / dur))
        fv = f * (1 + vib * math.sin(TAU * 5.5 * t)) if vib else f
        ph += fv / RATE
        p = ph - int(ph)
        if kind == "sine":
            v = math.sin(TAU * p)
        elif kind == "tri":
            v = 4 * abs(p - 0.5) - 1
        elif kind == "square":
            dt = fv / RATE
            v = 1.0 if p < duty else -1.0
            v += _blep(p, dt)
            q = p - duty
            v -= _blep(q - math.floor(q), dt)
            v = v * 0.6 + math.sin(TAU * p) * 0.4 * bright
        elif kind == "saw":
            dt = fv / RATE
            v = (2 * p - 1 - _blep(p, dt)) * 0.5 + math.sin(TAU * p) * 0.5
        elif kind == "epiano":
            v = math.sin(TAU * p) + 0.35 * math.sin(2 * TAU * p) * math.exp(-t * 6) + 0.12 * math.sin(
                3 * TAU * p) * math.exp(-t * 10)
        elif kind == "marimba":
            v = math.sin(TAU * p) + 0.5 * math.sin(4 * TAU * p) * math.exp(-t * 30)
        else:
            v = 0.0
        if i < att:
            e = i / att
        elif i < att + dec:
            e = 1 - (1 - sustain) * (i - att) / dec
        elif i < n:
            e = sustain
        else:
            e = sustain * (1 - (i - n) / rel)
        lp += k_lp * (v - lp)
        out[i] = lp * e
    return out


def pluck(freq, dur, kind="sine", hard=8.0):
    """Exponentially decaying note (marimba, bass pluck, bell)."""
    n = max(1, int(dur * RATE))
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        ph += freq / RATE
        p = ph - int(ph)
        if kind == "bell":
            v = math.sin(TAU * p) + 0.4 * math.sin(TAU * p * 2.76) * math.exp(-t * 12)
        elif kind == "bass":
            v = math.sin(TAU * p) + 0.3 * (4 * abs(p - 0.5) - 1)
        elif kind == "marimba":
            v = math.sin(TAU * p) + 0.45 * math.sin(4 * TAU * p) * math.exp(-t * 40)
        else:
            v = math.sin(TAU * p)
        e = math.exp(-t * hard) * min(1.0, i / (0.002 * RATE + 1))
        out[i] = v * e
    # soft fade at the end
    f = min(n, int(0.01 * RATE))
    for k in range(f):
        out[n - 1 - k] *= k / f
    return out


def noise(dur, seed, decay=30.0, tone_hz=0.0, lowpass=0.0):
    rnd = random.Random(seed)
    n = max(1, int(dur * RATE))
    out = [0.0] * n
    y = 0.0
    for i in range(n):
        t = i / RATE
        v = rnd.uniform(-1, 1)
        if lowpass:
            y += lowpass * (v - y)
            v = y
        if tone_hz:
            v = v * 0.4 + math.sin(TAU * tone_hz * t) * 0.6
        out[i] = v * math.exp(-t * decay)
    return out


def kick(seed=0):
    n = int(0.18 * RATE)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = 45 + 90 * math.exp(-t * 30)
        ph += f / RATE
        out[i] = math.sin(TAU * ph) * math.exp(-t * 16)
    return out


def mix_into(buf, snd, at, vol=1.0, wrap=True):
    n = len(buf)
    at = int(at) % n if wrap else int(at)
    pos = 0
    while pos < len(snd):
        seg = min(len(snd) - pos, n - at)
        if seg <= 0:
            if not wrap:
                return
            at = 0
            continue
        part = snd[pos:pos + seg]
        if vol != 1.0:
            part = [v * vol for v in part]
        buf[at:at + seg] = list(map(operator.add, buf[at:at + seg], part))
        pos += seg
        at = 0 if wrap else at + seg
        if not wrap:
            return


def seq(notes):
    """Concatenates (freq, dur, kind...) tones end to start."""
    out = []
    for args in notes:
        out += args
    return out


# ---- effects -------------------------------------------------------------------------------------

def sfx_button():
    n = int(0.075 * RATE)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = 880 + 520 * math.exp(-t * 60)
        ph += f / RATE
        out[i] = math.sin(TAU * ph) * math.exp(-t * 55) * min(1.0, i / 30)
    click = noise(0.006, 5, decay=600, lowpass=0.35)
    mix_into(out, click, 0, 0.25, wrap=False)
    return [v * 0.55 for v in out]


def sfx_coin():
    a = tone(midi_hz(83), 0.06, "square", 0.002, 0.03, 0.7, 0.01, duty=0.25)
    b = tone(midi_hz(88), 0.22, "square", 0.002, 0.2, 0.2, 0.08, duty=0.25)
    out = a + b
    return [v * 0.32 for v in out]


def sfx_level_up():
    out = [0.0] * int(0.75 * RATE)
    for k, m in enumerate((72, 76, 79, 84)):
        last = k == 3
        t = tone(midi_hz(m), 0.34 if last else 0.09, "square", 0.003, 0.08, 0.5, 0.2 if last else 0.03,
                 vib=0.008 if last else 0.0, duty=0.5)
        mix_into(out, t, int(k * 0.085 * RATE), 0.3, wrap=False)
        mix_into(out, tone(midi_hz(m - 12), 0.08, "tri", 0.002, 0.06, 0.3, 0.03), int(k * 0.085 * RATE),
                 0.25, wrap=False)
    return out


def sfx_unlock():
    out = [0.0] * int(1.0 * RATE)
    sweep = tone(420, 0.28, "tri", 0.01, 0.2, 0.6, 0.05, glide=3.0)
    mix_into(out, sweep, 0, 0.35, wrap=False)
    for k, m in enumerate((88, 92, 95, 100)):
        mix_into(out, pluck(midi_hz(m), 0.5, "bell", 7), int((0.24 + k * 0.06) * RATE), 0.22, wrap=False)
    mix_into(out, noise(0.5, 9, decay=8, lowpass=0.9), int(0.24 * RATE), 0.03, wrap=False)
    return out


def sfx_reward():
    out = [0.0] * int(1.4 * RATE)
    for k, m in enumerate((67, 72, 76)):
        mix_into(out, tone(midi_hz(m), 0.09, "saw", 0.004, 0.05, 0.6, 0.03), int(k * 0.1 * RATE), 0.3,
                 wrap=False)
    for m in (72, 76, 79, 84):
        mix_into(out, tone(midi_hz(m), 0.55, "saw", 0.01, 0.3, 0.45, 0.4, vib=0.006), int(0.3 * RATE), 0.16,
                 wrap=False)
    for k in range(6):
        mix_into(out, pluck(midi_hz(96 + (k % 3) * 3), 0.25, "bell", 12), int((0.32 + k * 0.07) * RATE), 0.08,
                 wrap=False)
    return [v * 2.2 for v in out]


def sfx_error():
    a = tone(233, 0.11, "square", 0.004, 0.05, 0.7, 0.02, duty=0.5, bright=1.0)
    b = tone(185, 0.18, "square", 0.004, 0.1, 0.6, 0.06, duty=0.5)
    out = a + [0.0] * int(0.03 * RATE) + b
    # soften: one-pole low-pass
    y = 0.0
    for i, v in enumerate(out):
        y += 0.25 * (v - y)
        out[i] = y
    return [v * 0.35 for v in out]


EFFECTS = {
    "button": (sfx_button, "soft short click, every navigation button"),
    "coin": (sfx_coin, "two-note coin chime, gold collected"),
    "levelUp": (sfx_level_up, "rising arpeggio, a role levels up"),
    "unlock": (sfx_unlock, "upward sweep with bells, a role or feature unlocks"),
    "reward": (sfx_reward, "little fanfare, a reward is claimed"),
    "error": (sfx_error, "low two-tone buzz, not enough gold or diamonds"),
}


# ---- music ---------------------------------------------------------------------------------------

SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10]}


class Track:
    def __init__(self, name, desc, seed, bpm, key, progression, lead, chord_style, swing=0.0, drums="light"):
        self.name, self.desc, self.seed, self.bpm, self.key = name, desc, seed, bpm, key
        self.progression = progression      # list of 4 chords, each (root offset, chord intervals)
        self.lead, self.chord_style, self.swing, self.drums = lead, chord_style, swing, drums


TRACKS = [
    Track("street", "bright chiptune loop, square lead over a C-Am-F-G walk", 101, 112, 60,
          [(0, (0, 4, 7)), (9, (0, 3, 7)), (5, (0, 4, 7)), (7, (0, 4, 7))], "square", "arp"),
    Track("lounge", "slow swing lounge, electric piano and walking bass over Dm7-G7-Cmaj7-A7", 202, 92, 60,
          [(2, (0, 3, 7, 10)), (7, (0, 4, 7, 10)), (0, (0, 4, 7, 11)), (9, (0, 4, 7, 10))], "epiano", "comp",
          swing=0.18, drums="brush"),
    Track("spotlight", "warm marimba groove, F-C-Dm-Bb", 303, 100, 65,
          [(0, (0, 4, 7)), (7, (0, 4, 7)), (9, (0, 3, 7)), (5, (0, 4, 7))], "marimba", "pad"),
]


def make_phrase(rnd, track, scale, bars=4):
    """A 4-bar melody: list of (beat position, length in beats, midi note or None for a rest).
    Degrees count scale steps from the key's tonic one octave down (7 = tonic)."""
    rhythms = [[1, 1, 1, 1], [1.5, 0.5, 1, 1], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 2], [2, 1, 1], [1, 1, 2],
               [0.5, 0.5, 0.5, 0.5, 1, 1], [1.5, 0.5, 2], [1, 0.5, 0.5, 1, 1]]
    # a contour: rise to a peak somewhere in the phrase, then come back
    peak_bar = rnd.choice([1, 2])
    low, high = rnd.choice([7, 8, 9]), rnd.choice([11, 12, 13])
    targets = [low + (high - low) * (1 - abs(b - peak_bar) / 2.5) for b in range(bars)]
    notes = []
    deg, prev = low, None
    for b in range(bars):
        root, chord = track.progression[b % 4]
        tones = [(root + iv) % 12 for iv in chord]
        rhythm = rnd.choice(rhythms if b < bars - 1 else [[1, 1, 2], [2, 2], [1.5, 0.5, 2], [0.5, 0.5, 1, 2]])
        pos = 0.0
        for i, L in enumerate(rhythm):
            strong = pos in (0.0, 2.0)
            if strong:
                cands = [d for d in range(5, 17) if scale[d % 7] % 12 in tones]
                deg = min(cands, key=lambda d: abs(d - targets[b]) * 0.8 + (1.6 if d == prev else 0)
                          + rnd.random() * 1.6)
            else:
                step = rnd.choice([-2, -1, -1, 1, 1, 2, 3, -3])
                if abs(deg + step - targets[b]) > 3:
                    step = -step
                deg = max(5, min(16, deg + step))
            midi = track.key + scale[deg % 7] + 12 * (deg // 7) - 12
            rest = (not strong) and rnd.random() < 0.07
            notes.append((b * 4 + pos, L, None if rest else midi))
            prev = deg
            pos += L
    return notes


def render_track(track):
    rnd = random.Random(track.seed)
    scale = SCALES["major"]
    beat = 60.0 / track.bpm
    bars = 16
    n = int(round(bars * 4 * beat * RATE))
    buf = [0.0] * n
    cache = {}

    def at(b):
        # swing: off-beat eighths are late
        whole = math.floor(b)
        frac = b - whole
        if track.swing and abs(frac - 0.5) < 1e-6:
            frac += track.swing * 0.5
        return int((whole + frac) * beat * RATE)

    def note(key, fn):
        if key not in cache:
            cache[key] = fn()
        return cache[key]

    a = make_phrase(rnd, track, scale)
    b = make_phrase(rnd, track, scale)
    a2 = [x for x in a if x[0] < 12] + [x for x in make_phrase(rnd, track, scale) if x[0] >= 12]
    form = [a, a2, b, a]
    # lead
    for sec, phrase in enumerate(form):
        for pos, L, m in phrase:
            if m is None:
                continue
            dur = L * beat * 0.9
            if track.lead == "square":
                m += 12
            f = midi_hz(m)
            if track.lead == "square":
                snd = note(("sq", m, L), lambda: tone(f, dur, "square", 0.004, 0.08, 0.55, 0.06, vib=0.004,
                                                       duty=0.25))
                vol = 0.2
            elif track.lead == "epiano":
                snd = note(("ep", m, L), lambda: tone(f, dur, "epiano", 0.004, 0.5, 0.35, 0.25))
                vol = 0.26
            else:
                snd = note(("ma", m, L), lambda: pluck(f, min(1.2, dur + 0.3), "marimba", 5))
                vol = 0.3
            mix_into(buf, snd, at(sec * 16 + pos), vol)
    # harmony
    for bar in range(bars):
        root, chord = track.progression[bar % 4]
        base = track.key - 12 + root
        start = bar * 4
        if track.chord_style == "arp":
            pattern = [0, 1, 2, 1, 0, 1, 2, 1]
            for k, idx in enumerate(pattern):
                m = base + 12 + chord[idx % len(chord)]
                snd = note(("arp", m), lambda m=m: pluck(midi_hz(m), 0.3, "sine", 9))
                mix_into(buf, snd, at(start + k * 0.5), 0.11)
            for k in range(4):
                m = base - 12 + (0 if k % 2 == 0 else 7)
                snd = note(("bs", m), lambda m=m: tone(midi_hz(m), beat * 0.8, "tri", 0.004, 0.1, 0.7, 0.04))
                mix_into(buf, snd, at(start + k), 0.34)
        elif track.chord_style == "comp":
            for hit in (0, 1.5, 2.5):
                for iv in chord:
                    m = base + 12 + iv
                    snd = note(("cp", m), lambda m=m: tone(midi_hz(m), beat * 0.7, "epiano", 0.004, 0.3, 0.3, 0.2))
                    mix_into(buf, snd, at(start + hit), 0.07)
            walk = [0, chord[1], chord[2], chord[2] + 2 if bar % 4 != 3 else 1]
            for k, iv in enumerate(walk):
                m = base - 12 + iv
                snd = note(("wb", m), lambda m=m: pluck(midi_hz(m), beat * 0.95, "bass", 4))
                mix_into(buf, snd, at(start + k), 0.42)
        else:  # pad
            for iv in chord:
                m = base + 12 + iv
                snd = note(("pad", m), lambda m=m: tone(midi_hz(m), 4 * beat * 0.96, "tri", 0.3, 0.5, 0.7, 0.3))
                mix_into(buf, snd, at(start), 0.05)
            for k, (p, iv) in enumerate(((0, 0), (1.5, 7), (2, 0), (3, 12))):
                m = base - 12 + iv
                snd = note(("pb", m), lambda m=m: pluck(midi_hz(m), beat * 0.9, "bass", 5))
                mix_into(buf, snd, at(start + p), 0.4)
    # drums
    k_snd = kick()
    hat = noise(0.04, 3, decay=120)
    snare = noise(0.16, 4, decay=26, tone_hz=190, lowpass=0.6)
    brush = noise(0.22, 6, decay=14, lowpass=0.35)
    for bar in range(bars):
        start = bar * 4
        if track.drums == "light":
            for k in range(4):
                mix_into(buf, k_snd if k % 2 == 0 else snare, at(start + k), 0.32 if k % 2 == 0 else 0.12)
            for k in range(8):
                mix_into(buf, hat, at(start + k * 0.5), 0.05 if k % 2 else 0.035)
        else:
            for k in range(4):
                mix_into(buf, brush, at(start + k), 0.05)
                mix_into(buf, hat, at(start + k + 0.5), 0.03)
            mix_into(buf, k_snd, at(start), 0.22)
            mix_into(buf, k_snd, at(start + 2.5), 0.12)
    # gentle soft clip
    peak = max(abs(v) for v in buf)
    g = 1.0 / peak
    return [0.72 * math.tanh(v * g * 1.2) / math.tanh(1.2) for v in buf]


def build_effects(out_dir):
    """Writes the effects; returns a list of (relative path, description)."""
    made = []
    for name, (fn, desc) in EFFECTS.items():
        write_wav(os.path.join(out_dir, name + ".wav"), fn())
        made.append((name + ".wav", desc))
    return made


def clear_music(out_dir):
    music_dir = os.path.join(out_dir, "music")
    os.makedirs(music_dir, exist_ok=True)
    for f in os.listdir(music_dir):
        if f.endswith((".ogg", ".wav")):
            os.remove(os.path.join(music_dir, f))


def build_track(out_dir, index):
    """Writes music track `index` (OGG through sox when it is installed, else WAV); returns
    (relative path, description)."""
    tr = TRACKS[index]
    samples = render_track(tr)
    secs = len(samples) / RATE
    music_dir = os.path.join(out_dir, "music")
    sox = shutil.which("sox")
    if sox:
        with tempfile.TemporaryDirectory() as td:
            tmp = os.path.join(td, tr.name + ".wav")
            write_wav(tmp, samples)
            dst = os.path.join(music_dir, tr.name + ".ogg")
            # -R: repeatable output (fixed stream serial number)
            subprocess.run([sox, "-R", tmp, "-C", "2", dst], check=True)
        rel = "music/" + tr.name + ".ogg"
    else:
        write_wav(os.path.join(music_dir, tr.name + ".wav"), samples)
        rel = "music/" + tr.name + ".wav"
    return rel, f"{tr.desc}; {secs:.1f} s loop"
