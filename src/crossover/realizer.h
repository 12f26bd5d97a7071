#pragma once

#include "crossover/fw_document.h"

#include <QString>

struct AppConfig;
class ArticleQuery;
class UserDialogs;

// Replaces calculated part values by sums of real articles, writes the articles into the parts'
// notes and prices the crossover.

// Article kind codes by part kind: 10 "R", 11 "L", 12 "C", 13 "LK", 14 "CE"; empty otherwise.
QString articleKindCode(quint8 kind);

// Capacitors at or above cThreshold (µF) become electrolytic, electrolytic ones below it film;
// inductors at or above lThreshold (mH) become ferrite-core, ferrite-core ones below it air-core.
// Returns the number of cells changed.
int ApplyKindThresholds(FWArray& grid, float lThreshold, float cThreshold);

struct RealizeSettings {
    int searchDepth = 3;
    double tolerancePercent = 5.0;
};
RealizeSettings realizeSettingsOf(const AppConfig& config);

namespace RealizeStatus {
inline constexpr int Matched = 0;
inline constexpr int PriceMissing = 1;
inline constexpr int NotFound = 2; // no article, or the table could not be read
inline constexpr int InvalidInput = 250;
} // namespace RealizeStatus

struct RealizeResult {
    QString text; // the note: chosen articles, sum, deviation and target
    int status = RealizeStatus::Matched;
    double money = 0.0;       // prices of the articles chosen
    double sum = 0.0;         // value of the combination (ohm, mH, µF)
    double secondValue = 0.0; // milliohm of the inductors combined; 0 for the other kinds
    bool matched = false;     // at least one article was chosen
};

// One part of kind 10..14 with number `number` and calculated value `value` (above 0): scans
// the whole article table once per pass. Table failures show the error box. `unit` is the part's
// unit text as it appears in the note.
RealizeResult RealizePart(quint8 kind, quint8 number, double value, const QString& unit,
                          ArticleQuery& articles, const RealizeSettings& settings, UserDialogs& dialogs);

struct RealizeRun {
    bool allPriced = true; // every part matched with all its prices (the result 1)
    double money = 0.0;
};

// Runs RealizePart for every resistor, inductor and capacitor of the grid, column by column.
// Unless onlyCalculate is set, each part's note becomes its result text; with replace the part
// takes the combination's value (and, for inductors, its resistance in milliohm). A part that
// cannot be realised keeps its value and does not stop the others.
RealizeRun SetdbDevice(FWDocument& document, ArticleQuery& articles, const RealizeSettings& settings,
                       bool onlyCalculate, bool replace, UserDialogs& dialogs);

// Preis text: the money sum in fixed point with 2 decimals in the user's locale.
QString priceText(double money);

// The "REALIZER" command: asks, applies the kind thresholds, realises with replace, sets Preis
// and reports. Returns true when it ran (the document then changed), false when declined.
bool RunRealizer(FWDocument& document, ArticleQuery& articles, const AppConfig& config, UserDialogs& dialogs);

// Prices the crossover as it is saved: when "Save with Realizer" is on or the editor serves a way
// of the open project, notes are rewritten (values stay) and Preis is set. Returns true when it
// ran.
bool PriceOnSave(FWDocument& document, ArticleQuery& articles, const AppConfig& config, bool projectWay,
                 UserDialogs& dialogs);

// The cost message's text: id 1134 + Preis + " " + currency.
QString costMessage(const QString& preis, const QString& currency);
void showCost(const FWDocument& document, const AppConfig& config, UserDialogs& dialogs);

// The threshold dialogs: an input box prefilled with the current threshold (2 decimals); a
// changed text that is a number becomes the threshold. Return true when it changed.
bool editLThreshold(AppConfig& config, UserDialogs& dialogs);
bool editCThreshold(AppConfig& config, UserDialogs& dialogs);
