#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

class UserDialogs;

// The eight calculators of the driver database's calculator tool bar, in tool-bar order. Each
// derives one value of the record shown in the value editor from other rows and offers it in a
// Yes/No box; missing inputs end it with an error box and change nothing.
enum class DriverCalculator { Qts, Nref, Ebp, Sd, Spl, Qms, Cms, Le };

inline constexpr std::array<DriverCalculator, 8> driverCalculators = {
    DriverCalculator::Qts, DriverCalculator::Nref, DriverCalculator::Ebp, DriverCalculator::Sd,
    DriverCalculator::Spl, DriverCalculator::Qms,  DriverCalculator::Cms, DriverCalculator::Le};

// The tool-bar caption with its accelerator: "&Qts", "&Nref", "&EBP", "&Sd", "S&PL", "Q&ms",
// "&Cms", "&Le".
QString driverCalculatorCaption(DriverCalculator calculator);

// The value-editor rows the calculators read and write.
struct DriverEditorRow {
    static constexpr int typeCode = 1;
    static constexpr int spl = 9;
    static constexpr int fs = 11;
    static constexpr int vas = 12;
    static constexpr int qts = 13;
    static constexpr int qms = 14;
    static constexpr int qes = 15;
    static constexpr int cms = 17;
    static constexpr int mms = 18;
    static constexpr int bl = 19;
    static constexpr int nref = 20;
    static constexpr int ebp = 21;
    static constexpr int sd = 22;
    static constexpr int zres = 25;
    static constexpr int re = 26;
    static constexpr int le = 27;
};

// The text of a value-editor row, by row number.
using DriverRowText = std::function<QString(int row)>;

// What the user accepted: the row to write, its new text (fixed-point in the user's locale) and
// whether the write sets the editor's change flag (every accepted value does).
struct DriverRowWrite {
    int row = 0;
    QString text;
    bool setsChangeFlag = true;
};

// Runs one calculator on the rows: reads and rounds its inputs, asks the user for what the rows
// do not hold (Sd: the diaphragm diameter; Le: the impedance at 10 kHz; Qms from the impedance
// curve: the two frequencies), shows an error box for missing or faulty inputs and offers the
// result. The write when the user answered Yes, nullopt otherwise. After the EBP calculator the
// caller refreshes the EBP gauge whatever the outcome.
std::optional<DriverRowWrite> runDriverCalculator(DriverCalculator calculator, const DriverRowText& row,
                                                  UserDialogs& dialogs);

// The calculations shared with other windows. Each takes number texts (either decimal mark) and
// returns the result as text in the user's locale, "0" when nothing was calculated.

// Compliance in mm/N (7 digits, 2 decimals) from fs in Hz and Mms in grams. Either value not
// above 0 or not a number: "0" and the error box "Mms or fs wrong!".
QString CalcCms(const QString& fs, const QString& mmsGrams, UserDialogs& dialogs);

// Inductance in mH (7 digits, 3 decimals) from the impedance magnitude at a frequency and Re.
// Frequency or impedance not above 0 or not a number: "Z input wrong"; impedance below Re: the
// error box with id 792; Re not a number: "0" without a message. BL is read for the record's
// sake but takes no part.
QString CalcLe(const QString& frequency, const QString& impedance, const QString& bl, const QString& re,
               UserDialogs& dialogs);

// Mechanical Q (7 digits, 2 decimals). With Qes and Qts above 0 from Qes·Qts / (Qes − Qts) (Qts
// not below Qes: the error box with id 793). Otherwise from the impedance curve: the user is asked
// for the two frequencies at which the curve crosses √(Re·Zres); an empty or cancelled answer ends
// the calculation with an empty result. Faulty Re, Zres, fres or answers: "0" and the error box
// with id 1229. The crossover editor passes "0" for Qes and Qts.
QString CalcQms(const QString& zres, const QString& fres, const QString& qes, const QString& qts,
                const QString& re, UserDialogs& dialogs);
