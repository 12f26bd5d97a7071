#pragma once

#include "project/project_document.h"

#include <QDate>
#include <QMap>
#include <QString>

#include <optional>

class ArticlePriceSource;
class UserDialogs;

// Where the cost calculation takes driver prices from. The driver database implements it;
// MemoryDriverPrices serves tests and the command line without a database.
class DriverPriceSource {
public:
    virtual ~DriverPriceSource() = default;
    // The price text (`Preis1`) of the driver with exactly this name; nullopt when the database
    // holds no such driver.
    virtual std::optional<QString> driverPrice(const QString& name) const = 0;
};

// A fixed table of driver names and price texts.
class MemoryDriverPrices : public DriverPriceSource {
public:
    void add(const QString& name, const QString& price) { m_prices.insert(name, price); }
    std::optional<QString> driverPrice(const QString& name) const override;

private:
    QMap<QString, QString> m_prices;
};

// What the cost calculation needs besides the project.
struct CostSettings {
    QString crossoverDir; // where bare crossover names live when the project has no folder
    QString enclosureDir; // the same for the enclosure file
    QDate today = QDate::currentDate();
};

// At most this many of the user's own rows survive a recalculation.
inline constexpr int maxUserCostRows = 50;

// `Kostenberechnung`: rebuilds the project's cost table (header, one row per crossover, the
// crossover total, the enclosure total, one row per driver, the driver total) and appends the
// user's own rows that stood behind the driver total. Missing files, unreadable prices and
// unknown drivers are reported one by one and count 0; the calculation always completes.
// Returns the number of calculated rows (the header not counted).
int Kostenberechnung(ProjectDocument& project, const CostSettings& settings, const DriverPriceSource& drivers,
                     const ArticlePriceSource& articles, UserDialogs& dialogs);

// The box total: the sum of column 2 over every row from row 1 on (unreadable cells count 0),
// rounded to cents.
double costTableTotal(const ProjectDocument& project);

// An amount as the cost table writes it: fixed-point, 8 significant digits, 2 decimals, in the
// user's locale.
QString costAmountText(double value);
