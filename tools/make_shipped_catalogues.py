#!/usr/bin/env python3
"""Writes the shipped example catalogues data/db/speaker_catalogue.sql and
data/db/parts_catalogue.sql.

The numbers are computed here rather than typed, so every driver's Thiele-Small set is
self-consistent and every inductor's DC resistance follows from its winding:

  drivers   from fs, Mms, Sd, Re, a target Qes and Qms: Bl (rounded), then Cms, Vas, Qes, Qts,
            EBP, Rms, Zres, reference efficiency and sensitivity from the rounded values;
  inductors air core: a Brooks coil wound with the given copper wire; ferrite core: the same
            winding for a fraction of the inductance (the core supplies the rest);
  resistors, capacitors: the E6 and E12 series.

Run it from anywhere: python3 tools/make_shipped_catalogues.py
"""

import math
import os

RHO = 1.204  # air density, kg/m^3
# Speed of sound, m/s: the value behind the reference-efficiency constant 9.64e-10 of the Nref
# calculator, so that the calculator gives back the stored Nref of every shipped driver.
C_AIR = 344.7
STAND = "2026-12-01T00:00:00"  # time of the last change of every shipped record
OWNER = "0"  # shared records: visible to every user, copied before they are changed

E6 = [1.0, 1.5, 2.2, 3.3, 4.7, 6.8]
E12 = [1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2]


def series(base, low, high):
    """The values of an E series from low to high inclusive."""
    values = []
    decade = 10.0 ** math.floor(math.log10(low))
    while decade <= high:
        for b in base:
            v = round(b * decade, 6)
            if low - 1e-9 <= v <= high + 1e-9:
                values.append(v)
        decade *= 10.0
    return values


def sql_value(v):
    if v is None:
        return "NULL"
    if isinstance(v, str):
        return "'" + v.replace("'", "''") + "'"
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def insert(table, row):
    cols = ", ".join(row.keys())
    vals = ", ".join(sql_value(v) for v in row.values())
    return f"INSERT INTO {table} ({cols}) VALUES ({vals});"


# ---------------------------------------------------------------------------------------------
# Drivers
# name, type code, shape, (outer, outer2, inner, inner2, depth) in mm,
# fs Hz, Mms g, Sd cm2, Re ohm, target Qes, Qms, Le mH, nominal Z, peak W, rated W,
# Xlin mm, Xmax mm, gap height mm, price EUR
DRIVERS = [
    # tweeters
    ("Example TW19 fabric dome", "TWEETER19", "ROUND", (90, None, 70, None, 28),
     1100, 0.22, 4.9, 3.4, 1.6, 1.3, 0.03, "4", 80, 40, 0.2, 0.4, 2.0, 19.90),
    ("Example TW25 silk dome", "TWEETER25", "ROUND", (104, None, 75, None, 32),
     750, 0.30, 7.1, 4.7, 1.2, 1.1, 0.05, "6", 100, 50, 0.3, 0.5, 2.5, 34.50),
    ("Example TW25 aluminium dome", "TWEETER25", "RECTANGLE", (104, 130, 75, None, 35),
     900, 0.35, 7.5, 5.6, 1.0, 2.2, 0.04, "8", 120, 60, 0.3, 0.5, 2.5, 42.00),
    ("Example TW28 ceramic dome", "TWEETER28", "ROUND", (110, None, 76, None, 40),
     650, 0.40, 8.5, 5.4, 1.1, 3.0, 0.02, "8", 150, 70, 0.3, 0.6, 3.0, 89.00),
    ("Example TW25 ring radiator", "TWEETER25", "RECTANGLE", (104, 104, 75, None, 60),
     500, 0.33, 8.0, 3.2, 0.9, 1.6, 0.02, "4", 110, 56, 0.4, 0.7, 3.0, 59.00),
    ("Example TW20 waveguide dome", "TWEETER20", "ROUND", (85, None, 68, None, 25),
     1300, 0.20, 4.5, 3.3, 1.8, 1.5, 0.03, "4", 60, 30, 0.2, 0.4, 2.0, 14.90),
    # dome midranges
    ("Example DM44 fabric dome", "DMID44", "ROUND", (120, None, 92, None, 48),
     480, 1.5, 20.0, 5.6, 1.3, 2.5, 0.12, "8", 150, 80, 0.6, 1.0, 3.0, 49.00),
    ("Example DM50 soft dome", "DMID50", "ROUND", (150, None, 102, None, 60),
     380, 2.2, 28.0, 5.2, 1.05, 1.8, 0.18, "8", 200, 100, 0.8, 1.2, 3.5, 79.00),
    ("Example DM75 soft dome", "DMID75", "RECTANGLE", (160, 160, 125, None, 75),
     300, 5.0, 50.0, 3.4, 0.85, 2.0, 0.30, "4", 250, 120, 1.0, 1.5, 4.0, 129.00),
    # midranges
    ("Example MI80 full-range cone", "MID80", "RECTANGLE", (90, 90, 72, None, 50),
     110, 2.6, 32.0, 6.0, 0.78, 4.0, 0.20, "8", 40, 20, 1.5, 2.5, 4.0, 22.00),
    ("Example MI100 paper cone", "MID100", "ROUND", (105, None, 93, None, 55),
     85, 4.2, 55.0, 5.8, 0.70, 3.5, 0.35, "8", 60, 30, 2.0, 3.5, 5.0, 29.00),
    ("Example MI130 polypropylene cone", "MID130", "ROUND", (146, None, 118, None, 66),
     60, 9.0, 85.0, 5.6, 0.55, 3.0, 0.45, "8", 100, 50, 3.0, 5.0, 5.0, 39.00),
    ("Example MI130 aluminium cone", "MID130", "ROUND", (146, None, 120, None, 70),
     52, 8.0, 83.0, 3.3, 0.42, 4.5, 0.25, "4", 120, 60, 3.0, 5.0, 6.0, 59.00),
    ("Example MI170 paper cone", "MID170", "ROUND", (175, None, 145, None, 80),
     45, 14.0, 133.0, 5.5, 0.48, 2.8, 0.60, "8", 150, 75, 3.5, 6.0, 6.0, 45.00),
    # woofers
    ("Example WO130 paper cone", "WOOFER130", "ROUND", (146, None, 118, None, 70),
     48, 10.5, 85.0, 5.6, 0.42, 3.2, 0.55, "8", 120, 60, 4.0, 6.5, 6.0, 35.00),
    ("Example WO170 polypropylene cone", "WOOFER170", "ROUND", (175, None, 146, None, 85),
     38, 17.0, 133.0, 5.6, 0.40, 3.0, 0.70, "8", 160, 80, 5.0, 8.0, 6.0, 49.00),
    ("Example WO170 aluminium cone", "WOOFER170", "ROUND", (178, None, 145, None, 90),
     32, 20.0, 130.0, 3.2, 0.33, 5.0, 0.40, "4", 200, 100, 5.0, 8.0, 6.0, 89.00),
    ("Example WO200 paper cone", "WOOFER200", "ROUND", (210, None, 185, None, 95),
     30, 28.0, 214.0, 5.4, 0.38, 4.0, 0.90, "8", 200, 100, 5.5, 9.0, 6.0, 69.00),
    ("Example WO250 sandwich cone", "WOOFER250", "ROUND", (262, None, 232, None, 120),
     26, 45.0, 330.0, 5.5, 0.36, 5.5, 1.20, "8", 300, 150, 7.0, 11.0, 8.0, 119.00),
    ("Example WO250 long-throw subwoofer", "WOOFER250", "ROUND", (262, None, 232, None, 150),
     21, 120.0, 330.0, 3.4, 0.45, 6.5, 1.80, "4", 600, 300, 14.0, 20.0, 10.0, 179.00),
    ("Example WO300 paper cone", "WOOFER300", "ROUND", (308, None, 282, None, 140),
     24, 75.0, 500.0, 5.3, 0.35, 6.0, 1.60, "8", 400, 200, 8.0, 12.0, 8.0, 149.00),
    ("Example WO300 subwoofer", "WOOFER300", "ROUND", (310, None, 280, None, 170),
     19, 180.0, 490.0, 3.6, 0.42, 5.0, 2.20, "4", 800, 400, 16.0, 24.0, 12.0, 249.00),
    ("Example WO380 PA woofer", "WOOFER380", "ROUND", (390, None, 355, None, 170),
     38, 95.0, 855.0, 5.4, 0.30, 7.0, 1.40, "8", 1000, 500, 6.0, 9.0, 10.0, 219.00),
    # coaxials (the values of the woofer section)
    ("Example CO130 coaxial", "COAXIAL130", "ROUND", (146, None, 120, None, 75),
     55, 11.0, 85.0, 5.6, 0.50, 3.5, 0.50, "8", 120, 60, 3.5, 5.5, 6.0, 79.00),
    ("Example CO200 coaxial", "COAXIAL200", "ROUND", (210, None, 185, None, 105),
     40, 24.0, 214.0, 5.5, 0.45, 4.0, 0.80, "8", 200, 100, 5.0, 8.0, 6.0, 149.00),
    ("Example CO300 PA coaxial", "COAXIAL300", "ROUND", (315, None, 282, None, 150),
     45, 60.0, 500.0, 5.2, 0.32, 6.0, 1.10, "8", 600, 300, 5.0, 8.0, 8.0, 259.00),
]

# Passive radiators: no motor, so no Re, Bl, Qes, Qts, EBP or sensitivity.
# name, type code, (outer, inner, depth) mm, fs Hz, Mms g, Sd cm2, Qms, Xmax mm, price EUR
RADIATORS = [
    ("Example RA170 passive radiator", "RADIATOR170", (175, 146, 55), 22, 40.0, 133.0, 8.0, 8.0, 29.00),
    ("Example RA200 passive radiator", "RADIATOR200", (210, 185, 70), 20, 70.0, 214.0, 8.0, 10.0, 39.00),
    ("Example RA250 passive radiator", "RADIATOR250", (262, 232, 85), 17, 130.0, 330.0, 9.0, 12.0, 59.00),
    ("Example RA300 passive radiator", "RADIATOR300", (310, 282, 100), 15, 220.0, 500.0, 10.0, 15.0, 79.00),
]

# Air-motion transformers: Thiele-Small values do not describe them; fs, Re, Le, the folded
# diaphragm area and the measured sensitivity do.
# name, (outer w, outer h, inner w, inner h, depth) mm, fs, Sd cm2, Re, Le, Z, SPL, peak W, rated W, price
AIRMOTION = [
    ("Example AMT 60x40 folded ribbon", (70, 110, 62, 102, 60), 900, 24.0, 3.6, 0.01, "4", 92.5, 120, 40, 69.00),
    ("Example AMT 120x45 folded ribbon", (90, 160, 80, 150, 70), 650, 48.0, 5.4, 0.01, "6", 94.0, 150, 60, 149.00),
]

NOTE = "Example driver shipped with Corvana: invented values, computed to be consistent; not a real product."


def driver_row(name, kat, shape, dims, price, article, note=NOTE):
    outer, outer2, inner, inner2, depth = dims
    return {
        "BEZ": name, "FIRMA": "EXAMPLE", "KAT": kat, "ArtikelNr1": article, "Preis1": price,
        "PDF": None, "WWW": None, "Bemerkung": note, "Messdatei": None, "KORBFORM": shape,
        "einbautief": depth, "aussenmm": outer, "aussenmm2": outer2, "einbaumm": inner,
        "schwingmm": inner2,
    }


def article_number(kat, index):
    return f"EX-{kat}-{index:02d}"


def ts_values(fs, mms_g, sd_cm2, qms, re=0.0, qes_target=0.0):
    """The Thiele-Small columns from the primary values, every derived value from the rounded
    ones so the stored set satisfies its own relations."""
    mms = mms_g / 1000.0
    sd = sd_cm2 / 1e4
    w = 2 * math.pi * fs
    cms = 1.0 / (w * w * mms)  # m/N
    cms_mm = round(cms * 1000.0, 4)
    cms = cms_mm / 1000.0
    vas_l = RHO * C_AIR**2 * sd**2 * cms * 1000.0
    rms = w * mms / qms
    out = {"fms": fs, "qms": qms, "Vas": round(vas_l, 4), "Sd": sd_cm2, "Cms": cms_mm, "MMS": mms_g,
           "RMS": round(rms, 4)}
    if re > 0:
        bl = round(math.sqrt(w * mms * re / qes_target), 2)
        qes = w * mms * re / (bl * bl)
        qts = qes * qms / (qes + qms)
        eta = RHO * bl**2 * sd**2 / (2 * math.pi * C_AIR * re * mms**2)
        out.update({"qes": round(qes, 4), "qts": round(qts, 4), "EBP": round(fs / qes, 4), "Bl": bl,
                    "Nref": round(eta * 100.0, 4), "SPL": round(112.1 + 10 * math.log10(eta), 1),
                    "Zres": round(re * (1 + qms / qes), 2)})
    else:
        out.update({"qes": 0, "qts": 0, "EBP": 0, "Bl": 0, "Nref": 0, "SPL": 0, "Zres": 0})
    return out


COLUMNS = ["BEZ", "FIRMA", "KAT", "ArtikelNr1", "Preis1", "PDF", "WWW", "Bemerkung", "Messdatei",
           "KORBFORM", "einbautief", "aussenmm", "aussenmm2", "einbaumm", "schwingmm", "fms", "qms",
           "qes", "qts", "Vas", "Nref", "EBP", "Sd", "Bl", "Cms", "MMS", "RMS", "SPL", "Imp", "Re",
           "Zres", "LE", "BELSINUS", "BELMUSIK", "Spalthoehe", "XMS", "SCHWINGHOE", "Stand", "UserID",
           "MEMSICKE"]


def ordered(row):
    return {c: row[c] for c in COLUMNS}


def speaker_rows():
    rows = []
    for i, d in enumerate(DRIVERS, 1):
        (name, kat, shape, dims, fs, mms, sd, re, qes, qms, le, imp, peak, rated, xlin, xmax, gap,
         price) = d
        row = driver_row(name, kat, shape, dims, price, article_number(kat[:2], i))
        row.update(ts_values(fs, mms, sd, qms, re, qes))
        row.update({"Imp": imp, "Re": re, "LE": le, "BELSINUS": peak, "BELMUSIK": rated,
                    "Spalthoehe": gap, "XMS": xlin, "SCHWINGHOE": xmax})
        rows.append(row)
    for i, (name, kat, (outer, inner, depth), fs, mms, sd, qms, xmax, price) in enumerate(RADIATORS, 1):
        row = driver_row(name, kat, "ROUND", (outer, None, inner, None, depth), price,
                         article_number("RA", i))
        row.update(ts_values(fs, mms, sd, qms))
        row.update({"Imp": None, "Re": 0, "LE": 0, "BELSINUS": 0, "BELMUSIK": 0, "Spalthoehe": 0,
                    "XMS": 0, "SCHWINGHOE": xmax})
        rows.append(row)
    for i, (name, dims, fs, sd, re, le, imp, spl, peak, rated, price) in enumerate(AIRMOTION, 1):
        row = driver_row(name, "AIRMOTION", "RECTANGLE-RECTANGLE", dims, price, article_number("AI", i))
        row.update({"fms": fs, "qms": 0, "qes": 0, "qts": 0, "Vas": 0, "Nref": 0, "EBP": 0, "Sd": sd,
                    "Bl": 0, "Cms": 0, "MMS": 0, "RMS": 0, "SPL": spl, "Imp": imp, "Re": re, "Zres": 0,
                    "LE": le, "BELSINUS": peak, "BELMUSIK": rated, "Spalthoehe": 0, "XMS": 0,
                    "SCHWINGHOE": 0})
        rows.append(row)
    for row in rows:
        row.update({"Stand": STAND, "UserID": OWNER, "MEMSICKE": None})
    return [ordered(r) for r in rows]


# ---------------------------------------------------------------------------------------------
# Articles

RHO_CU = 1.72e-8  # ohm m
DENSITY_CU = 8960.0  # kg/m^3
FILL = 0.9  # share of the winding cross-section the wire diameter squared takes


def brooks_winding(l_mh, wire_mm):
    """Turns count, wire length (m) and DC resistance (ohm) of a Brooks coil of l_mh wound
    with wire of wire_mm copper diameter (L = 0.025491 c N^2 uH, c in cm, c^2 = N d^2 / FILL)."""
    d_cm = wire_mm / 10.0
    l_uh = l_mh * 1000.0
    n = (l_uh * math.sqrt(FILL) / (0.025491 * d_cm)) ** 0.4
    c_m = d_cm * math.sqrt(n / FILL) / 100.0
    length = n * 2 * math.pi * 1.5 * c_m  # mean radius 1.5 c
    area = math.pi * (wire_mm / 1000.0) ** 2 / 4
    return length, RHO_CU * length / area, length * area * DENSITY_CU


def article(order_id, kind, note, price, r_w=0.0, l_mh=0.0, c_uf=0.0):
    return {"OrderId": order_id, "Type": kind, "Note": note, "Price": round(price, 2), "Vendor": None,
            "www": None, "R_W": r_w, "L": l_mh, "C": c_uf, "Stand": STAND, "UserId": OWNER,
            "MATERIAL": None}


def value_text(v):
    return f"{v:g}"


def parts_rows():
    rows = []
    # resistors: E12 from 1 to 47 ohm, cement 5 W and 10 W
    for watts, base, per_ohm in ((5, 0.55, 0.002), (10, 0.95, 0.003)):
        for r in series(E12, 1.0, 47.0):
            rows.append(article(f"R{watts}W-{value_text(r)}", "R",
                                f"Cement resistor {value_text(r)} Ohm {watts} W 5%",
                                base + per_ohm * r, r_w=r))
    # air-core inductors: E12 from 0.10 to 10 mH in four wire gauges
    for wire, high in ((0.71, 10.0), (1.0, 10.0), (1.4, 10.0), (2.0, 4.7)):
        for l in series(E12, 0.1, high):
            _, r, mass = brooks_winding(l, wire)
            rows.append(article(f"L{wire:.2f}-{value_text(l)}", "L",
                                f"Air-core inductor {value_text(l)} mH, {wire:.2f} mm wire", 1.5 + 28.0 * mass,
                                r_w=round(r, 3), l_mh=l))
    # ferrite-core inductors: the core multiplies the inductance of the winding by about 6
    for wire in (1.0, 1.4):
        for l in series(E6, 0.47, 10.0):
            _, r, mass = brooks_winding(l / 6.0, wire)
            rows.append(article(f"LK{wire:.1f}-{value_text(l)}", "LK",
                                f"Ferrite-core inductor {value_text(l)} mH, {wire:.1f} mm wire",
                                2.5 + 28.0 * mass, r_w=round(r, 3), l_mh=l))
    # film capacitors: polypropylene in E12 steps, polyester in E6 steps, 0.47 to 47 uF
    for c in series(E12, 0.47, 47.0):
        rows.append(article(f"MKP250-{value_text(c)}", "C", f"Film capacitor MKP {value_text(c)} uF 250 V",
                            0.6 + 0.32 * c, c_uf=c))
    for c in series(E6, 0.47, 47.0):
        rows.append(article(f"MKT100-{value_text(c)}", "C", f"Film capacitor MKT {value_text(c)} uF 100 V",
                            0.3 + 0.09 * c, c_uf=c))
    # bipolar electrolytic capacitors, E6 from 1 to 330 uF
    for c in series(E6, 1.0, 330.0):
        rows.append(article(f"ELKO100-{value_text(c)}", "CE",
                            f"Bipolar electrolytic capacitor {value_text(c)} uF 100 V", 0.45 + 0.012 * c,
                            c_uf=c))
    # panel materials, thickness in cm, price per square metre
    panels = [("MDF", "MDF board", [(12, 9.5), (16, 11.9), (19, 13.9), (22, 16.5), (25, 19.5)]),
              ("PLY", "Birch plywood", [(12, 29.0), (15, 35.0), (18, 41.0), (21, 48.0)]),
              ("CHIP", "Chipboard", [(16, 6.9), (19, 7.9), (22, 9.4), (25, 11.5)])]
    for code, title, sizes in panels:
        for mm, price in sizes:
            rows.append(article(f"W-{code}{mm}", "W", f"{title} {mm} mm, price per m2", price, r_w=mm / 10.0))
    return rows


HEADER = """-- Generated by tools/make_shipped_catalogues.py; edit the script, not this file.
-- Shipped example records: owned by the shared user "0", so every user sees them and
-- copies one before changing it.
"""


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "db")
    with open(os.path.join(root, "speaker_catalogue.sql"), "w", encoding="utf-8", newline="\n") as f:
        f.write(HEADER)
        for row in speaker_rows():
            f.write(insert("speaker", row) + "\n")
    with open(os.path.join(root, "parts_catalogue.sql"), "w", encoding="utf-8", newline="\n") as f:
        f.write(HEADER)
        for row in parts_rows():
            f.write(insert("parts", row) + "\n")


if __name__ == "__main__":
    main()
