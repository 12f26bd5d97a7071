#pragma once

#include <QString>

#include <array>

// The four texts the information box shows, in order: a first line, the program name with its
// version and file version, the full name of the logo picture, the home-page address. Each is
// cut to 250 characters.
std::array<QString, 4> ZeigeLaudesVersionTexts(const QString& fileVersion, const QString& programDir,
                                               const QString& homePage);
inline constexpr int infoBoxTextLength = 250;
inline constexpr unsigned infoBoxColor = 0xFFFFFF;

// The program's file version ("25.0.0").
QString programFileVersion();

// The web address of the manual: the German one for a German user, else the English one.
QString manualAddress(bool german);
