/*
 * Saves an enclosure document through the user's dialogs. GehFileSave builds a preset path, asks
 * for a file name and adds the .geh suffix when none was typed, then hands the name to
 * saveEnclosureAs. saveEnclosureAs refreshes the cost text in the document before writing, so the
 * file carries the current price. Only a successful write updates the document's name and modified
 * flag.
 */
#include "enclosure/enclosure_save.h"

#include "enclosure/enclosure_cost.h"
#include "enclosure/enclosure_document.h"
#include "shell/user_dialogs.h"

#include <QDir>
#include <QFileInfo>

bool GehFileSave(EnclosureDocument& document, const ArticlePriceSource& prices, const QString& directory,
                 UserDialogs& dialogs)
{
    QString preset = directory;
    // "?" counts as no name yet, so the dialog then opens on the bare directory.
    if (!document.EnclosureFileName.isEmpty() && document.EnclosureFileName != QLatin1String("?"))
        preset = QDir(directory).filePath(document.EnclosureFileName); // an absolute name stays whole
    const auto chosen = dialogs.saveFileName(QStringLiteral("Enclosure / Gehäuse"), preset,
                                             QStringLiteral("Enclosure / Gehäuse (*.geh);;All / Alle (*.*)"));
    // Both a cancelled dialog (no value) and an empty answer end the save without writing.
    if (!chosen || chosen->isEmpty())
        return false;
    QString fileName = *chosen;
    // Example: "box" becomes "box.geh", while "box.txt" keeps its own suffix.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".geh");
    return saveEnclosureAs(document, fileName, prices, dialogs);
}

bool saveEnclosureAs(EnclosureDocument& document, const QString& fileName, const ArticlePriceSource& prices,
                     UserDialogs& dialogs)
{
    const EnclosureCost cost = CalcHolzkosten(document, prices);
    if (cost.status != CostStatus::Ok)
        dialogs.showErrorBox(QStringLiteral("Cost calculation faulty!"));
    // Stored even when the pricing failed, so the written file always holds a cost text.
    document.BoxCost = enclosureCostText(cost);
    QString error;
    if (!WriteEnclosureFile(fileName, document, &error)) {
        dialogs.showErrorBox(QStringLiteral("The enclosure file could not be written: ") +
                             QDir::toNativeSeparators(fileName) +
                             (error.isEmpty() ? QString() : QStringLiteral(" (") + error + QLatin1Char(')')));
        return false;
    }
    // Reached only after a successful write, so a failed save keeps the old name and the modified
    // flag.
    document.EnclosureFileName = fileName;
    document.EnclosureModified = false;
    return true;
}
