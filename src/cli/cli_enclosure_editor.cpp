/*
 * Registers two commands that open an enclosure file the way the editor does and report on it as
 * JSON or CSV. Both commands go through openLikeEditor, so the document is read and then redrawn
 * from its own fields before any figure is taken from it. The volume command reports either the
 * whole box or, with --at, the volume CalcVolumen gives at one height. The bom command lists the
 * cut rows with their cost and status, or hands the document to the CSV code. Each handler returns
 * ExitDone, ExitFailed or the result of cli.usage.
 */
#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "enclosure/article_price_source.h"
#include "enclosure/enclosure_bom_csv.h"
#include "enclosure/enclosure_cost.h"
#include "enclosure/enclosure_print_texts.h"
#include "enclosure/enclosure_volume.h"
#include "shell/number_text.h"

namespace {

// Opens the file as the editor does: its fields show the box, and the redraw that follows takes
// them back and sizes the midrange sub-enclosures.
bool openLikeEditor(CliContext& cli, EnclosureDocument& document)
{
    // The dialogs object is handed to the reader, so callers add no message of their own and only
    // map false to ExitFailed; no redraw happens after a failed open.
    if (!DateiOpen(cli.args[0], document, cli.dialogs))
        return false;
    redrawDocumentValues(fieldsFromDocument(document), document);
    return true;
}

int enclosureVolume(CliContext& cli)
{
    // at stays empty without --at. An --at value that does not parse is a usage error, reported
    // before the file is opened.
    std::optional<double> at;
    if (cli.has(QStringLiteral("at"))) {
        at = parseNumberText(cli.option(QStringLiteral("at")));
        if (!at)
            return cli.usage(QStringLiteral("--at takes a height in cm: ") +
                             cli.option(QStringLiteral("at")));
    }
    EnclosureDocument document;
    if (!openLikeEditor(cli, document))
        return ExitFailed;
    // With --at the volume is taken at that height, otherwise for the whole box. An empty result
    // from either call ends the command with ExitFailed and no JSON.
    const auto volume = at ? CalcVolumen(document, *at, cli.dialogs) : wholeBoxVolume(document, cli.dialogs);
    if (!volume)
        return ExitFailed;
    Json json = Json::object();
    json.add(QStringLiteral("volume"), Json::number(*volume));
    cli.out << json.toString() << '\n';
    return ExitDone;
}

// The cut list as CSV: on stdout, or with --out written atomically into a file.
int enclosureBomCsv(CliContext& cli, const EnclosureDocument& document)
{
    // One built-in price list serves both the stdout text and the file writer.
    const InMemoryArticlePrices prices = builtInPanelMaterials();
    if (!cli.has(QStringLiteral("out"))) {
        // Lines on stdout end with LF like every CSV of the command line; the file keeps CR LF.
        cli.out << QString::fromUtf8(bomCsvText(document, &prices)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return ExitDone;
    }
    const QString file = cli.option(QStringLiteral("out"));
    QString error;
    // The writer's own error text is collected in error but not shown; the message is the fixed
    // text plus the file name.
    if (!writeBomCsv(file, document, &prices, &error)) {
        cli.dialogs.error(GetText(texts::BomCsvNotWritten) + file);
        return ExitFailed;
    }
    return ExitDone;
}

// Prices with the built-in panel materials until the command line reads the article database.
int enclosureBom(CliContext& cli)
{
    // --out without --csv is refused before the file is opened, so a JSON run never silently drops
    // it.
    if (cli.has(QStringLiteral("out")) && !cli.has(QStringLiteral("csv")))
        return cli.usage(QStringLiteral("--out writes the CSV cut list: give --csv too"));
    EnclosureDocument document;
    if (!openLikeEditor(cli, document))
        return ExitFailed;
    if (cli.has(QStringLiteral("csv")))
        return enclosureBomCsv(cli, document);
    Json rows = Json::array();
    for (const BillOfMaterialRow& row : billOfMaterial(document)) {
        Json json = Json::object();
        json.add(QStringLiteral("n"), Json::number(row.n));
        json.add(QStringLiteral("width"), Json::number(row.width));
        json.add(QStringLiteral("height"), Json::number(row.height));
        json.add(QStringLiteral("thick"), Json::number(row.thick));
        json.add(QStringLiteral("qty"), Json::number(row.qty));
        json.add(QStringLiteral("note"), Json::string(row.note));
        json.add(QStringLiteral("material"), Json::string(row.material));
        rows.append(std::move(json));
    }
    // The cost is computed apart from the rows, against the same built-in panel materials. Status
    // is written as the enum's integer value.
    const EnclosureCost cost = CalcHolzkosten(document, builtInPanelMaterials());
    Json json = Json::object();
    json.add(QStringLiteral("rows"), std::move(rows));
    json.add(QStringLiteral("cost"), Json::number(cost.total));
    json.add(QStringLiteral("status"), Json::number(static_cast<int>(cost.status)));
    cli.out << json.toString() << '\n';
    return ExitDone;
}

} // namespace

void addEnclosureEditorCommands(std::vector<CliCommand>& commands)
{
    // The fields are group, subcommand, usage text, two argument counts, options that take a value
    // (--at, --out), bare flags (--csv), then the handler.
    commands.push_back({QStringLiteral("enclosure"),
                        QStringLiteral("volume"),
                        QStringLiteral("enclosure volume FILE.geh [--at Y]"),
                        1,
                        1,
                        {QStringLiteral("at")},
                        {},
                        enclosureVolume});
    commands.push_back({QStringLiteral("enclosure"),
                        QStringLiteral("bom"),
                        QStringLiteral("enclosure bom FILE.geh [--csv [--out F]]"),
                        1,
                        1,
                        {QStringLiteral("out")},
                        {QStringLiteral("csv")},
                        enclosureBom});
}
