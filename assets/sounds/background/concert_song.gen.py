"""The concert's song, "Its Gonna Be Alright.mp3": 157 s at 140 beats a minute, played once.
The form and the chords are tools/live_art.py's (the music table's rows follow them, two bars a
row): bass plucks on every beat, chord stabs on the off-beats, kick, snare and hi-hat, and a lead
line in the choruses. Mono, 22,050 Hz, 32 kbit/s, so the long file stays small. Built only when
missing or older than this file or live_art.py: the synthesis takes a few seconds.
"""
import os
import subprocess
import sys
import tempfile

import live_art as A

RATE = "22050"
BEAT = 60 / 140


def sox(*args):
    subprocess.run(["sox", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


class Samples:
    """Beat-long sounds, made once each."""

    def __init__(self, tmp):
        self.tmp, self.made = tmp, {}

    def get(self, name, *synth):
        if name not in self.made:
            path = os.path.join(self.tmp, name + ".wav")
            sox("-n", "-r", RATE, "-c", "1", path, *synth)
            self.made[name] = path
        return self.made[name]

    def silence(self):
        return self.get("rest", "synth", f"{BEAT:.5f}", "sine", "0", "gain", "-100")

    def bass(self, f):
        return self.get(f"bass{f}", "synth", f"{BEAT:.5f}", "pluck", str(f), "fade", "0", f"{BEAT:.5f}", "0.12", "gain", "-3")

    def stab(self, chord):
        notes = [self.get(f"stab{chord}{i}", "synth", f"{BEAT:.5f}", "triangle", str(f * 2), "fade", "0.01", "0.22", "0.1", "gain", "-16")
                 for i, f in enumerate(A.CHORDS[chord])]
        name = f"stab{chord}"
        if name not in self.made:
            path = os.path.join(self.tmp, name + ".wav")
            sox("-m", *notes, path, "pad", "0", f"{BEAT - 0.22 + 0.0:.5f}", "trim", "0", f"{BEAT:.5f}")
            self.made[name] = path
        return self.made[name]

    def drum(self, snare):
        name = "snare" if snare else "kick"
        if name not in self.made:
            hit = (self.get("snarehit", "synth", "0.14", "whitenoise", "highpass", "1200", "fade", "0", "0.14", "0.1", "gain", "-10") if snare
                   else self.get("kickhit", "synth", "0.16", "sine", "150-45", "fade", "0", "0.16", "0.08", "gain", "0"))
            hat = self.get("hat", "synth", "0.04", "whitenoise", "highpass", "6000", "fade", "0", "0.04", "0.03", "gain", "-18",
                           "pad", f"{BEAT / 2:.5f}")
            path = os.path.join(self.tmp, name + ".wav")
            sox("-m", hit, hat, path, "pad", "0", f"{BEAT:.5f}", "trim", "0", f"{BEAT:.5f}")
            self.made[name] = path
        return self.made[name]

    def lead(self, f):
        return self.get(f"lead{f}", "synth", f"{BEAT:.5f}", "square", str(f), "fade", "0.01", f"{BEAT:.5f}", "0.15", "gain", "-22")


def join(paths, out):
    sox(*paths, out)
    return out


def row(samples, tmp, section, pair, index):
    """One row: two bars of four beats, one chord a bar."""
    bass, stabs, drums, lead = [], [], [], []
    for bar, chord in enumerate(pair):
        root = A.CHORDS[chord][0]
        for beat in range(4):
            bass.append(samples.bass(root * (2 if beat == 3 else 1)))
            stabs.append(samples.stab(chord) if beat % 2 else samples.silence())
            drums.append(samples.drum(beat % 2 == 1) if section != "intro" or bar == 1 else samples.silence())
            if section in ("chorus", "lastchorus", "outro"):
                tones = A.CHORDS[chord]
                lead.append(samples.lead(tones[(beat + bar) % 3] * 4) if beat != 3 else samples.silence())
    layers = [join(bass, os.path.join(tmp, f"r{index}b.wav")), join(stabs, os.path.join(tmp, f"r{index}s.wav")),
              join(drums, os.path.join(tmp, f"r{index}d.wav"))]
    if lead:
        layers.append(join(lead, os.path.join(tmp, f"r{index}l.wav")))
    out = os.path.join(tmp, f"row{index}.wav")
    sox("-m", *layers, out)
    return out


def build(dst):
    with tempfile.TemporaryDirectory() as tmp:
        samples = Samples(tmp)
        made, rows = {}, []
        for i, (section, pair) in enumerate(A.song_rows()):
            k = (section, pair)
            if k not in made:
                made[k] = row(samples, tmp, section, pair, len(made))
            rows.append(made[k])
        whole = os.path.join(tmp, "song.wav")
        sox(*rows, whole, "trim", "0", str(A.SONG_SECONDS), "fade", "0", str(A.SONG_SECONDS), "3", "norm", "-3")
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "32", whole, dst], check=True)


if __name__ == "__main__":
    out = os.path.join(sys.argv[1], A.SONG)
    sources = [os.path.abspath(__file__), os.path.abspath(A.__file__)]
    if not os.path.exists(out) or any(os.path.getmtime(s) > os.path.getmtime(out) for s in sources):
        build(out)
    print(A.SONG)
