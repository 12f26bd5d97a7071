#pragma once

#include "enclosure/enclosure_document.h"

#include <QString>

#include <optional>

class UserDialogs;

// The material the editor's list has selected: its order id (empty: no list) and its thickness in
// cm (nullopt when the article's value cannot be read).
struct EnclosureMaterialChoice {
    QString orderId;
    std::optional<double> thickness;
};

// `EingabeElementdaten`: the object dialog. Sets the panel from `rear`, then asks the type's
// dimensions in input boxes (presets with 1 decimal, 2 for types 13 and 14; answers read with 2
// decimals; an unreadable answer gets "Wrong input!" and the question again), and for volume
// limiters and midrange sub-enclosures the material. Cancel stops the dialog: false, and the
// object is left as it was. A ≤ 0 at the end shows "Abort" and gives false.
bool EingabeElementdaten(Grafiktyp& object, bool rear, const EnclosureMaterialChoice& material,
                         UserDialogs& dialogs);

// The material step of types 12 and 13: an empty material takes the list's; another one is
// replaced after a question (a limiter then takes the list's thickness as its board thickness); the
// same one gets the hint to choose another first. A new limiter takes the list's thickness too.
void chooseObjectMaterial(Grafiktyp& object, const EnclosureMaterialChoice& material, UserDialogs& dialogs);

// "Position x/y": the position dialog of the object's type (none for ports). False on Cancel, when
// nothing is asked, or when an answer cannot be read (the object is then left as it was).
bool positionDialog(Grafiktyp& object, UserDialogs& dialogs);

// Half the object's height on the panel: types 3 and 4 B/2, type 5 D/2, type 6 E/2, others 0.
double objectHalfHeight(const Grafiktyp& object);

// The hover selection: every object of the shown panel within ±8 pixels of the mouse (`dx`, `dy`:
// pixels from the panel's top-left corner) is selected, the last of them becomes CurrentElement;
// all others are unselected. A volume limiter spans the inner width, so only its height counts.
// Returns the slot that became current, 0 when none.
int selectObjectsNear(EnclosureDocument& document, double dx, double dy, int scale, std::uint8_t panel);

// Dragging: the current object, when selected, moves to (x, y) cm as long as its half height keeps
// it between the panel's top and bottom. True when it moved.
bool dragCurrentObject(EnclosureDocument& document, double x, double y);

// Step 3 of a new object: its position from the last mouse position (cm from the panel corner); a
// height beyond the box becomes the box's middle, as does a width beyond it.
void positionNewObject(Grafiktyp& object, const EnclosureDocument& document, double x, double y);

// "F-R": the current object to the other panel (0 ↔ 2). False when the current slot is empty.
bool moveCurrentToOtherPanel(EnclosureDocument& document);
