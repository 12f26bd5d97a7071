/*
 * Lists the messages and labels of the driver database window and its filter as one X-macro table,
 * then expands that table into namespace texts so that code can fetch each text by name, as
 * GetText(texts::DriverNotSaved) does.
 */
#pragma once

#include "shell/text_catalog.h"

// Each entry is X(identifier, number, English text). No number repeats in this list, and they rise
// from top to bottom. Because the list is a macro, any code can expand it again with its own X,
// and the definition below is one such expansion. Several texts end in ": " or a blank, so a value
// a caller appends follows that separator as written. FilterFieldNotSelected is used as is and
// also with " <field>" appended. The Ø sign is a non-ASCII character, so the encoding of this
// source file decides the bytes of those two literals.
#define CORVANA_DRIVER_DATABASE_TEXTS(X)                                                                     \
    X(DriverDatabaseCaption, 619, "Driver database")                                                         \
    X(DriverNewNote, 622, "New driver: Enter the paramater which are tagged with *")                         \
    X(DriverMissedParameter, 623, "Can not save, missed driver paramteter")                                  \
    X(DriverCheckParameter, 630, "Check driver paramteter")                                                  \
    X(DriverDuplicateName, 635, "Please use an other driver name (duplicate name)")                          \
    X(DriverOuterDiameter, 700, "Driver Outer Ø")                                                            \
    X(DriverInnerDiameter, 701, "Driver Inner Ø")                                                            \
    X(DriverOuterWidth, 702, "Driver Outer width")                                                           \
    X(DriverOuterHeight, 703, "Driver Outer height")                                                         \
    X(DriverInnerWidth, 704, "Driver Inner width")                                                           \
    X(DriverInnerHeight, 705, "Driver Innter height")                                                        \
    X(DriverDepth, 707, "Driver depth")                                                                      \
    X(DriverPrice, 712, "Price")                                                                             \
    X(DriverPowerRms, 716, "Power RMS")                                                                      \
    X(FilterInputHere, 732, "Input here")                                                                    \
    X(FilterInputMin, 733, "input min here")                                                                 \
    X(FilterInputMax, 734, "input max. here")                                                                \
    X(FilterNoFieldSelected, 735, "No database field selected!")                                             \
    X(DriverSelectToDelete, 736, "Select a driver to delete.")                                               \
    X(DriverAskDelete, 737, "Are you sure? Delete")                                                          \
    X(DriverSharedNotDeleted, 738, "Skipped: Veltro Engineering Cloud driver can not be deleted  ")          \
    X(DriverNotDeletedLocal, 739, "Driver can not deleted in LOCAL database: ")                              \
    X(DriversDeleted, 740, "Driver(s) deleted: ")                                                            \
    X(DriverNotSaved, 741, "Driver data not saved! Do you want to save it now?")                             \
    X(DriverNoLink, 745, "No Link stored to driver")                                                         \
    X(DriverMeasuringFileMissing, 746, "Measuring file not exists: ")                                        \
    X(DriverPrintAllSelected, 756, "Print all selected driver")                                              \
    X(DriverPrintProgress, 757, "Print...")                                                                  \
    X(DriverPrintDone, 758, "All records transferred to the printer. ")                                      \
    X(DriverSelectFirst, 759, "Select a driver first!")                                                      \
    X(DriverPrintHeading, 760, "Print driver")                                                               \
    X(DriverCopyToProject, 761, "Copy driver to project")                                                    \
    X(DriverNotFound, 768, "Database: No driver found:")                                                     \
    X(DriverSetShape, 769, "Set correct \"shape\" for driver ")                                              \
    X(DriverSharedNotSaved, 770,                                                                             \
      "From Veltro Engineering added cloud driver can not be saved. Create a copy.")                         \
    X(DriverTypeNotAllowed, 771, "Driver type not allowed!")                                                 \
    X(DriverRadiatorRound, 772, "Driver shape must be \"ROUND\" for driver type \"Radiator\"!")              \
    X(DriverFileNotFound, 775, "Local database file not found! Check database settings in Setup: ")          \
    X(DriverFileNotOpened, 776, "Can not open the local database: ")                                         \
    X(DriverDescriptionMissing, 777, "Driver database: Table description file missing: ")                    \
    X(DriverPdfNotFound, 778, "PDF file not found: ")                                                        \
    X(FilterManufacturerMissing, 781, "Filter: Manufacturer missing")                                        \
    X(FilterTypeMissing, 782, "Filter: Missing driver \"type\". Select a type from the list.")               \
    X(FilterFieldNotSelected, 783, "Parameter Filter: Database field not selected!")                         \
    X(FilterNoCriteria, 784, "Missing search criterias!")                                                    \
    X(DriverSelectToUndelete, 797, "Select a driver to un-delete.")

namespace texts {
// Expands every entry once through CORVANA_DEFINE_TEXT. This makes each identifier reachable as
// texts::Name, which is how buildDriverFilter refers to FilterManufacturerMissing,
// FilterTypeMissing, FilterFieldNotSelected and FilterNoCriteria.
CORVANA_DRIVER_DATABASE_TEXTS(CORVANA_DEFINE_TEXT)
} // namespace texts
