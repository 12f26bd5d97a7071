/*
 * Handles enclosure show, which opens an enclosure file into an EnclosureDocument with DateiOpen
 * and prints it to standard output as a single JSON object. The object holds the box's dimensions,
 * material, cost and drawing scale, followed by one entry per element slot. Each slot is turned
 * into its own object by slotJson and numbered from 1.
 */
#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "enclosure/enclosure_document.h"

namespace {

// Typ and byGehSeite are cast to int so they print as plain JSON numbers; DBTag is the only string
// field in a slot.
Json slotJson(int slot, const Grafiktyp& g)
{
    Json json = Json::object();
    json.add(QStringLiteral("slot"), Json::number(slot));
    json.add(QStringLiteral("xp"), Json::number(g.xp));
    json.add(QStringLiteral("yp"), Json::number(g.yp));
    json.add(QStringLiteral("Typ"), Json::number(int(g.Typ)));
    json.add(QStringLiteral("A"), Json::number(g.A));
    json.add(QStringLiteral("B"), Json::number(g.B));
    json.add(QStringLiteral("C"), Json::number(g.C));
    json.add(QStringLiteral("D"), Json::number(g.D));
    json.add(QStringLiteral("E"), Json::number(g.E));
    json.add(QStringLiteral("DBTag"), Json::string(g.DBTag));
    json.add(QStringLiteral("byGehSeite"), Json::number(int(g.byGehSeite)));
    return json;
}

int enclosureShow(CliContext& cli)
{
    EnclosureDocument document;
    // A file that cannot be read is reported through the dialogs, and the command ends with
    // ExitFailed.
    if (!DateiOpen(cli.args[0], document, cli.dialogs))
        return ExitFailed;
    Json elements = Json::array();
    // Slots are numbered from 1 up to ElementCount inclusive, so a count of zero gives an empty
    // Elements array.
    for (int i = 1; i <= document.ElementCount; ++i)
        elements.append(slotJson(i, document.slot(i)));
    Json json = Json::object();
    json.add(QStringLiteral("BoxHeight"), Json::number(document.BoxHeight));
    json.add(QStringLiteral("BoxWidth"), Json::number(document.BoxWidth));
    json.add(QStringLiteral("BoxDepth"), Json::number(document.BoxDepth));
    json.add(QStringLiteral("BoxPanelThickness"), Json::number(document.BoxPanelThickness));
    json.add(QStringLiteral("BoxMaterial"), Json::string(document.BoxMaterial));
    json.add(QStringLiteral("BoxCost"), Json::string(document.BoxCost));
    json.add(QStringLiteral("DrawScale"), Json::number(int(document.DrawScale)));
    json.add(QStringLiteral("ElementCount"), Json::number(int(document.ElementCount)));
    json.add(QStringLiteral("Elements"), std::move(elements));
    cli.out << json.toString() << '\n';
    return ExitDone;
}

} // namespace

void addEnclosureDocumentCommands(std::vector<CliCommand>& commands)
{
    commands.push_back({QStringLiteral("enclosure"),
                        QStringLiteral("show"),
                        QStringLiteral("enclosure show FILE.geh"),
                        1,
                        1,
                        {},
                        {},
                        enclosureShow});
}
