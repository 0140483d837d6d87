#!/usr/bin/env python3
"""Makes the sounds of the match clock for the shipped working directory.

Writes into the folder given as the first argument:
  ENDE.wav      the end signal, a two-tone horn made here;
  0.wav..15.wav one file per minute, the minute spoken in German by espeak-ng, or, where
                espeak-ng is missing or fails, a short tone whose pitch rises with the minute.

Every file is plain PCM, 16 bit, mono, at 44.1 or 22.05 kHz, which Qt's sound effects play.
Only the standard library is used; each file is written beside its place and then renamed.

Usage: make_sounds.py OUT_DIR [--espeak=PATH]
"""

import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
MINUTES = range(0, 16)
PLAYABLE_RATES = (22050, 44100)


def write_wave(path, rate, frames):
    """Writes mono 16-bit samples (bytes) to path through a temporary file and a rename."""
    folder = os.path.dirname(path)
    fd, temporary = tempfile.mkstemp(dir=folder, suffix=".tmp")
    os.close(fd)
    try:
        with wave.open(temporary, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(rate)
            out.writeframes(frames)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def pack(samples):
    return b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)


def envelope(i, count, attack, release):
    """Soft start and end, so that the speaker does not click."""
    if i < attack:
        return i / attack
    if i > count - release:
        return max(0.0, (count - i) / release)
    return 1.0


def horn(seconds=1.6):
    """Two reed tones a minor third apart, rich in overtones and slightly overdriven: a horn
    that carries over a hall full of players and spectators."""
    count = int(RATE * seconds)
    attack, release = int(RATE * 0.03), int(RATE * 0.12)
    tones = (311.13, 369.99)
    samples = []
    for i in range(count):
        t = i / RATE
        value = 0.0
        for f in tones:
            for k in range(1, 8):
                value += math.sin(2 * math.pi * f * k * t) / k
        value = math.tanh(value * 0.9) * 0.8
        samples.append(value * envelope(i, count, attack, release))
    return pack(samples)


def tone(minute, seconds=0.6):
    """A plain tone, one semitone higher per minute: distinct without a speech synthesizer."""
    count = int(RATE * seconds)
    attack, release = int(RATE * 0.01), int(RATE * 0.08)
    frequency = 440.0 * 2 ** (minute / 12)
    return pack(0.6 * math.sin(2 * math.pi * frequency * i / RATE) * envelope(i, count, attack, release)
                for i in range(count))


def spoken_text(minute):
    if minute == 1:
        return "eine Minute"
    return "%d Minuten" % minute


def speak(espeak, text, path):
    """Lets espeak-ng speak the text into path; False when that did not give a playable file."""
    folder = os.path.dirname(path)
    fd, raw = tempfile.mkstemp(dir=folder, suffix=".raw.wav")
    os.close(fd)
    try:
        result = subprocess.run([espeak, "-v", "de", "-s", "150", "-w", raw, text],
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if result.returncode != 0:
            sys.stderr.write("espeak-ng failed: %s\n" % result.stderr.decode(errors="replace"))
            return False
        with wave.open(raw, "rb") as spoken:
            if (spoken.getnchannels() != 1 or spoken.getsampwidth() != 2
                    or spoken.getframerate() not in PLAYABLE_RATES or spoken.getnframes() == 0):
                sys.stderr.write("espeak-ng gave an unexpected format: %s\n" % (spoken.getparams(),))
                return False
            rate = spoken.getframerate()
            frames = spoken.readframes(spoken.getnframes())
        # Rewritten through our own writer: a clean header whatever espeak-ng wrote.
        write_wave(path, rate, frames)
        return True
    except (OSError, wave.Error) as error:
        sys.stderr.write("espeak-ng output unusable: %s\n" % error)
        return False
    finally:
        if os.path.exists(raw):
            os.unlink(raw)


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    out = argv[1]
    espeak = ""
    for argument in argv[2:]:
        if argument.startswith("--espeak="):
            espeak = argument[len("--espeak="):]
    if espeak and not os.access(espeak, os.X_OK):
        espeak = ""
    os.makedirs(out, exist_ok=True)

    write_wave(os.path.join(out, "ENDE.wav"), RATE, horn())
    if not espeak:
        print("make_sounds: espeak-ng not found, the minute files are tones")
    for minute in MINUTES:
        path = os.path.join(out, "%d.wav" % minute)
        if not (espeak and speak(espeak, spoken_text(minute), path)):
            write_wave(path, RATE, tone(minute))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
