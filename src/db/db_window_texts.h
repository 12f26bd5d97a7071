/*
 * Lists the texts of the driver and article database windows once, as an X-macro of entry name,
 * numeric id and English text, and expands that list twice. Expanded by CORVANA_DEFINE_TEXT, it
 * defines one object per entry in the texts namespace. Expanded in shownDbCaption, it builds a
 * table from each English text to that object. A caption is translated only when the English
 * string passed to shownDbCaption matches an entry's text exactly, including case, punctuation and
 * trailing spaces such as the one after each diameter sign. An entry added to the macro serves
 * both uses at once.
 */
#pragma once

#include "shell/text_catalog.h"

#include <QString>

// Captions of the driver and article database windows (toolbars, filter panel, value labels,
// list headings and groups), the leave question of an edited article, and the feedback of the
// synchronisation and the imports.
#define CORVANA_DB_WINDOW_TEXTS(X)                                                                           \
    X(DbAll, 6100, "All")                                                                                    \
    X(DbViewTrash, 6101, "View Trash")                                                                       \
    X(DbOnlyPassive, 6102, "Only Passive")                                                                   \
    X(DbNew, 6104, "New")                                                                                    \
    X(DbCopy, 6105, "Copy")                                                                                  \
    X(DbSave, 6106, "Save")                                                                                  \
    X(DbDelete, 6107, "Delete")                                                                              \
    X(DbUnDelete, 6108, "Un-Delete")                                                                         \
    X(DbCheck, 6109, "Check")                                                                                \
    X(DbPrint, 6110, "Print")                                                                                \
    X(DbChart, 6111, "Chart")                                                                                \
    X(DbTakeOver, 6112, "Take over")                                                                         \
    X(DbCloudSync, 6113, "Cloud Sync")                                                                       \
    X(DbAllDrivers, 6115, "All driver")                                                                      \
    X(DbDriverSave, 6116, "Driver Save")                                                                     \
    X(DbDriverCopy, 6117, "Driver Copy")                                                                     \
    X(DbDriverDelete, 6118, "Driver Delete")                                                                 \
    X(DbNote, 6120, "Note")                                                                                  \
    X(DbActive, 6121, "Active")                                                                              \
    X(DbFamily, 6122, "Family")                                                                              \
    X(DbYours, 6123, "Yours")                                                                                \
    X(DbManufacturer, 6124, "Manufacturer")                                                                  \
    X(DbType, 6125, "Type")                                                                                  \
    X(DbParameterFilter, 6126, "Parameter filter")                                                           \
    X(DbField, 6127, "Field")                                                                                \
    X(DbCondition, 6128, "Condition")                                                                        \
    X(DbInclude, 6129, "Include")                                                                            \
    X(DbYesNo, 6130, "Yes/No")                                                                               \
    X(DbPrice, 6133, "Price")                                                                                \
    X(DbArticleNumber, 6134, "Art. Nr")                                                                      \
    X(DbMeasurement, 6135, "Measurement")                                                                    \
    X(DbElectrical, 6136, "Electrical Parameter")                                                            \
    X(DbVoiceCoil, 6137, "Voice coil")                                                                       \
    X(DbGapHeight, 6138, "Height of gap (mm)")                                                               \
    X(DbDimensions, 6139, "Dimension in \"mm\"")                                                             \
    X(DbDepth, 6140, "Depth")                                                                                \
    X(DbShape, 6141, "Shape")                                                                                \
    X(DbOuterDiameter, 6142, "Outer \u00d8 ")                                                                \
    X(DbInnerDiameter, 6143, "Inner \u00d8 ")                                                                \
    X(DbOuterWidth, 6144, "Outer Width")                                                                     \
    X(DbOuterHeight, 6145, "Outer Height")                                                                   \
    X(DbInnerWidth, 6146, "Inner Width")                                                                     \
    X(DbInnerHeight, 6147, "Inner Height")                                                                   \
    X(DbMandatory, 6148, "*) mandatory")                                                                     \
    X(DbSeeManual, 6149, "**) see manual")                                                                   \
    X(DbMaxPower, 6150, "MaxPower(W)")                                                                       \
    X(DbKey, 6151, "Key")                                                                                    \
    X(DbValue, 6152, "Value")                                                                                \
    X(DbWoofer, 6153, "Woofer")                                                                              \
    X(DbMidRange, 6154, "Mid-range")                                                                         \
    X(DbTweeter, 6155, "Tweeter")                                                                            \
    X(DbOther, 6156, "OTHER")                                                                                \
    X(DbRadiator, 6157, "RADIATOR")                                                                          \
    X(DbCoaxial, 6158, "COAXIAL")                                                                            \
    X(DbUnDeleteArticle, 6159, "Un-delete")                                                                  \
    X(DbViewAllParts, 6160, "View all parts")                                                                \
    X(DbImportFile, 6161, "I-File")                                                                          \
    X(DbArticleTypes, 6163, "Article types")                                                                 \
    X(DbDriverCount, 6164, "Driver")                                                                         \
    X(DbArticleNotSaved, 6170, "The article has been changed. Save the changes?")                            \
    X(DbArticleSharedChanged, 6171,                                                                          \
      "This cloud article can not be changed. Save your changes as your own copy of the article?")           \
    X(DbNoRemote, 6175,                                                                                      \
      "Cloud Sync is not possible: no remote database server is configured. Enter Server, Port, Database, "  \
      "User and Password in the [Remote] section of the configuration file: ")                              \
    X(DbSyncDrivers, 6176, "Synchronising the driver database with the cloud...")                            \
    X(DbSyncArticles, 6177, "Synchronising the article database with the cloud...")                          \
    X(DbImportingArticles, 6179, "Importing articles...")

namespace texts {
// Each X(name, id, text) line becomes one definition reached as texts::name, and shownDbCaption
// takes the address of these definitions, so renaming an entry changes every use. The caption
// table is keyed case-sensitively, so "Un-Delete" and "Un-delete" stay two separate entries.
CORVANA_DB_WINDOW_TEXTS(CORVANA_DEFINE_TEXT)
} // namespace texts

// The caption in the user's language of one of the fixed English captions above (a value label,
// a list heading or group); any other text comes back as it is.
QString shownDbCaption(const QString& english);
