#pragma once

#include "db/driver_records.h"
#include "enclosure/enclosure_document.h"

#include <QString>

#include <cstdint>
#include <optional>

class UserDialogs;

// The editor's box fields, held as the texts the user typed, so that the volume and the placement
// read them exactly as the window does. The window shows them; the enclosure assistant writes them.
struct EnclosureEditorFields {
    QString Edit1Hoch;        // outer height, cm; read with 0 decimals (whole centimetres)
    QString Edit1Breit;       // outer width, cm; 0 decimals
    QString Edit1Tief;        // outer depth, cm; 0 decimals
    QString editholzcm;       // panel thickness, cm; 2 decimals
    QString Labelholztyp;     // article id of the box material
    bool rearPressed = false; // "Rear": new and placed objects go to the rear panel
};

// The drawing's offset from the paint area's corner, pixels.
inline constexpr int kEnclosureDrawMargin = 18;

// What the fields show after a file was opened: the sizes and the thickness with 1 decimal and the
// material id (fixed-point in the user's locale).
EnclosureEditorFields fieldsFromDocument(const EnclosureDocument& document);

// The reading step of every redraw: the three sizes (0 decimals) and the thickness (2 decimals)
// go into BoxHeight, BoxWidth, BoxDepth and BoxPanelThickness. A field that cannot be read keeps
// its document value and makes the result false.
bool takeEditorFields(const EnclosureEditorFields& fields, EnclosureDocument& document);

// What every redraw does to the document (`GehZeichnen` without the painting): takes the fields and
// gives each midrange sub-enclosure its depth. The result of takeEditorFields.
bool redrawDocumentValues(const EnclosureEditorFields& fields, EnclosureDocument& document);

// `Flaeche`: the inner horizontal cross-section (BoxDepth − 2t)·(BoxWidth − 2t), cm².
double innerCrossSection(const EnclosureDocument& document);
// (BoxHeight − 2t)·(BoxWidth − 2t)·(BoxDepth − 2t)/1000, litres.
double grossInnerVolume(const EnclosureDocument& document);
// Right edge of the panel rectangle, pixels: Round(BoxWidth·DrawScale + margin).
int panelRightPixel(const EnclosureDocument& document);
// Bottom edge of the panel rectangle, pixels: Round(BoxHeight·DrawScale + margin).
int panelBottomPixel(const EnclosureDocument& document);

// What a midrange sub-enclosure (type 13) takes from the chamber it sits in: its air volume `B`
// plus its panels (thickness `D`, width `A`, depth `C`), litres.
double midrangeDisplacement(const Grafiktyp& object);
// Inner depth of a midrange sub-enclosure: Round(B·1000/A²) whole cm, the depth of a square chamber
// of side A (cm) holding B litres; 0 when A ≤ 0. Halves round to even.
float midrangeDepth(float sideA, float volumeB);
// Gives every midrange sub-enclosure of the slots 1..ElementCount its depth, as drawing does.
void updateMidrangeDepths(EnclosureDocument& document);

// `CalcVolumen(only compute, y)`: the net air volume in litres of the chamber that holds height y
// (cm from the top; the last right click). The chamber is bounded by the nearest volume limiters
// above and below y (none: the inner top and bottom); every midrange sub-enclosure inside it is
// subtracted. Uses the document's box values, which every redraw takes from the fields. Shows the
// error "Size W,H or D <0!" and returns nullopt when an inner size is not positive.
std::optional<double> CalcVolumen(const EnclosureDocument& document, double y, UserDialogs& dialogs);
// The whole box as one chamber: the inner volume minus every midrange sub-enclosure, limiters
// ignored. Same error as CalcVolumen.
std::optional<double> wholeBoxVolume(const EnclosureDocument& document, UserDialogs& dialogs);

// The volume dialog at height y: asks whether to change the volume shown, and changes it by moving
// the current volume limiter or, without limiters, by one outer dimension (W, D or H typed by the
// user). Writes the new field text (1 decimal), takes the fields into the document and centres the
// objects. True when something was changed.
bool changeVolume(EnclosureDocument& document, EnclosureEditorFields& fields, double y, UserDialogs& dialogs);

// "Center adjustment": every slot 1..ElementCount gets xp = ((right − left) div 2)/DrawScale, the
// horizontal middle of the panel; marks the document changed.
void centerObjects(EnclosureDocument& document);

// The object type a driver gets: 4 ("Cone round"); a type code starting with "TW" gives 3
// ("Tweeter round") for a round frame or none and 5 ("Tweeter square", front B × D) for a
// rectangular or other frame; shape 3 (rectangle-rectangle) gives 6 for any driver.
std::uint8_t driverObjectType(const WandlerParTyp& driver);

enum class PlaceDriverResult {
    Placed,           // the object is in the slot, counted; CurrentElement is the next slot
    BadBoxDimensions, // error 1455 shown; nothing changed
    NoDriver,         // information 1500 or 1456 shown; the window should show the driver database
    // error 1458..1462 shown for every frame dimension that cannot be read; the slot stays empty,
    // so no half-filled object hides beyond ElementCount
    BadDriverDimension,
};

// `PlaceDriver`: puts the driver (name and frame record of a project way or of the driver database)
// into the first empty slot, on the panel the "Rear" button selects, centred horizontally at
// Round(BoxWidth/2), 6 cm lower per slot number: yp = Round(B/2 + 6·slot). Warns 1463 when the box
// is narrower than 1.1·B but places the driver. Reads the width and height fields.
PlaceDriverResult PlaceDriver(EnclosureDocument& document, const EnclosureEditorFields& fields,
                              const QString& driverName, const WandlerParTyp& driver, bool fromProject,
                              UserDialogs& dialogs, int* placedSlot = nullptr);
