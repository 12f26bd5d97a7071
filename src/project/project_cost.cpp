#include "project/project_cost.h"

#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "db/driver_database_texts.h"
#include "enclosure/article_price_source.h"
#include "enclosure/enclosure_cost.h"
#include "enclosure/enclosure_document.h"
#include "project/project_texts.h"
#include "shell/number_text.h"
#include "shell/text_helpers.h"
#include "shell/user_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <vector>

namespace {

bool isFileSet(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String("?");
}

// A bare name lives in the project folder when the project has one, else in the module's own
// directory; a name with a folder part is taken as it stands.
QString resolveFile(const QString& name, const QString& projectFolder, const QString& moduleDir)
{
    if (QFileInfo(name).fileName() != name)
        return name;
    const QString dir = projectFolder.isEmpty() ? moduleDir : projectFolder;
    if (dir.isEmpty())
        return name;
    return QDir(dir).filePath(name);
}

// A price text as files and the database hold it; nullopt when it is not a number.
std::optional<double> priceOf(const QString& text)
{
    return readNumber(text, 2);
}

double crossoverPrice(const QString& file, UserDialogs& dialogs)
{
    if (!QFileInfo::exists(file)) {
        dialogs.showErrorBox(GetText(texts::CostCrossoverNotFound) + file);
        return 0;
    }
    FWDocument document;
    if (readCrossoverFile(file, document, dialogs) == FWReadResult::Refused)
        return 0; // the reader has already said why
    const std::optional<double> price = priceOf(document.basis.Preis);
    if (!price) {
        dialogs.showErrorBox(GetText(texts::CostCrossoverIncomplete) + file);
        return 0;
    }
    return *price;
}

// The enclosure editor prices the material with the article database. When that cannot price
// it (no articles, a material without a price), the cost stored at the file's last save is the
// best figure there is.
double enclosureCost(const QString& file, const ArticlePriceSource& articles, UserDialogs& dialogs)
{
    if (!QFileInfo::exists(file)) {
        dialogs.showErrorBox(GetText(texts::CostEnclosureNotFound) + file);
        return 0;
    }
    EnclosureDocument document;
    if (!DateiOpen(file, document, dialogs))
        return 0;
    if (!articles.materials().isEmpty()) {
        const EnclosureCost cost = CalcHolzkosten(document, articles);
        if (cost.status == CostStatus::Ok && cost.total > 0)
            return priceOf(QString::number(cost.total, 'f', 2)).value_or(0);
    }
    return priceOf(document.BoxCost).value_or(0);
}

} // namespace

std::optional<QString> MemoryDriverPrices::driverPrice(const QString& name) const
{
    const auto it = m_prices.constFind(name);
    if (it == m_prices.constEnd())
        return std::nullopt;
    return it.value();
}

QString costAmountText(double value)
{
    return formatFixed(value, 8, 2);
}

double costTableTotal(const ProjectDocument& project)
{
    double total = 0;
    for (std::size_t row = 1; row < project.costTable.size(); ++row)
        total += priceOf(project.costTable[row][2]).value_or(0);
    // Every amount is whole cents; the sum is too, without the binary fraction noise.
    return std::round(total * 100) / 100;
}

int Kostenberechnung(ProjectDocument& project, const CostSettings& settings, const DriverPriceSource& drivers,
                     const ArticlePriceSource& articles, UserDialogs& dialogs)
{
    const QString driverTotalText = GetText(texts::CostDriverTotal);

    // The user's rows stand behind the driver total of the previous calculation.
    std::vector<CostRow> userRows;
    bool behindDriverTotal = false;
    for (const CostRow& row : project.costTable) {
        if (behindDriverTotal) {
            if (int(userRows.size()) < maxUserCostRows)
                userRows.push_back(CostRow{row[0], QString(), row[2]});
        } else if (row[0] == driverTotalText) {
            behindDriverTotal = true;
        }
    }

    std::vector<CostRow> table;
    table.push_back(CostRow{GetText(texts::CostCalculationFrom) +
                                QLocale().toString(settings.today, QStringLiteral("yyyy, dd. MMM")),
                            GetText(texts::CostPieces), GetText(texts::CostTotal)});

    double crossoverSum = 0;
    for (int n = 1; n <= ProjectDocument::wayCount; ++n) {
        const QString name = project.ways[n].FWDatei;
        if (!isFileSet(name))
            continue;
        const QString file = resolveFile(name, project.folder, settings.crossoverDir);
        const double price = crossoverPrice(file, dialogs);
        crossoverSum += price;
        table.push_back(
            CostRow{GetText(texts::CostCrossover) + QLatin1Char(' ') + ShortenPathForDisplay(name, 30),
                    costAmountText(price), QString()});
    }
    table.push_back(CostRow{GetText(texts::CostCrossoverTotal), QString(), costAmountText(crossoverSum)});

    double boxCost = 0;
    if (isFileSet(project.enclosureFile))
        boxCost = enclosureCost(resolveFile(project.enclosureFile, project.folder, settings.enclosureDir),
                                articles, dialogs);
    table.push_back(CostRow{GetText(texts::CostEnclosureTotal), QString(), costAmountText(boxCost)});

    double driverSum = 0;
    for (int n = 1; n <= ProjectDocument::wayCount; ++n) {
        const QString name = project.ways[n].LSPBezeichnung;
        if (!isFileSet(name))
            continue;
        double price = 0;
        if (const std::optional<QString> text = drivers.driverPrice(name))
            price = priceOf(*text).value_or(0);
        else
            dialogs.showErrorBox(GetText(texts::DriverNotFound) + QStringLiteral(" <") + name +
                                 QLatin1Char('>'));
        driverSum += price;
        table.push_back(CostRow{GetText(texts::CostDriver) + name, costAmountText(price), QString()});
    }
    table.push_back(CostRow{driverTotalText, QString(), costAmountText(driverSum)});

    const int calculatedRows = int(table.size()) - 1;
    table.insert(table.end(), userRows.begin(), userRows.end());
    project.costTable = std::move(table);
    dialogs.progress(GetText(texts::CostDone));
    return calculatedRows;
}
