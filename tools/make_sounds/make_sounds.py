#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/sounds/ (16-bit mono WAV).

Python 3 standard library only. Output is deterministic: running it again gives the same bytes.

    python3 tools/make_sounds/make_sounds.py [--out DIR]
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
TWO_PI = 2.0 * math.pi

# Loudness targets: the loudest 50 ms of every effect sits at the same RMS, and nothing peaks
# above PEAK_LIMIT, so no clip is much louder than another and none clips.
TARGET_RMS = 10 ** (-13.0 / 20)
PEAK_LIMIT = 10 ** (-1.5 / 20)
MUSIC_PEAK = 10 ** (-3.0 / 20)


def note(name):
    """Frequency of a note such as 'C4', 'F#5', 'Bb3' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis += 1
        rest = rest[1:]
    elif rest[0] == "b":
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix(dst, src, at_seconds, gain=1.0, wrap=False):
    """Adds src into dst starting at at_seconds; with wrap the tail continues at dst's start."""
    start = int(round(at_seconds * RATE))
    n = len(dst)
    for i, s in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                dst.extend([0.0] * (j - n + 1))
                n = len(dst)
            else:
                j %= n
        dst[j] += s * gain
    return dst


def voice(freq, seconds, attack=0.005, decay=None, release=0.02, partials=((1, 1.0),),
          glide_to=None, vibrato=0.0, wave_shape="sine"):
    """One note: a sum of partials with an attack, then an exponential decay (time constant
    decay) or a sustain, then a release ramp to exact zero. glide_to sweeps the pitch
    exponentially from freq to glide_to over the note."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    phase = 0.0
    rel_n = max(1, int(release * RATE))
    for i in range(n):
        t = i / RATE
        f = freq
        if glide_to is not None:
            f = freq * (glide_to / freq) ** (t / seconds)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TWO_PI * 5.5 * t)
        phase += f / RATE
        s = 0.0
        for mult, amp in partials:
            p = (phase * mult) % 1.0
            if wave_shape == "tri":
                s += amp * (4.0 * abs(p - 0.5) - 1.0)
            else:
                s += amp * math.sin(TWO_PI * p)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        left = n - i
        if left < rel_n:
            env *= left / rel_n
        out[i] = s * env
    return out


def noise_burst(seconds, decay, cutoff_hz, seed):
    rng = random.Random(seed)
    n = int(round(seconds * RATE))
    out = [0.0] * n
    a = 1.0 - math.exp(-TWO_PI * cutoff_hz / RATE)
    y = 0.0
    for i in range(n):
        y += a * (rng.uniform(-1.0, 1.0) - y)
        out[i] = y * math.exp(-(i / RATE) / decay)
    return out


def lowpass(buf, cutoff_hz, circular=False):
    """One-pole low-pass. circular starts from the state the end of buf leaves, so a loop
    filtered this way stays seamless."""
    a = 1.0 - math.exp(-TWO_PI * cutoff_hz / RATE)
    y = 0.0
    if circular:
        for s in buf:
            y += a * (s - y)
    out = []
    for s in buf:
        y += a * (s - y)
        out.append(y)
    return out


def echo(buf, delay, feedback, repeats, wrap=False):
    """Adds repeats of buf, each delay seconds later and feedback times quieter."""
    out = list(buf)
    if not wrap:
        out.extend(silence(delay * repeats))
    gain = 1.0
    for k in range(1, repeats + 1):
        gain *= feedback
        mix(out, buf, delay * k, gain, wrap=wrap)
    return out


def fade_edges(buf, fade_in=0.002, fade_out=0.01):
    n = len(buf)
    fi = max(1, int(fade_in * RATE))
    fo = max(1, int(fade_out * RATE))
    for i in range(min(fi, n)):
        buf[i] *= i / fi
    for i in range(min(fo, n)):
        buf[n - 1 - i] *= i / fo
    return buf


def max_window_rms(buf, window=0.05):
    w = int(window * RATE)
    best = 0.0
    for start in range(0, max(1, len(buf) - w), w // 4):
        seg = buf[start:start + w]
        if seg:
            best = max(best, math.sqrt(sum(s * s for s in seg) / len(seg)))
    return best


def normalise_effect(buf):
    rms = max_window_rms(buf)
    peak = max(abs(s) for s in buf)
    gain = min(TARGET_RMS / rms, PEAK_LIMIT / peak)
    return [s * gain for s in buf]


def normalise_peak(buf, peak_target):
    peak = max(abs(s) for s in buf)
    return [s * peak_target / peak for s in buf]


# ---- the effects -------------------------------------------------------------------------

BELL = ((1, 1.0), (2, 0.25), (2.76, 0.12))
PLUCK = ((1, 1.0), (2, 0.3), (3, 0.08))


def sound_move():
    # A soft upward swish: quiet, short.
    body = voice(320, 0.14, attack=0.01, decay=0.06, glide_to=480, partials=((1, 1.0), (2, 0.15)))
    return fade_edges(body)


def sound_rotate():
    # A popup slides in: a gliding triangle tone an octave up, softened, with a short echo.
    body = lowpass(voice(note("G4"), 0.26, attack=0.03, decay=0.16, glide_to=note("G5"),
                         wave_shape="tri"), 2500)
    return fade_edges(echo(body, 0.09, 0.3, 2))


def sound_score():
    # A bright two-partial pling, short enough to hear at every stretch without tiring.
    body = voice(note("E6"), 0.3, attack=0.002, decay=0.07, partials=BELL)
    return fade_edges(echo(body, 0.11, 0.22, 2))


def sound_click():
    # A crisp tick with a small low body.
    tick = voice(1400, 0.06, attack=0.001, decay=0.012, partials=((1, 1.0), (1.5, 0.3)))
    thump = voice(190, 0.06, attack=0.001, decay=0.018)
    return fade_edges(mix(tick, thump, 0.0, 0.6), fade_out=0.005)


def sound_lose():
    # A falling minor line, G4 Eb4 C4 and a held G3 with a slight vibrato.
    out = silence(0.1)
    steps = [("G4", 0.0, 0.3), ("Eb4", 0.2, 0.3), ("C4", 0.4, 0.3), ("G3", 0.6, 0.8)]
    for name, at, length in steps:
        held = name == "G3"
        v = voice(note(name), length, attack=0.015, decay=0.45 if held else 0.16,
                  vibrato=0.006 if held else 0.0, partials=((1, 1.0), (2, 0.2), (3, 0.05)),
                  release=0.08, wave_shape="tri")
        mix(out, lowpass(v, 1800), at)
    return fade_edges(echo(out, 0.15, 0.28, 2), fade_out=0.05)


def sound_stop():
    # The fall ends: a soft low thud with a brush of noise.
    thud = voice(170, 0.42, attack=0.003, decay=0.09, glide_to=55, partials=((1, 1.0), (2, 0.35)))
    brush = noise_burst(0.08, 0.018, 1200, seed=6)
    return fade_edges(mix(thud, brush, 0.0, 0.35), fade_out=0.03)


def sound_down():
    # An arrow flips: two quick rising blips.
    first = lowpass(voice(880, 0.045, attack=0.002, decay=0.02, wave_shape="tri"), 4000)
    second = lowpass(voice(note("D6"), 0.07, attack=0.002, decay=0.03, wave_shape="tri"), 4000)
    return fade_edges(mix(first, second, 0.05), fade_out=0.006)


def sound_water_drop():
    # A drop: a fast upward sweep, then a smaller second drop.
    drop = voice(520, 0.12, attack=0.002, decay=0.035, glide_to=1500)
    small = voice(700, 0.09, attack=0.002, decay=0.025, glide_to=1800)
    out = mix(list(drop), small, 0.13, 0.4)
    return fade_edges(echo(out, 0.08, 0.25, 2))


def sound_gem():
    # A sparkle: a quick rising arpeggio of bell tones.
    out = silence(0.05)
    for k, name in enumerate(["B5", "E6", "G#6", "B6"]):
        mix(out, voice(note(name), 0.35, attack=0.002, decay=0.1, partials=BELL), 0.055 * k, 0.8)
    return fade_edges(echo(out, 0.12, 0.3, 2), fade_out=0.03)


# ---- the music loop ----------------------------------------------------------------------

BPM = 96
BEAT = 60.0 / BPM
BARS = 4
CHORDS = [  # Cmaj7, Am7, Fmaj7, G6
    ["C4", "E4", "G4", "B4"],
    ["A3", "C4", "E4", "G4"],
    ["F3", "A3", "C4", "E4"],
    ["G3", "B3", "D4", "E4"],
]
BASS = ["C3", "A2", "F2", "G2"]
ARP = [0, 1, 2, 3, 2, 1, 2, 3]  # chord tones, an octave up, on the eighths


def sound_bg():
    """Ten seconds, four bars at 96 BPM. Rendered on a circle: every tail that runs past the end
    (pad releases, plucks, echoes) continues at the start, so the loop has no seam."""
    bar = 4 * BEAT
    length = BARS * bar
    out = [0.0] * int(round(length * RATE))

    pad = [0.0] * len(out)
    for b, chord in enumerate(CHORDS):
        for name in chord:
            f = note(name)
            for detune in (0.9985, 1.0015):
                v = voice(f * detune, bar + 0.7, attack=0.5, release=0.9, partials=((1, 1.0), (2, 0.08)))
                mix(pad, v, b * bar, 0.05, wrap=True)
    mix(out, lowpass(pad, 1500, circular=True), 0.0, 1.0, wrap=True)

    arp = [0.0] * len(out)
    for b, chord in enumerate(CHORDS):
        for k, idx in enumerate(ARP):
            f = note(chord[idx]) * 2
            accent = 1.0 if k % 2 == 0 else 0.75
            v = voice(f, 0.6, attack=0.003, decay=0.18, partials=PLUCK, release=0.05)
            mix(arp, v, b * bar + k * BEAT / 2, 0.11 * accent, wrap=True)
    arp = lowpass(arp, 3500, circular=True)
    mix(out, echo(arp, BEAT * 0.75, 0.3, 3, wrap=True), 0.0, 1.0, wrap=True)

    for b, name in enumerate(BASS):
        for beat in (0, 2, 3.5):
            v = voice(note(name), 0.9, attack=0.01, decay=0.3, partials=((1, 1.0), (2, 0.3)), release=0.1)
            mix(out, v, b * bar + beat * BEAT, 0.22 if beat != 3.5 else 0.12, wrap=True)

    # A soft shaker on the off-beats keeps it moving.
    for k in range(BARS * 4):
        hit = noise_burst(0.06, 0.012, 6000, seed=100 + k)
        mix(out, hit, (k + 0.5) * BEAT, 0.03, wrap=True)

    return normalise_peak(out, MUSIC_PEAK)


CLIPS = [
    ("move.wav", sound_move, True),
    ("rotate.wav", sound_rotate, True),
    ("score.wav", sound_score, True),
    ("click.wav", sound_click, True),
    ("lose.wav", sound_lose, True),
    ("music.wav", sound_bg, False),
    ("stop.wav", sound_stop, True),
    ("down.wav", sound_down, True),
    ("waterdrop.wav", sound_water_drop, True),
    ("gem.wav", sound_gem, True),
]


def write_wav(path, samples):
    frames = bytearray()
    for s in samples:
        v = int(round(max(-1.0, min(1.0, s)) * 32767))
        frames += struct.pack("<h", v)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "sounds"))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=default_out, help="output folder")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make, is_effect in CLIPS:
        samples = make()
        if is_effect:
            samples = normalise_effect(samples)
        path = os.path.join(args.out, name)
        write_wav(path, samples)
        print(f"{path}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
