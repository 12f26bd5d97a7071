#pragma once

// Long operations show the busy cursor (hourglass) while they run and let window messages run;
// the main window's module buttons refuse while it shows.

// The busy cursor is showing.
bool isBusy();

// Shows the busy cursor for the life of the object (nothing without a GUI application).
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_set = false;
};
