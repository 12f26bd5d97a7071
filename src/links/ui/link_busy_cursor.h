#pragma once

// The busy cursor while a link command runs: shown for true, taken back for false.
void showLinkBusyCursor(bool busy);
