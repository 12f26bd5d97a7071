/*
 * Turns a ProjectDocument into the JSON object that project show prints, and registers that
 * command. projectJson is declared in cli_project.h for use outside this file. projectShow reads
 * the file with readProject and prints the object on one line. A read failure returns ExitFailed
 * with nothing printed.
 */
#include "cli/cli_project.h"
#include "cli/cli_app.h"

#include "project/project_document.h"
#include "shell/number_text.h"

namespace {

// The keys are kept as given. The enclosure type Typ is written as its integer value.
Json wayJson(int n, const LSPtyp& way)
{
    Json json = Json::object();
    json.add(QStringLiteral("n"), Json::number(n));
    json.add(QStringLiteral("Treiber"), Json::string(way.LSPBezeichnung));
    json.add(QStringLiteral("FW-Datei"), Json::string(way.FWDatei));
    json.add(QStringLiteral("Messdatei"), Json::string(way.Dateiname));
    json.add(QStringLiteral("Volumen"), Json::number(way.Gehaeuse.Volumen));
    json.add(QStringLiteral("Geh-Typ"), Json::number(int(way.Gehaeuse.Typ)));
    json.add(QStringLiteral("Geh-Info"), Json::string(way.Gehaeuse.Boxdaten));
    json.add(QStringLiteral("Lsp-Typ"), Json::string(way.Wandler.Typ));
    return json;
}

} // namespace

Json projectJson(const ProjectDocument& project)
{
    Json ways = Json::array();
    // ways is indexed from 1 to wayCount, so ways[0] is never printed.
    for (int n = 1; n <= ProjectDocument::wayCount; ++n)
        ways.append(wayJson(n, project.ways[n]));
    Json notes = Json::array();
    for (const QString& line : project.notes)
        notes.append(Json::string(line));
    Json cost = Json::array();
    // Each cost row becomes an array of its first three cells as strings.
    for (const CostRow& row : project.costTable)
        cost.append(Json::array()
                        .append(Json::string(row[0]))
                        .append(Json::string(row[1]))
                        .append(Json::string(row[2])));
    Json json = Json::object();
    json.add(QStringLiteral("ways"), std::move(ways));
    json.add(QStringLiteral("enclosure"), Json::string(project.enclosureFile));
    json.add(QStringLiteral("measurement"), Json::string(project.measurementFile));
    json.add(QStringLiteral("eqLeft"), Json::string(project.eqLeft));
    json.add(QStringLiteral("eqRight"), Json::string(project.eqRight));
    json.add(QStringLiteral("folder"), Json::string(project.folder));
    json.add(QStringLiteral("notes"), std::move(notes));
    json.add(QStringLiteral("cost"), std::move(cost));
    return json;
}

namespace {

int projectShow(CliContext& cli)
{
    ProjectDocument project;
    if (!readProject(cli.args[0], project, cli.dialogs))
        return ExitFailed;
    cli.out << projectJson(project).toString() << '\n';
    return ExitDone;
}

} // namespace

void addProjectCommands(std::vector<CliCommand>& commands)
{
    commands.push_back({QStringLiteral("project"),
                        QStringLiteral("show"),
                        QStringLiteral("project show FILE.pr"),
                        1,
                        1,
                        {},
                        {},
                        projectShow});
}
