#pragma once

#include <QString>

#include <vector>

class DriverValueEditor;

// The printed page of one driver record, as lines: headings in a proportional font, values in a
// fixed-pitch font. The printing service lays them out.
struct DriverSheetLine {
    enum class Style { Title, Heading, Value };
    Style style = Style::Value;
    QString text;
};

struct DriverSheetOptions {
    bool printPrice = true; // `Datenbank`/`Drucke Preis`
    QString currency = QStringLiteral("EUR");
};

std::vector<DriverSheetLine> driverSheet(const DriverValueEditor& editor, const QString& note,
                                         const DriverSheetOptions& options);
