#pragma once

#include <QString>

#include <array>
#include <cstdint>

class UserDialogs;

// One object of an enclosure drawing: a cutout, driver, port, limiter or sub-enclosure on the
// front or rear panel. Lengths in cm.
struct Grafiktyp {
    float xp = 0;         // from the panel's outer left edge (round objects: centre)
    float yp = 0;         // from the panel's outer top edge
    std::uint8_t Typ = 0; // object type (EnclosureObjectType); 0 = empty slot
    float A = 0, B = 0, C = 0, D = 0, E = 0;
    QString DBTag;               // article id of the object's own material; empty otherwise
    bool activ = false;          // selected in the editor; never stored
    std::uint8_t byGehSeite = 0; // 0 front, 2 rear
};

namespace EnclosureObjectType {
inline constexpr std::uint8_t Empty = 0;
inline constexpr std::uint8_t TweeterRound = 3;
inline constexpr std::uint8_t ConeRound = 4;
inline constexpr std::uint8_t TweeterSquare = 5;
inline constexpr std::uint8_t TweeterSquare2 = 6;
inline constexpr std::uint8_t CutoutRectangle = 10;
inline constexpr std::uint8_t CutoutRound = 11;
inline constexpr std::uint8_t VolumeLimiter = 12;
inline constexpr std::uint8_t MidrangeVolume = 13;
inline constexpr std::uint8_t BassReflexPort = 14;
inline constexpr std::uint8_t Highest = 14;
} // namespace EnclosureObjectType

// The name the editor shows for an object type; empty for the unused types, "n/a" for 0.
QString enclosureObjectName(std::uint8_t typ);
// An object of the type with the dimensions a new object gets.
Grafiktyp defaultEnclosureObject(std::uint8_t typ);

// The enclosure drawing: the box and its 50 object slots.
struct EnclosureDocument {
    static constexpr int slotCount = 50;
    static constexpr int fileBuild = 23001;

    float BoxHeight = 0, BoxWidth = 0, BoxDepth = 0; // outer, cm
    float BoxPanelThickness = 0;                     // cm
    QString BoxMaterial;                             // article id of the panel material
    QString BoxCost;                                 // material cost text of the last save
    std::uint16_t DrawScale = 3;                     // pixels per cm
    std::array<Grafiktyp, slotCount> Elements;       // slot i at index i - 1
    std::uint8_t ElementCount = 0;                   // slots above it are empty
    std::uint8_t CurrentElement = 1;
    QString EnclosureFileName;
    bool EnclosureModified = false;

    Grafiktyp& slot(int i) { return Elements.at(i - 1); }
    const Grafiktyp& slot(int i) const { return Elements.at(i - 1); }

    // "New": no file, cost "0", all slots empty.
    void clearForNew();
    // The slot a new object goes to: the first empty one, else 50; becomes CurrentElement and
    // raises ElementCount when needed.
    int takeNewObjectSlot();
    // Empties the current slot (xp 1, as the editor leaves it); ElementCount stays.
    void deleteCurrentObject();
};

// Result of reading an enclosure file.
enum class EnclosureReadResult { Ok = 0, Missing = 1, OldVersion = 2, Faulty = 3 };

// Writes Header (Build 23001, sizes with 2 decimals, material, cost, scale) and the slots 1..
// ElementCount (empty ones included) in the user's locale, atomically. False when the file could
// not be written.
bool WriteEnclosureFile(const QString& fileName, const EnclosureDocument& document, QString* error = nullptr);
// Reads a file into the document. Missing file and old version leave it unchanged; on Faulty it
// holds what was read before the failure.
EnclosureReadResult ReadEnclosureFile(const QString& fileName, EnclosureDocument& document);
// ReadEnclosureFile with the editor's messages (1427, 1428, 1429); true on success.
bool DateiOpen(const QString& fileName, EnclosureDocument& document, UserDialogs& dialogs);
