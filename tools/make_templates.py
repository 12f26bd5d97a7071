#!/usr/bin/env python3
"""Writes the twelve crossover templates of the assistant, data/templates/{HP,TP,BP}{1..4}.fwv.

Each template is a crossover file, byte for byte as the program writes one (Windows-1252,
CR LF, sections Simu, Main and one section per cell in row order), holding the filter ladder
of one type and order with every part at value 0 and its network position set, drawn with
wires from the "+" terminal (row 1, left) to the driver and back along the "-" rail (row 6):

  series parts    lying in row 1;
  shunt parts     standing in row 3, hanging from a T-piece in row 1 down to the rail;
  band-pass       a capacitor and an inductor per position: in series in row 1 at the odd
                  positions, side by side to the rail at the even ones (the coil's branch runs
                  under the series part to its left, so each shunt position takes one column);
  sections        the ladders end by column 5 (band-pass 7); the columns after them carry only
                  the two wires, so the assistant's level divider and equalizers can be put
                  there (from column 6, band-pass 8);
  driver          upright in row 3 of column 11 (band-pass 13), the last column any section
                  can reach plus one.

The driver-model keys of Simu are left empty: reading a template then keeps the driver model
of the document it is read into. Labels follow the filter calculation: low-pass L1, C1, L2, C2
at positions 1..4, high-pass C1, L1, C2, L2, band-pass Cn and Ln at position n.

Run it from anywhere: python3 tools/make_templates.py
"""

import os

# Part kinds and orientations of the crossover file.
DRIVER, AIR_CORE, FILM = 1, 11, 12
T_PIECE, LINE, CORNER = 20, 21, 22
LYING, STANDING = 0, 1
DRIVER_POSITION = 10
UNITS = {AIR_CORE: "mH", FILM: "\u00b5F"}

COLUMNS, ROWS = 13, 6
TOP, SHUNT_ROW, RAIL = 1, 3, 6
HIGH_PASS, LOW_PASS, BAND_PASS = 1, 2, 4
PREFIXES = {HIGH_PASS: "HP", LOW_PASS: "TP", BAND_PASS: "BP"}
BUILD = 200500


class Grid:
    def __init__(self):
        self.cells = {}

    def put(self, column, row, kind, orientation, number=1, position=0):
        self.cells[(column, row)] = (kind, orientation, number, position)

    def hang(self, column, kind, number, position, tap):
        """A standing part from the top line (or from a T-piece in row 2) down to the rail."""
        if tap:
            self.put(column, TOP, T_PIECE, 0)  # left, right, down
        for row in range(TOP + 1, RAIL):
            if (column, row) not in self.cells:
                self.put(column, row, LINE, 1)
        self.put(column, SHUNT_ROW, kind, STANDING, number, position)
        self.put(column, RAIL, T_PIECE, 2)  # left, right, up

    def wires_and_driver(self, driver_column):
        for column in range(1, driver_column):
            self.cells.setdefault((column, TOP), (LINE, 0, 1, 0))
            self.cells.setdefault((column, RAIL), (LINE, 0, 1, 0))
        self.put(driver_column, TOP, CORNER, 0)  # from the left, down
        self.put(driver_column, RAIL, CORNER, 1)  # from above, to the left
        for row in range(TOP + 1, RAIL):
            self.put(driver_column, row, LINE, 1)
        self.put(driver_column, SHUNT_ROW, DRIVER, STANDING, 1, DRIVER_POSITION)


def ladder(filter_type, order):
    """Position h in column h + 1: odd positions in series, even ones to the rail."""
    grid = Grid()
    high_pass = filter_type == HIGH_PASS
    for h in range(1, order + 1):
        series = h % 2 == 1
        kind = AIR_CORE if series != high_pass else FILM
        number = (h + 1) // 2
        if series:
            grid.put(h + 1, TOP, kind, LYING, number, h)
        else:
            grid.hang(h + 1, kind, number, h, tap=True)
    grid.wires_and_driver(11)
    return grid


def band_pass(order):
    grid = Grid()
    column = 2
    for h in range(1, order + 1):
        if h % 2 == 1:
            grid.put(column, TOP, FILM, LYING, h, h)
            grid.put(column + 1, TOP, AIR_CORE, LYING, h, h)
            column += 2
        else:
            # The capacitor hangs from the top line; the coil beside it branches off in row 2
            # and runs down under the series coil to its left.
            grid.hang(column, FILM, h, h, tap=True)
            grid.put(column, 2, T_PIECE, 1)  # up, down, left
            grid.put(column - 1, 2, CORNER, 3)  # right, down
            grid.hang(column - 1, AIR_CORE, h, h, tap=False)
            column += 1
    grid.wires_and_driver(13)
    return grid


def section(lines, name, entries):
    lines.append("[%s]" % name)
    lines.extend("%s=%s" % (key, value) for key, value in entries)


def template_text(filter_type, order, grid):
    lines = []
    table = []
    for row in range(1, 4):
        table += [("x%d" % row, ""), ("y%d" % row, "")]
    section(lines, "Simu",
            [("R", ""), ("Re", ""), ("Qms", ""), ("Zres", ""), ("fres", ""), ("Typ", "0"), ("SPL", "0")]
            + table)
    section(lines, "Main",
            [("Build", BUILD), ("System", "Quorvel"), ("FW-Typ", filter_type), ("fo", "0.0"),
             ("fu", "0.0"), ("Zo", "0.0"), ("Z", "0.00"), ("dB", "0.0"), ("LSP-Bezeichnung", ""),
             ("Preis", "0"), ("Polung", 0), ("Filterart", -1), ("FilterOrd", order * 6)])
    for row in range(1, ROWS + 1):
        for column in range(1, COLUMNS + 1):
            if (column, row) not in grid.cells:
                continue
            kind, orientation, number, position = grid.cells[(column, row)]
            section(lines, "%d,%d" % (column, row),
                    [("Bauteil", kind), ("Ausrichtung", orientation), ("Index", number),
                     ("Wert", "0.00"), ("Wert2", "0.00"), ("Einheit", UNITS.get(kind, "")),
                     ("Info", ""), ("G", position)])
    return "".join(line + "\r\n" for line in lines)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "data", "templates")
    os.makedirs(folder, exist_ok=True)
    for filter_type in (HIGH_PASS, LOW_PASS, BAND_PASS):
        for order in range(1, 5):
            grid = band_pass(order) if filter_type == BAND_PASS else ladder(filter_type, order)
            name = os.path.join(folder, "%s%d.fwv" % (PREFIXES[filter_type], order))
            data = template_text(filter_type, order, grid).encode("cp1252")
            temporary = name + ".tmp"
            with open(temporary, "wb") as f:
                f.write(data)
            os.replace(temporary, name)
            print(name)


if __name__ == "__main__":
    main()
