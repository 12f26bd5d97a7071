/*
 * Defines the captions and messages of the main window and the settings dialog as named TextDef
 * constants in namespace texts. The X-macro list feeds both these constants and the catalogue in
 * text_catalog.cpp. The separate constants after it reuse ids from the list with other English
 * wordings and stay out of the catalogue, so textCatalog() and englishText() know only the list's
 * wording for those ids.
 */
#pragma once

#include "shell/text_catalog.h"

// Captions and messages of the main window and the settings dialog, and the captions of module
// windows whose subsystems have no catalogue entry for them yet.
#define CORVANA_SHELL_WINDOW_TEXTS(X)                                                                        \
    X(ProjectButton, 101, "Project")                                                                         \
    X(VolumeButton, 102, "Volume")                                                                           \
    X(XOverButton, 103, "X-Over")                                                                            \
    X(EnclosureButton, 104, "Enclosure")                                                                     \
    X(DriverButton, 105, "Driver")                                                                           \
    X(ArticleButton, 106, "Article")                                                                         \
    X(EqButton, 107, "EQ")                                                                                   \
    X(ProjectMenu, 108, "Project")                                                                           \
    X(CloseMenu, 202, "Close")                                                                               \
    X(ManualMenu, 203, "Manual")                                                                             \
    X(SetupMenu, 207, "Setup...")                                                                            \
    X(WebMenu, 208, "Web")                                                                                   \
    X(InfoMenu, 210, "Info")                                                                                 \
    X(ToolsMenu, 213, "Tools")                                                                               \
    X(DiagramMenu, 5239, "Diagram")                                                                          \
    X(ProjectCaption, 430, "Project: ")                                                                      \
    X(XOverCaption, 1158, "X-Over: ")                                                                        \
    X(SelectDatabase, 2000, "Select a database")                                                             \
    X(SetupPathGroup, 2001, "Path")                                                                          \
    X(MeasurementGroup, 2002, "Measurement software (EXE)")                                                  \
    X(CrossoverFilesLabel, 2003, "Audio crossover files")                                                    \
    X(PdfFilesLabel, 2004, "Driver datasheet PDF files ")                                                    \
    X(EnclosureFilesLabel, 2005, "Loudspeaker box enclosure files")                                          \
    X(ProjectFilesLabel, 2006, "veltro.Corvana project files")                                               \
    X(DriverDatabaseLabel, 2007, "Driver database")                                                          \
    X(ComponentDatabaseLabel, 2008, "Component database")                                                    \
    X(DatabaseChanged, 2009, "Database successful changed. Restart the program! New database: ")             \
    X(DatabaseNotFound, 2010, "Database not found: ")                                                        \
    X(ErrorSetUserId, 2011, "Error set user ID")                                                             \
    X(FirstUserIdFixed, 2012, "Can not edit the first UserID! Select an other item from the list.")          \
    X(InputUserIdCaption, 2013, "Input an other Corvana UserID")                                             \
    X(CurrencyGroup, 2014, "Currency")                                                                       \
    X(UserIdGroup, 2015, "UserID: Share parts, driver and files in team")                                    \
    X(AddUserIdButton, 2016, "Add UserId")                                                                   \
    X(RealizerGroup, 2017, "X-Over REALIZER")                                                                \
    X(InductorThresholdLabel, 2018, "Inductor threshold L air <=> L ferrite")                                \
    X(CapacitorThresholdLabel, 2019, "Threshold C electrolytic <=>  non-pol. capacitor")                     \
    X(CloudSyncCheck, 2021, "Sync with cloud enabled")                                                       \
    X(DatabasesGroup, 2022, "Databases")                                                                     \
    X(ClearUserIdButton, 6166, "Clear")

namespace texts {
// Expands the list into one constant per entry, for example texts::SelectDatabase with id 2000,
// which chooseDatabase passes to GetText as its picker title.
CORVANA_SHELL_WINDOW_TEXTS(CORVANA_DEFINE_TEXT)

// Second wordings of ids above: the same German line serves both.
inline constexpr TextDef SelectMeasurementSoftware{2002, "Select measurement software (e.g. Akustra)"};
// Title of the crossover folder picker; chooseDirectory takes it, like the other three folder
// titles, from a table indexed by SetupDirectory. englishText(2003) still returns "Audio crossover
// files", the catalogued wording of the same id.
inline constexpr TextDef CrossoverFolderTitle{2003, "Audio crossover file path"};
// Picker title for SetupDirectory::Pdf, the third table entry although it is declared before the
// enclosure title; the table's order, not this one, decides which title a folder gets.
inline constexpr TextDef PdfFolderTitle{2004, "PDF file path"};
// Picker title for SetupDirectory::Enclosure, the second entry of chooseDirectory's table; it
// shares id 2005 with EnclosureFilesLabel.
inline constexpr TextDef EnclosureFolderTitle{2005, "Loudspeaker box enclosure file path"};
// Picker title for SetupDirectory::Project, the fourth table entry; it shares id 2006 with
// ProjectFilesLabel.
inline constexpr TextDef ProjectFolderTitle{2006, "Project file path"};
// Shown by addUserId when the entered ID holds a control character, while ErrorSetUserId, with the
// same id, is shown when the cipher link refuses a key suffix; both reach GetText with id 2011.
inline constexpr TextDef ErrorUserIdTryAgain{2011, "Error UserID. Try it again."};
} // namespace texts
