#pragma once

#include <QString>

// Where the program finds its files on this system.

// The program directory (language file, templates, symbols, list files):
// $CORVANA_DATA_DIR, else <prefix>/share/corvana beside an installed executable, else data/ of
// the source tree the program was built from. Always ends with "/".
QString dataDir();

// Folder of the configuration files: $CORVANA_CONFIG_DIR, else
// $XDG_CONFIG_HOME/veltro-engineering/Selmo/.
QString configDir();
QString currentConfigFile();  // Corvana2.ini
QString previousConfigFile(); // Corvana/2.x.ini, the previous generation's

// The shared-documents folder: $CORVANA_DOCUMENTS_DIR, else the user's documents folder.
// Always ends with "/".
QString documentsDir();

// The user's language is German: $CORVANA_LANG (de or en) decides, else the system locale.
bool userLanguageIsGerman();
