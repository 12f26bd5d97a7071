/*
 * Serves "xover realize", which matches a crossover's parts against an article database, prices
 * them and can save the result. The configuration is loaded from the system context, and the
 * database path comes from it or from the shipped copy. SetdbDevice runs on the document, and the
 * total price is written back into the basis. The document is saved if --out is given, then the
 * price, an all-priced flag and the part list are printed. A file with unread cells may be
 * realized, but it may not be written back over itself.
 */
#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "crossover/fw_file.h"
#include "crossover/realizer.h"
#include "db/sqlite_article_query.h"
#include "shell/config_io.h"
#include "shell/input_texts.h"
#include "shell/shipped_data.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The article database the configuration names, or the shipped one when none is there yet.
QString articleDatabase(const AppConfig& config)
{
    // isFile is false for a missing path or a directory; either case falls back to the shipped
    // database.
    if (QFileInfo(config.bauteilDB.Datei).isFile())
        return config.bauteilDB.Datei;
    return QDir(shippedDatabaseDir()).filePath(QStringLiteral("bauteil_db.db"));
}

// Column-major, unlike documentJson: column 1 rows 1..n first. Cells whose kind has no label
// prefix are skipped, and the label is the prefix plus the number, so prefix P with number 2 gives
// P2.
Json partsJson(const FWDocument& document)
{
    Json parts = Json::array();
    for (int column = 1; column <= FWArray::columns; ++column) {
        for (int row = 1; row <= FWArray::rows; ++row) {
            const TFWBauteil& cell = document.grid.at(column, row);
            if (labelPrefixOf(cell.kind).isEmpty())
                continue;
            Json part = Json::object();
            part.add(QStringLiteral("label"),
                     Json::string(labelPrefixOf(cell.kind) + QString::number(cell.number)));
            part.add(QStringLiteral("value"), Json::number(cell.value));
            part.add(QStringLiteral("value2"), Json::number(cell.value2));
            part.add(QStringLiteral("note"), Json::string(cell.note));
            parts.append(std::move(part));
        }
    }
    return parts;
}

int realize(CliContext& cli)
{
    FWDocument document;
    // Cell issues do not stop realization; only a refused file does.
    const FWReadResult read = readCrossoverFile(cli.args[0], document, cli.dialogs);
    if (read == FWReadResult::Refused)
        return ExitFailed;
    // What could not be read would be lost for good if the file were written over.
    const QString out = cli.option(QStringLiteral("out"));
    // canonicalFilePath is empty for a path that does not exist, so the canonical comparison runs
    // only when the output exists; it catches links and other spellings of the input path.
    const QFileInfo outInfo(out);
    const QFileInfo inInfo(cli.args[0]);
    const bool sameFile = outInfo.absoluteFilePath() == inInfo.absoluteFilePath() ||
                          (outInfo.exists() && outInfo.canonicalFilePath() == inInfo.canonicalFilePath());
    // Refused only if the read was incomplete and --out points at the input file.
    if (read != FWReadResult::Read && cli.has(QStringLiteral("out")) && sameFile) {
        cli.dialogs.error(GetText(texts::InputOverwriteRefused).arg(out));
        return ExitFailed;
    }
    // System configuration context, without switching into the program directory.
    ConfigContext context = ConfigContext::system();
    context.enterProgramDir = false;
    const AppConfig config = loadStartupConfiguration(context, false);
    SqliteArticleQuery articles(articleDatabase(config));
    // The replace flag is passed through; the parts printed below are read from the document after
    // this run.
    const RealizeRun run = SetdbDevice(document, articles, realizeSettingsOf(config), false,
                                       cli.has(QStringLiteral("replace")), cli.dialogs);
    // The price is stored before writing, so a saved file carries it.
    document.basis.Preis = priceText(run.money);
    // A failed write returns failure before any JSON is printed.
    if (cli.has(QStringLiteral("out")) &&
        !writeCrossoverFile(cli.option(QStringLiteral("out")), document, cli.dialogs))
        return ExitFailed;
    Json json = Json::object();
    json.add(QStringLiteral("price"), Json::number(run.money));
    // Written as 1 or 0 rather than a JSON boolean.
    json.add(QStringLiteral("result"), Json::number(run.allPriced ? 1 : 0));
    json.add(QStringLiteral("parts"), partsJson(document));
    cli.out << json.toString() << '\n';
    return ExitDone;
}

} // namespace

void addCrossoverRealizeCommands(std::vector<CliCommand>& commands)
{
    commands.push_back({QStringLiteral("xover"),
                        QStringLiteral("realize"),
                        QStringLiteral("xover realize FILE.fwd [--replace] [--out FILE.fwd]"),
                        1,
                        1,
                        {QStringLiteral("out")},
                        {QStringLiteral("replace")},
                        realize});
}
