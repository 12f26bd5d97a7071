#pragma once

#include <QString>

// The driver record selected in the driver database, as the measurement-program link writes
// single measured parameters into it. The driver database implements it.
class DriverRecordWriter {
public:
    virtual ~DriverRecordWriter() = default;
    // Name (`BEZ`) of the selected record; empty when none is selected.
    virtual QString selectedDriverName() const = 0;
    // Stores the value text into the column of the selected record (column names as in the
    // driver table: "Vas", "qts", "qes", "qms", "Cms", "fms", "Sd", "MMS", "Re", "RMS", "SPL",
    // "Res", "Bl", "Nref", "EBP", "fmc", "qec", "qmc", "volc") and writes the record; false when
    // nothing is selected, the column is unknown or the write failed.
    virtual bool writeDriverField(const QString& column, const QString& valueText) = 0;
};
