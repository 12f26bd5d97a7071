#pragma once

class DriverDatabase;
class UserDialogs;

// Before the value editor leaves an edited record (another record chosen, a filter or view that
// moves away, the window deactivated), the edit is settled here so that it is never dropped
// without a word. Returns true when the editor may leave the record; false keeps the edited
// record with the edit intact and the change flag set.
//
// - Nothing changed: leave.
// - An own record: "Driver data not saved! Do you want to save it now?" (Yes / Abort). Yes saves
//   through the Save action; a save that is refused (mandatory values, duplicate name, ...)
//   keeps the record. Abort reloads the record from the database and leaves.
// - A shared record cannot be saved: "... Save your changes as your own copy of the driver?"
//   (Save / Discard / Cancel). Save stores the edited values as an own copy (the Copy action),
//   Discard reloads the record and leaves, Cancel stays.
bool settleDriverEdit(DriverDatabase& database, UserDialogs& dialogs);

// Reloads the record shown in the value editor from the database and clears the change flag.
void discardDriverEdit(DriverDatabase& database);
