/*
 * Prices the sample crossover files and writes them into the crossover directory, then fills ways
 * 1 and 2 of the window's project through its editor: each way gets a driver, a crossover file and
 * box data. It then calculates the cost, adds one cost row and saves the project tab and the cost
 * tab as PNG files. The returned list holds the paths of the files that were saved.
 */
#include "project/ui/project_screenshots.h"

#include "crossover/fw_file.h"
#include "crossover/realizer.h"
#include "db/driver_database.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"
#include "project/ui/project_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

namespace {

// Five passes of the event loop let the layout and repaint work queued by a page switch or a
// refresh finish, so the grab shows the new page.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// One way of the sample project; box is written unchanged into the way's enclosure type and
// description into its box data.
struct SampleWay {
    QString driver;
    int crossover; // index into the crossover files
    float volume;
    std::uint8_t box;
    QString description;
};

} // namespace

// The sample crossovers priced by the realizer, in the crossover directory under their names.
QStringList pricedCopies(const QStringList& samples, ArticleQuery& articles, const AppConfig& config)
{
    // One name per sample, in sample order, so SampleWay::crossover indexes this list the same way
    // it indexes the samples.
    QStringList names;
    ScriptedDialogs quiet;
    // Creates the crossover directory, so the writes below have a folder to land in.
    QDir().mkpath(config.fwEditor.Pfad);
    for (const QString& sample : samples) {
        FWDocument document;
        const QString name = QFileInfo(sample).fileName();
        // A refused file is still named in the list, which keeps the indexes aligned, but no
        // priced copy of it is written.
        if (readCrossoverFile(sample, document, quiet) != FWReadResult::Refused) {
            PriceOnSave(document, articles, config, true, quiet);
            writeCrossoverFile(QDir(config.fwEditor.Pfad).filePath(name), document, quiet);
        }
        names << name;
    }
    return names;
}

QStringList takeProjectScreenshots(ProjectWindow& window, DriverDatabase& drivers, ArticleQuery& articles,
                                   const AppConfig& config, const QStringList& samples, const QString& folder,
                                   const QString& suffix)
{
    const QStringList crossoverFiles = pricedCopies(samples, articles, config);
    ProjectEditor& editor = window.editor();
    // Way 1 takes crossover 0, an 18.5 volume and box type 1; way 2 takes crossover 1, no volume
    // and no enclosure.
    const std::array<SampleWay, 2> ways = {{
        {QStringLiteral("Example WO170 polypropylene cone"), 0, 18.5f, 1, QStringLiteral("Port Ø 7 cm, 14.2 cm")},
        {QStringLiteral("Example TW25 silk dome"), 1, 0.0f, GehaeuseTyp::noEnclosure, QString()},
    }};
    for (std::size_t i = 0; i < ways.size(); ++i) {
        const SampleWay& way = ways[i];
        // Array index 0 is way 1, because the project's ways are counted from 1.
        const int k = static_cast<int>(i) + 1;
        editor.setCurrentWay(k);
        // The driver is taken over only when the database finds a record whose "BEZ" matches;
        // otherwise the way keeps its driver and only the fields below change.
        if (drivers.GeheZumDatensatz(QStringLiteral("BEZ"), way.driver, false, false))
            editor.takeOverDriver(drivers.selectedDriver());
        editor.edit(QStringLiteral("sample way"), [&](ProjectDocument& p) {
            LSPtyp& entry = p.ways[k];
            // value() gives an empty name when the index lies outside the list.
            entry.FWDatei = crossoverFiles.value(way.crossover);
            entry.Gehaeuse.Volumen = way.volume;
            entry.Gehaeuse.Typ = way.box;
            entry.Gehaeuse.Boxdaten = way.description;
        });
    }
    // The current way goes back to 1 and the count is fixed at 2 before the cost is calculated, so
    // the cost covers exactly the two sample ways.
    editor.setCurrentWay(1);
    editor.setWayCount(2);
    editor.Kostenberechnung();
    editor.edit(QStringLiteral("sample cost row"), [](ProjectDocument& p) {
        p.costTable.push_back({QStringLiteral("Terminal, damping, screws"), QString(), QStringLiteral("12.50")});
    });

    QStringList written;
    // A fixed window size makes every grab the same size.
    window.resize(760, 620);
    bringWindowUp(&window, true);
    // Index 0 is the project tab and 1 the cost tab, in the order the window adds its tabs.
    const std::array<std::pair<int, QString>, 2> pages = {{{0, QStringLiteral("project_window")},
                                                           {1, QStringLiteral("project_cost")}}};
    for (const auto& [index, name] : pages) {
        window.pages()->setCurrentIndex(index);
        window.refresh();
        settle();
        // For example, folder "shots", name "project_cost" and suffix "_de" give
        // "shots/project_cost_de.png".
        const QString file = folder + QLatin1Char('/') + name + suffix + QStringLiteral(".png");
        // Only files that were saved are returned; a failed save is skipped without a message.
        if (window.grab().save(file, "PNG"))
            written << file;
    }
    // The window is left on its project tab.
    window.pages()->setCurrentIndex(0);
    return written;
}
