#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "crossover/filter_calculation.h"
#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "crossover/ladder_network.h"
#include "shell/number_text.h"

#include <algorithm>
#include <functional>
#include <optional>

// `xover calc ROUTINE`: runs one filter routine on a grid that holds the labelled parts the
// routine writes, drawn as a template or the assistant's section builders would place them,
// and prints every write in the routine's order. With --out the computed grid, a driver and the
// design figures are also written as a crossover file that `xover simulate` runs as it stands.

namespace {

struct CalcInputs {
    QMap<QString, double> numbers;
    int order = 0;
    int family = 0;
};

struct CalcRoutine {
    QString name;
    QStringList numberOptions; // all required
    bool ladder;               // takes --order and --family
    QString driverImpedance;   // the option a written file's resistive driver model takes
    std::function<void(FWArray&, const CalcInputs&)> buildGrid;
    std::function<CalcResult(FilterCalculator&, FWArray&, const CalcInputs&)> run;
    std::function<void(FWDocument&, const CalcInputs&)> describe; // design figures of a written file
};

void place(FWArray& grid, int column, int row, quint8 kind, int number, quint8 orientation)
{
    TFWBauteil& cell = grid.at(column, row);
    cell.kind = kind;
    cell.number = static_cast<quint8>(number);
    cell.unit = unitTextOf(kind);
    cell.orientation = orientation;
}

constexpr quint8 horizontal = 0;
constexpr quint8 vertical = 1;

// Position h sits in column h + 1: series parts in the top line, shunt parts below it.
// Low-pass: L1, C1, L2, C2; high-pass: C1, L1, C2, L2.
void buildLadderGrid(FWArray& grid, int order, bool highPass)
{
    for (int h = 1; h <= std::min(order, maxFilterOrder); ++h) {
        const bool series = h % 2 == 1;
        const bool inductor = series != highPass;
        place(grid, h + 1, series ? 1 : 2, inductor ? PartKind::AirCoreInductor : PartKind::FilmCapacitor,
              (h + 1) / 2, series ? horizontal : vertical);
    }
}

// Position h takes columns 2h and 2h + 1: Ch then Lh, in series in the top line for odd h,
// side by side to ground for even h.
void buildBandPassGrid(FWArray& grid, int order)
{
    for (int h = 1; h <= std::min(order, maxFilterOrder); ++h) {
        const bool series = h % 2 == 1;
        const int row = series ? 1 : 2;
        const quint8 orientation = series ? horizontal : vertical;
        place(grid, 2 * h, row, PartKind::FilmCapacitor, h, orientation);
        place(grid, 2 * h + 1, row, PartKind::AirCoreInductor, h, orientation);
    }
}

// The section builders' places at column 6 of an empty grid: the level divider's R1 in the top
// line and R2 to ground; the RC section's R1 over C1; the LCR section numbers its parts in the
// order it places them, so the Zobel gets R1 and C2 and the resonance branch R2, C1 and L1.
void buildDividerGrid(FWArray& grid)
{
    place(grid, 6, 1, PartKind::Resistor, 1, horizontal);
    place(grid, 7, 3, PartKind::Resistor, 2, vertical);
}

void buildRcGrid(FWArray& grid)
{
    place(grid, 6, 3, PartKind::Resistor, 1, vertical);
    place(grid, 6, 4, PartKind::FilmCapacitor, 1, vertical);
}

constexpr RcEqualizerParts lcrSectionZobel{1, 2};
constexpr LcrEqualizerParts lcrSectionResonance{1, 1, 2};

void buildLcrGrid(FWArray& grid)
{
    place(grid, 6, 2, PartKind::Resistor, lcrSectionZobel.resistor, vertical);
    place(grid, 7, 3, PartKind::Resistor, lcrSectionResonance.resistor, horizontal);
    place(grid, 8, 4, PartKind::FilmCapacitor, lcrSectionResonance.capacitor, vertical);
    place(grid, 8, 5, PartKind::AirCoreInductor, lcrSectionResonance.inductor, vertical);
    place(grid, 6, 4, PartKind::FilmCapacitor, lcrSectionZobel.capacitor, vertical);
}

// Filter-type codes of the design figures.
constexpr int highPassType = 1;
constexpr int lowPassType = 2;
constexpr int bandPassType = 4;

// The figures the ladders were calculated from, as the assistant records them: the lower (or
// only) edge in fu and Zu, the upper edge of a band-pass in fo and Zo. Families outside the list
// were calculated as Butterworth, so that is what the file says.
void describeLadder(FWDocument& document, const CalcInputs& in, int type, double fu, double zu, double fo,
                    double zo)
{
    TFWBasis& basis = document.basis;
    basis.fu = static_cast<float>(fu);
    basis.fo = static_cast<float>(fo);
    basis.Zu = static_cast<float>(zu);
    basis.Zo = static_cast<float>(zo);
    basis.Filterart = in.family >= 0 && in.family < filterFamilyCount ? in.family : 0;
    basis.Filtertyp = type;
    basis.FilterOrdnungdB = in.order >= 1 ? in.order * 6 : -1;
    document.filterTypeByte = static_cast<quint8>(type);
}

// Dividers and equalizers are no filter type of their own; they only record the impedance.
void describeImpedance(FWDocument& document, double z)
{
    document.basis.Zu = static_cast<float>(z);
    document.basis.Zo = static_cast<float>(z);
}

const std::vector<CalcRoutine>& routines()
{
    static const std::vector<CalcRoutine> table = {
        {QStringLiteral("lowpass"),
         {QStringLiteral("f"), QStringLiteral("z")},
         true,
         QStringLiteral("z"),
         [](FWArray& g, const CalcInputs& in) { buildLadderGrid(g, in.order, false); },
         [](FilterCalculator& c, FWArray& g, const CalcInputs& in) {
             return c.CalcLowPass(in.order, g, in.numbers[QStringLiteral("f")],
                                  in.numbers[QStringLiteral("z")]);
         },
         [](FWDocument& d, const CalcInputs& in) {
             describeLadder(d, in, lowPassType, in.numbers[QStringLiteral("f")],
                            in.numbers[QStringLiteral("z")], 0.0, in.numbers[QStringLiteral("z")]);
         }},
        {QStringLiteral("highpass"),
         {QStringLiteral("f"), QStringLiteral("z")},
         true,
         QStringLiteral("z"),
         [](FWArray& g, const CalcInputs& in) { buildLadderGrid(g, in.order, true); },
         [](FilterCalculator& c, FWArray& g, const CalcInputs& in) {
             return c.CalcHighPass(in.order, g, in.numbers[QStringLiteral("f")],
                                   in.numbers[QStringLiteral("z")]);
         },
         [](FWDocument& d, const CalcInputs& in) {
             describeLadder(d, in, highPassType, in.numbers[QStringLiteral("f")],
                            in.numbers[QStringLiteral("z")], 0.0, in.numbers[QStringLiteral("z")]);
         }},
        {QStringLiteral("bandpass"),
         {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("z1"), QStringLiteral("z2")},
         true,
         QStringLiteral("z1"),
         [](FWArray& g, const CalcInputs& in) { buildBandPassGrid(g, in.order); },
         [](FilterCalculator& c, FWArray& g, const CalcInputs& in) {
             return c.CalcBandPass(in.order, g, in.numbers[QStringLiteral("f2")],
                                   in.numbers[QStringLiteral("f1")], in.numbers[QStringLiteral("z2")],
                                   in.numbers[QStringLiteral("z1")]);
         },
         [](FWDocument& d, const CalcInputs& in) {
             describeLadder(d, in, bandPassType, in.numbers[QStringLiteral("f1")],
                            in.numbers[QStringLiteral("z1")], in.numbers[QStringLiteral("f2")],
                            in.numbers[QStringLiteral("z2")]);
         }},
        {QStringLiteral("divider"),
         {QStringLiteral("z"), QStringLiteral("db")},
         false,
         QStringLiteral("z"),
         [](FWArray& g, const CalcInputs&) { buildDividerGrid(g); },
         [](FilterCalculator& c, FWArray& g, const CalcInputs& in) {
             return c.CalcLevelDivider(g, in.numbers[QStringLiteral("z")], in.numbers[QStringLiteral("db")]);
         },
         [](FWDocument& d, const CalcInputs& in) {
             describeImpedance(d, in.numbers[QStringLiteral("z")]);
             d.basis.db = static_cast<float>(in.numbers[QStringLiteral("db")]);
         }},
        {QStringLiteral("rc"),
         {QStringLiteral("re"), QStringLiteral("le")},
         false,
         QStringLiteral("re"),
         [](FWArray& g, const CalcInputs&) { buildRcGrid(g); },
         [](FilterCalculator& c, FWArray& g, const CalcInputs& in) {
             return c.CalcImpedanceRC(g, in.numbers[QStringLiteral("le")], in.numbers[QStringLiteral("re")],
                                      RcEqualizerParts{1, 1});
         },
         [](FWDocument& d, const CalcInputs& in) { describeImpedance(d, in.numbers[QStringLiteral("re")]); }},
        {QStringLiteral("lcr"),
         {QStringLiteral("re"), QStringLiteral("le"), QStringLiteral("fmc"), QStringLiteral("qmc"),
          QStringLiteral("qec")},
         false,
         QStringLiteral("re"),
         [](FWArray& g, const CalcInputs&) { buildLcrGrid(g); },
         [](FilterCalculator& c, FWArray& g, const CalcInputs& in) {
             return c.CalcResonanceLCR(g, in.numbers[QStringLiteral("fmc")],
                                       in.numbers[QStringLiteral("qmc")], in.numbers[QStringLiteral("qec")],
                                       in.numbers[QStringLiteral("le")], in.numbers[QStringLiteral("re")],
                                       lcrSectionZobel, lcrSectionResonance);
         },
         [](FWDocument& d, const CalcInputs& in) { describeImpedance(d, in.numbers[QStringLiteral("re")]); }},
    };
    return table;
}

const QStringList ladderOptions = {QStringLiteral("order"), QStringLiteral("family")};
const QStringList numberOptions = {QStringLiteral("f"),   QStringLiteral("z"),   QStringLiteral("f1"),
                                   QStringLiteral("f2"),  QStringLiteral("z1"),  QStringLiteral("z2"),
                                   QStringLiteral("db"),  QStringLiteral("re"),  QStringLiteral("le"),
                                   QStringLiteral("fmc"), QStringLiteral("qmc"), QStringLiteral("qec")};

const CalcRoutine* findRoutine(const QString& name)
{
    for (const CalcRoutine& routine : routines()) {
        if (routine.name == name)
            return &routine;
    }
    return nullptr;
}

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Fills `inputs` from the options; returns a usage error text, empty when all is well.
QString readInputs(const CliContext& cli, const CalcRoutine& routine, CalcInputs& inputs)
{
    const QString command = QStringLiteral("xover calc ") + routine.name;
    for (const QString& option : ladderOptions + numberOptions) {
        const bool applies = routine.ladder
                                 ? ladderOptions.contains(option) || routine.numberOptions.contains(option)
                                 : routine.numberOptions.contains(option);
        if (cli.has(option) && !applies)
            return QStringLiteral("option --%1 does not apply to %2").arg(option, command);
    }
    const QStringList required =
        routine.ladder ? QStringList{QStringLiteral("order")} + routine.numberOptions : routine.numberOptions;
    for (const QString& option : required) {
        if (!cli.has(option))
            return QStringLiteral("%1 needs --%2").arg(command, option);
    }
    for (const QString& option : routine.numberOptions) {
        // Decimal comma or point, as everywhere numbers are typed.
        const auto value = parseNumberText(cli.option(option));
        if (!value)
            return QStringLiteral("--%1 takes a number: %2").arg(option, cli.option(option));
        inputs.numbers.insert(option, *value);
    }
    if (routine.ladder) {
        const auto order = wholeNumber(cli.option(QStringLiteral("order")));
        const auto family = wholeNumber(cli.option(QStringLiteral("family"), QStringLiteral("0")));
        if (!order)
            return QStringLiteral("--order takes a whole number: ") + cli.option(QStringLiteral("order"));
        if (!family)
            return QStringLiteral("--family takes a whole number: ") + cli.option(QStringLiteral("family"));
        // The band-pass routine has no check of its own for the order.
        if (routine.name == QLatin1String("bandpass") && (*order < 1 || *order > maxFilterOrder))
            return QStringLiteral("--order takes 1 to 4 for ") + command;
        inputs.order = *order;
        inputs.family = *family;
    }
    return QString();
}

Json writeJson(const PartWrite& write)
{
    Json json = Json::object();
    json.add(QStringLiteral("label"), Json::string(write.label));
    json.add(QStringLiteral("kind"), Json::number(int(write.kind)));
    json.add(QStringLiteral("value"), Json::number(write.value));
    json.add(QStringLiteral("value2"), Json::number(write.value2));
    json.add(QStringLiteral("unit"), Json::string(write.unit));
    json.add(QStringLiteral("position"), Json::number(int(write.position)));
    return json;
}

// The driver goes where the templates draw it: upright in row 3, hanging from the top line one
// column right of the right-most part. The grids above end by column 10, so that cell is always
// on the grid and free; column 1 stays free for the source line.
constexpr int driverRow = 3;

void placeDriver(FWArray& grid)
{
    int lastColumn = 1;
    for (int column = 1; column <= FWArray::columns; ++column) {
        for (int row = 1; row <= FWArray::rows; ++row) {
            if (!grid.at(column, row).isEmpty())
                lastColumn = std::max(lastColumn, column);
        }
    }
    place(grid, lastColumn + 1, driverRow, PartKind::Driver, 1, vertical);
    grid.at(lastColumn + 1, driverRow).networkPosition = LadderNetwork::driverPosition;
}

// The computed grid with its driver and design figures, and a resistive driver model of the
// impedance the filter was calculated for, so the file simulates as it stands. The impedance
// stays the text as typed, as the editor's R field keeps it; an equalizer's Re also becomes the
// Re of the parametric model.
bool writeCalculatedCrossover(CliContext& cli, const CalcRoutine& routine, const CalcInputs& inputs,
                              const FWArray& grid)
{
    FWDocument document;
    document.grid = grid;
    placeDriver(document.grid);
    routine.describe(document, inputs);
    const QString impedance = cli.option(routine.driverImpedance).trimmed();
    document.simu.model = DriverModel::Resistive;
    document.simu.R = impedance;
    if (routine.driverImpedance == QLatin1String("re"))
        document.simu.Re = impedance;
    document.simu.fillImpedanceTableDefaults();
    return writeCrossoverFile(cli.option(QStringLiteral("out")), document, cli.dialogs);
}

// A refused routine prints and writes nothing; one that skipped a value prints and writes what
// it wrote and fails. A file that cannot be written fails before anything is printed.
int xoverCalc(CliContext& cli)
{
    const CalcRoutine* routine = findRoutine(cli.args[0]);
    if (!routine)
        return cli.usage(
            QStringLiteral("xover calc takes lowpass, highpass, bandpass, divider, rc or lcr: ") +
            cli.args[0]);
    CalcInputs inputs;
    const QString problem = readInputs(cli, *routine, inputs);
    if (!problem.isEmpty())
        return cli.usage(problem);
    if (cli.has(QStringLiteral("out")) && cli.option(QStringLiteral("out")).isEmpty())
        return cli.usage(QStringLiteral("--out needs a file name"));

    FWArray grid;
    routine->buildGrid(grid, inputs);
    FilterCalculator calculator(cli.dialogs);
    if (routine->ladder)
        calculator.SelectFilterFamily(inputs.family);
    const CalcResult result = routine->run(calculator, grid, inputs);
    if (result == CalcResult::Refused)
        return ExitFailed;
    if (cli.has(QStringLiteral("out")) && !writeCalculatedCrossover(cli, *routine, inputs, grid))
        return ExitFailed;
    Json writes = Json::array();
    for (const PartWrite& write : calculator.writes())
        writes.append(writeJson(write));
    cli.out << writes.toString() << '\n';
    return result == CalcResult::Done ? ExitDone : ExitFailed;
}

} // namespace

void addCrossoverCalcCommands(std::vector<CliCommand>& commands)
{
    commands.push_back({QStringLiteral("xover"),
                        QStringLiteral("calc"),
                        QStringLiteral("xover calc lowpass|highpass --order N [--family I] --f F --z Z | "
                                       "bandpass --order N [--family I] --f1 F --f2 F --z1 Z --z2 Z | "
                                       "divider --z Z --db A | rc --re R --le L | "
                                       "lcr --re R --le L --fmc F --qmc Q --qec Q [--out FILE.fwd]"),
                        1,
                        1,
                        ladderOptions + numberOptions + QStringList{QStringLiteral("out")},
                        {},
                        xoverCalc});
}
