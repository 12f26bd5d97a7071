#pragma once

#include "enclosure/box_calculator.h"

#include <QString>
#include <QStringList>

class UserDialogs;

// The simulation views offered on a page and the page's picture. The line index of a view is
// the view number the simulation acts on.
struct BoxViewList {
    QStringList items; // never empty: "n/a" when the page has no list
    QString text;      // the combo's text: the first item
    QString picture;   // full name of the page picture; empty when there is none
};

// Loads the view list of a page from `directory` (the data folder): "_GES.def", "_BAS.def",
// "_PAS.def" or their German variants, one view per line (UTF-8, else Windows-1252). A missing
// list gives the single view "n/a", an empty one as well; a list that cannot be read is
// reported with "Error: Load combobox items from file! :" and the file name.
BoxViewList LadeImage1(BoxPage page, bool german, const QString& directory, UserDialogs& dialogs);

// The file names of a page; empty for the transmission line, which has no views.
QString viewListFileName(BoxPage page, bool german);
QString pagePictureFileName(BoxPage page);
