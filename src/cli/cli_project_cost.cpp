/*
 * Registers project cost and project review. Both read a project file and work on it with the
 * driver and article databases the configuration names. CostDatabases opens each database only
 * when its configured file exists, so both commands still run without them. cost runs
 * Kostenberechnung to fill the project's cost table, prints each row as a JSON array, then a total
 * object. review first takes over driver data when the driver database is open, then prints the
 * report lines as plain text.
 */
#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "cli/cli_databases.h"
#include "db/article_database.h"
#include "db/driver_database.h"
#include "project/project_cost.h"
#include "project/project_document.h"
#include "project/project_drivers.h"
#include "project/project_review.h"
#include "shell/config_io.h"
#include "shell/shipped_data.h"

#include <QFileInfo>

namespace {

// The databases the configuration names, opened when their files are there; without them every
// driver is unknown and panel prices come from nowhere, as in the desktop program.
struct CostDatabases : CliDatabases {
    // The base is built before this body runs, so its config is ready for the file checks.
    explicit CostDatabases(CliContext& cli) : CliDatabases(cli.dialogs)
    {
        if (QFileInfo(config.datenbank.Datei).isFile())
            drivers.SetDataBaseFile();
        if (QFileInfo(config.bauteilDB.Datei).isFile())
            articles.SetDataBaseFile();
    }
};

Json costRowJson(const CostRow& row)
{
    return Json::array()
        .append(Json::string(row[0]))
        .append(Json::string(row[1]))
        .append(Json::string(row[2]));
}

int projectCost(CliContext& cli)
{
    ProjectDocument project;
    if (!readProject(cli.args[0], project, cli.dialogs))
        return ExitFailed;
    CostDatabases databases(cli);
    CostSettings settings;
    settings.crossoverDir = databases.config.fwEditor.Pfad;
    settings.enclosureDir = databases.config.gehaeuse.Pfad;
    // Kostenberechnung fills project.costTable in place, and the loop below prints each row of the
    // result on its own line.
    Kostenberechnung(project, settings, databases.drivers, databases.articles, cli.dialogs);
    for (const CostRow& row : project.costTable)
        cli.out << costRowJson(row).toString() << '\n';
    Json total = Json::object();
    // The total goes on a separate last line, so each line of output is one JSON value.
    total.add(QStringLiteral("total"), Json::number(costTableTotal(project)));
    cli.out << total.toString() << '\n';
    return ExitDone;
}

int projectReview(CliContext& cli)
{
    ProjectDocument project;
    if (!readProject(cli.args[0], project, cli.dialogs))
        return ExitFailed;
    CostDatabases databases(cli);
    // Without an open driver database, the review runs on the drivers as the file stores them.
    if (databases.drivers.isOpen())
        takeOverProjectDrivers(project, databases.drivers);
    // The way count from the configuration is passed to the report with the project.
    for (const QString& line : projectReviewReport(project, databases.config.projekt.Wege))
        cli.out << line << '\n';
    return ExitDone;
}

} // namespace

void addProjectCostCommands(std::vector<CliCommand>& commands)
{
    commands.push_back({QStringLiteral("project"),
                        QStringLiteral("cost"),
                        QStringLiteral("project cost FILE.pr"),
                        1,
                        1,
                        {},
                        {},
                        projectCost});
    commands.push_back({QStringLiteral("project"),
                        QStringLiteral("review"),
                        QStringLiteral("project review FILE.pr"),
                        1,
                        1,
                        {},
                        {},
                        projectReview});
}
