#!/usr/bin/env python3
"""Writes the seed corpus of each fuzz target (corpus/<target>/) and the saved inputs of the
faults found so far (crashes/<target>/): small files in every format, made from the same values
as the fixtures of the reader tests. Run from anywhere; the files are committed."""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def put(folder, name, data):
    path = os.path.join(HERE, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(path, "wb") as f:
        f.write(data)


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    out = bytearray()
    i = j = 0
    for b in data:
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out.append(b ^ s[(s[i] + s[j]) & 0xFF])
    return bytes(out)


def spk(fields, marker="Veltro"):
    record = bytearray(8746)
    def field(offset, text, limit):
        raw = text.encode("cp1252")[:limit]
        record[offset] = len(raw)
        record[offset + 1:offset + 1 + len(raw)] = raw
    for k, text in enumerate(fields[:36]):
        field(201 * k, text, 200)
    field(8645, marker, 100)
    key_text = "CorvanaDriverExchangeKey1" + "Corvana-Standard"
    key = key_text.encode("utf-16-le")[:len(key_text)]
    return rc4(key, bytes(record))


# ----- INI documents and the configuration -----
put("corpus/ini", "enclosure.ini",
    "[Gehaeuse]\r\nBuild=25000\r\nName=Test box\r\nAnzahl=1\r\n[1]\r\nTyp=1\r\nBreite=20\r\nHoehe=30\r\n"
    "Tiefe=25\r\nHolz=1.9\r\n")
put("corpus/ini", "project.ini",
    "[LSP1]\r\nName=Woofer\r\nDatei=woofer.fwd\r\n[LSP2]\r\nName=Tweeter\r\n[Gehaeuse]\r\nDatei=box.gh\r\n"
    "[Messung]\r\nDatei=m.frd\r\n[EQ]\r\nLinks=l.eqs\r\nRechts=r.eqs\r\n")
put("corpus/ini", "config.ini",
    "; kept by hand\r\nstray=before any section\r\n[System]\r\nUserId=CAFE00112233\r\nWaehrung=\"EUR\"\r\n"
    "[Unknown]\r\nfoo = bar \r\n[system]\r\nUserId=repeated\r\n[Datenbank]\r\nDatei=lsp_db.db\r\n")

# ----- .eqs: a setup of 380 bytes and a short one -----
setup = bytearray(380)
struct.pack_into("<iiff", setup, 0, 100, 20000, 85.0, 1.5)
for n in range(8):
    struct.pack_into("<iffi", setup, 16 + 20 * n, 100 * (n + 1), 0.7 + n / 10, -3.0 + n, 1)
put("corpus/eqs", "setup.eqs", bytes(setup))
put("corpus/eqs", "short.eqs", bytes(setup[:40]))

# ----- curves -----
put("corpus/curve", "response.frd",
    "* Freq(Hz)\tSPL(dB)\tPhase(deg)\r\n" + "".join(
        "%g\t%g\t%g\r\n" % (20 * 1.25 ** i, 85 + (i % 7) - 3, -10 * i) for i in range(40)))
put("corpus/curve", "impedance.zma",
    "Freq Ohm Phase\n" + "".join("%g %g %g\n" % (10 * 1.3 ** i, 6 + 30 / (1 + abs(i - 8)), 45 - 5 * i)
                                  for i in range(30)))
put("corpus/curve", "german.txt", "# Messung\n20;80,5\n100;84,25\n1000;86\n10000;83,75\n")
put("corpus/curve", "curve.csv", "f_hz,db\r\n100,80\r\n200,81.5\r\n400,79\r\n800,82\r\n1600,80\r\n")

# Faults found: levels far above any physical level (the fit's target loop never ended) and
# frequencies above 2^31 Hz (a float-to-int conversion in the fit's range code).
put("crashes/curve", "levels-1e30.frd", "".join("%d %g\n" % (100 * (i + 1), 1e30 if i % 2 else 3e29)
                                              for i in range(60)))
put("crashes/curve", "levels-2e7.frd", "".join("%d %g\n" % (100 * (i + 1), 2e7 + (i % 3)) for i in range(60)))
put("crashes/curve", "levels-1e6.frd", "".join("%d %g\n" % (100 * (i + 1), 1e6 - (i % 5)) for i in range(60)))
put("crashes/curve", "frequency-3e9.frd", "10 80\n100 81\n3000000000 82\n4000000000 90\n")
put("crashes/curve", "frequency-1e7.frd", "10 80\n100 95\n1000 70\n9999999 82\n10000000 90\n")

# ----- driver files -----
fields = ["Visaton W170 S", "Visaton", "TT", "4711", "49.90", "Note", "", "www.visaton.de", "ROUND",
          "170", "", "146", "80", "37.5", "3.1", "0.45", "0.39", "35.4", "0.42", "83", "133", "7.2",
          "0.91", "14.5", "1.2", "88.5", "8", "6.1", "40", "0.55", "70", "50", "6", "4", "8", ""]
put("corpus/spk", "driver.spk", spk(fields))
put("corpus/spk", "other-marker.spk", spk(fields, "Other"))
put("crashes/spk", "escape-in-name.spk", spk(["W170\x1b[2J\x1b]0;owned\x07"] + fields[1:]))
put("corpus/sdrv", "lines.sdrv",
    '{\r\n  "name": "Visaton W170 S",\r\n  "fs": 37.5,\r\n  "vas": 0.0354,\r\n  "qes": 0.45,\r\n'
    '  "qms": 3.1,\r\n  "qts": 0.39,\r\n  "re": 6.1,\r\n  "sd": 0.0133,\r\n  "bl": 7.2,\r\n'
    '  "le": 0.00055,\r\n  "xmax": 0.004,\r\n  "spl_2.83V": 88.5,\r\n  "pe": 50,\r\n'
    '  "shape": "circular"\r\n}\r\n')
put("corpus/sdrv", "oneline.sdrv",
    '{"name":" Visaton W170 S","fs":37.5,"vas":35.4,"qes":0.45,"qms":3.1,"qts":0.39,"re":3.2}')
put("crashes/sdrv", "escape-in-name.sdrv", '{\n"name": "Evil \x1b[31mRed\x1b[0m W1",\n"fs": 40\n}\n')
put("corpus/wdr", "driver.wdr",
    "[Driver]\r\nBrand=Visaton\r\nModel=W 170 S\r\nfs=37.5\r\nVas=0.0354\r\nQes=0.45\r\nQms=3.1\r\n"
    "Qts=0.39\r\nRe=6.1\r\nSd=0.0133\r\nBL=7.2\r\nLe=0.00055\r\nXmax=0.004\r\nSPL=88.5\r\nPe=50\r\n"
    "EBP=83.3\r\nComment=Visaton.de/W170S\r\n")
put("crashes/wdr", "escape-in-model.wdr", "[Driver]\r\nBrand=Evil\r\nModel=W1\x1b]2;title\x07\x1b[2J\r\nfs=40\r\n")

# ----- article imports -----
put("corpus/art", "articles.art",
    "Corvana;articles\r\nC;MKP-10;Film cap 10 uF;2.50;Maker;;10\r\nL;AIR-2;Coil 2 mH;7,20;Maker;;2;0,6\r\n"
    "R;R-4.7;Resistor;0.5;Maker;;4.7\r\nW;MDF19;MDF 19 mm;12;Maker;;1.9\r\n")
put("crashes/art", "escape-in-code.art", "Corvana\nR;R\x1b[2J1;Resistor\x07;0.5;Maker;;4.7\n")

# ----- language file -----
put("corpus/language", "de.txt", "300_Letzte Aktion noch nicht beendet.\r\n303_Programm beenden?\r\n"
    "1345_Fehlende Eingaben:\r\n5400_%1 ist keine gew\xf6hnliche Datei\r\n")
