#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "enclosure/article_price_source.h"
#include "project/project_cost.h"
#include "project/project_document.h"
#include "project/project_review.h"
#include "shell/config_io.h"
#include "shell/shipped_data.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace {

// Driver prices from the shipped driver database, opened read-only: the command line must never
// change it. Without the file (or when it does not open) every driver is unknown.
class ShippedDriverPrices : public DriverPriceSource {
public:
    ShippedDriverPrices() : m_connection(QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        const QString file = shippedDatabaseDir() + QLatin1String(kShippedDriverDatabase);
        if (!QFileInfo::exists(file))
            return;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_open = db.open();
    }
    ~ShippedDriverPrices() override
    {
        if (QSqlDatabase::contains(m_connection)) {
            QSqlDatabase::database(m_connection, false).close();
            QSqlDatabase::removeDatabase(m_connection);
        }
    }
    ShippedDriverPrices(const ShippedDriverPrices&) = delete;
    ShippedDriverPrices& operator=(const ShippedDriverPrices&) = delete;

    std::optional<QString> driverPrice(const QString& name) const override
    {
        if (!m_open)
            return std::nullopt;
        QSqlQuery query(QSqlDatabase::database(m_connection, false));
        query.prepare(QStringLiteral("SELECT Preis1 FROM speaker WHERE BEZ = :BEZ"));
        query.bindValue(QStringLiteral(":BEZ"), name);
        if (!query.exec() || !query.next())
            return std::nullopt;
        const QVariant price = query.value(0);
        if (price.isNull())
            return QString();
        return price.toString();
    }

private:
    QString m_connection;
    bool m_open = false;
};

AppConfig cliConfig()
{
    ConfigContext context = ConfigContext::system();
    context.enterProgramDir = false; // relative file arguments stay relative to the caller
    return loadStartupConfiguration(context);
}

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
    const AppConfig config = cliConfig();
    CostSettings settings;
    settings.crossoverDir = config.fwEditor.Pfad;
    settings.enclosureDir = config.gehaeuse.Pfad;
    const ShippedDriverPrices drivers;
    const InMemoryArticlePrices articles; // the article database is not opened here
    Kostenberechnung(project, settings, drivers, articles, cli.dialogs);
    for (const CostRow& row : project.costTable)
        cli.out << costRowJson(row).toString() << '\n';
    Json total = Json::object();
    total.add(QStringLiteral("total"), Json::number(costTableTotal(project)));
    cli.out << total.toString() << '\n';
    return ExitDone;
}

int projectReview(CliContext& cli)
{
    ProjectDocument project;
    if (!readProject(cli.args[0], project, cli.dialogs))
        return ExitFailed;
    for (const QString& line : projectReviewReport(project, cliConfig().projekt.Wege))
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
