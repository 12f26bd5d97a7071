/*
 * Serves "xover power", which estimates current, voltage and power over frequency for each
 * crossover part, plus the load an amplifier sees, at a chosen drive level. The output is JSON or
 * CSV. power validates the options, reads the whole crossover and can swap in a measured driver
 * impedance. It then calls computePowerTable and formats the result with tableJson/partJson or
 * printCsv. The file also holds "db drivers fit-ths". That command fits parameters from one
 * impedance file and, if asked, derives further values from a second, loaded measurement with an
 * added mass or a sealed box volume.
 */
#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "crossover/fw_document.h"
#include "crossover/power_load.h"
#include "db/driver_ts_fit.h"
#include "db/ts_fit_texts.h"
#include "shell/number_text.h"

namespace {

// A peak is written as a value with its frequency; the same shape serves part peaks and the load
// minima.
Json peakJson(const CurvePeak& peak)
{
    Json o = Json::object();
    o.add(QStringLiteral("value"), Json::number(peak.value));
    o.add(QStringLiteral("f"), Json::number(peak.frequency));
    return o;
}

Json arrayOf(const std::vector<double>& values)
{
    Json a = Json::array();
    for (double v : values)
        a.append(Json::number(v));
    return a;
}

// The two inductor kinds share one name and so do the two capacitor kinds; Driver and any code not
// listed fall through to "driver".
QString kindName(quint8 kind)
{
    switch (kind) {
    case PartKind::Resistor:
        return QStringLiteral("resistor");
    case PartKind::AirCoreInductor:
    case PartKind::FerriteCoreInductor:
        return QStringLiteral("inductor");
    case PartKind::FilmCapacitor:
    case PartKind::ElectrolyticCapacitor:
        return QStringLiteral("capacitor");
    default:
        return QStringLiteral("driver");
    }
}

Json partJson(const PartPower& part)
{
    Json o = Json::object();
    // Drivers are always labelled "Driver" whatever their label holds, which matches the CSV
    // column names printCsv builds.
    o.add(QStringLiteral("label"),
          Json::string(part.kind == PartKind::Driver ? QStringLiteral("Driver") : part.label));
    o.add(QStringLiteral("kind"), Json::string(kindName(part.kind)));
    o.add(QStringLiteral("column"), Json::number(part.column));
    o.add(QStringLiteral("row"), Json::number(part.row));
    o.add(QStringLiteral("position"), Json::number(part.position));
    if (part.kind != PartKind::Driver)
        o.add(QStringLiteral("value"), Json::number(float(part.value))); // as the cell holds it
    // The key is left out when the resistance is zero or negative, so a part without one has no
    // "dcResistance" entry.
    if (part.dcResistance > 0)
        o.add(QStringLiteral("dcResistance"), Json::number(part.dcResistance));
    o.add(QStringLiteral("peakCurrent"), peakJson(part.peakCurrent));
    o.add(QStringLiteral("peakVoltage"), peakJson(part.peakVoltage));
    o.add(QStringLiteral("peakPower"), peakJson(part.peakPower));
    o.add(QStringLiteral("current"), arrayOf(part.current));
    o.add(QStringLiteral("voltage"), arrayOf(part.voltage));
    o.add(QStringLiteral("power"), arrayOf(part.power));
    return o;
}

Json tableJson(const PowerTable& table)
{
    Json o = Json::object();
    o.add(QStringLiteral("volts"), Json::number(table.volts));
    Json parts = Json::array();
    for (const PartPower& part : table.parts)
        parts.append(partJson(part));
    o.add(QStringLiteral("parts"), std::move(parts));
    const AmplifierLoad& load = table.load;
    Json l = Json::object();
    // The minimum-impedance peak gets an extra "phase" key; the EPDR minimum stays a plain peak.
    Json minimum = peakJson(load.minimumImpedance);
    minimum.add(QStringLiteral("phase"), Json::number(load.phaseAtMinimum));
    l.add(QStringLiteral("minimum"), std::move(minimum));
    l.add(QStringLiteral("epdrMinimum"), peakJson(load.minimumEpdr));
    l.add(QStringLiteral("magnitude"), arrayOf(load.magnitude));
    l.add(QStringLiteral("phase"), arrayOf(load.phase));
    l.add(QStringLiteral("epdr"), arrayOf(load.epdr));
    o.add(QStringLiteral("load"), std::move(l));
    // Every array in "parts" and "load" is indexed by the same position as this frequency axis.
    o.add(QStringLiteral("f"), arrayOf(table.frequencies));
    return o;
}

// One row per frequency: the load, then current, voltage and power of each part.
void printCsv(CliContext& cli, const PowerTable& table)
{
    // Four load columns, then three per part named from its label; parts R1 and a driver give
    // ...,R1_a,R1_v,R1_w,Driver_a,Driver_v,Driver_w.
    QString header = QStringLiteral("f_hz,z_ohm,z_phase_deg,epdr_ohm");
    for (const PartPower& part : table.parts) {
        const QString name = part.kind == PartKind::Driver ? QStringLiteral("Driver") : part.label;
        header += QStringLiteral(",%1_a,%1_v,%1_w").arg(name);
    }
    cli.out << header << '\n';
    // Each load and part array is read with the frequency index, so each must hold at least as
    // many entries as frequencies.
    for (std::size_t i = 0; i < table.frequencies.size(); ++i) {
        QString line = Json::number(table.frequencies[i]).toString();
        for (double v : {table.load.magnitude[i], table.load.phase[i], table.load.epdr[i]})
            line += QLatin1Char(',') + Json::number(v).toString();
        for (const PartPower& part : table.parts) {
            for (double v : {part.current[i], part.voltage[i], part.power[i]})
                line += QLatin1Char(',') + Json::number(v).toString();
        }
        cli.out << line << '\n';
    }
}

// Returns a value only if the text parses and is strictly positive; the negated comparison also
// rejects NaN, since NaN > 0 is false.
std::optional<double> positiveOption(CliContext& cli, const QString& name)
{
    const auto value = parseNumberText(cli.option(name));
    if (!value || !(*value > 0))
        return std::nullopt;
    return value;
}

int power(CliContext& cli)
{
    const bool volts = cli.has(QStringLiteral("volts"));
    const bool watts = cli.has(QStringLiteral("watts"));
    // Exactly one drive level is needed: giving both or neither is a usage error.
    if (volts == watts)
        return cli.usage(QStringLiteral("give the drive level with either --volts V or --watts W"));
    PowerDrive drive;
    drive.kind = volts ? PowerDrive::Kind::Volts : PowerDrive::Kind::Watts;
    const auto level = positiveOption(cli, volts ? QStringLiteral("volts") : QStringLiteral("watts"));
    if (!level)
        return cli.usage(QStringLiteral("the drive level must be a positive number"));
    drive.value = *level;
    // --nominal is optional. When it is given it must be positive; when absent, nominalImpedance
    // keeps the PowerDrive default.
    if (cli.has(QStringLiteral("nominal"))) {
        const auto nominal = positiveOption(cli, QStringLiteral("nominal"));
        if (!nominal)
            return cli.usage(QStringLiteral("--nominal takes a positive impedance in ohm"));
        drive.nominalImpedance = *nominal;
    }
    FWDocument document;
    // readWholeCrossover also rejects files with unreadable cells, so the table never describes
    // part of a circuit.
    if (!readWholeCrossover(cli.args[0], document, cli.dialogs))
        return ExitFailed;
    DriverAdmittance driver;
    // Without --zma the driver stays a default-constructed DriverAdmittance and is passed on that
    // way.
    if (cli.has(QStringLiteral("zma"))) {
        auto measured = measuredImpedanceAdmittance(cli.option(QStringLiteral("zma")), cli.dialogs);
        if (!measured)
            return ExitFailed;
        driver = std::move(*measured);
    }
    const auto table = computePowerTable(document, drive, cli.dialogs, driver);
    if (!table)
        return ExitFailed;
    // The csv flag switches to CSV rows; otherwise the whole table is one JSON line.
    if (cli.has(QStringLiteral("csv")))
        printCsv(cli, *table);
    else
        cli.out << tableJson(*table).toString() << '\n';
    return ExitDone;
}

} // namespace

// The option names the fit-ths command works with: added mass, loaded file, box volume and Sd.
const QStringList driversFitThsOptions = {QStringLiteral("added-mass"), QStringLiteral("loaded"),
                                          QStringLiteral("box-volume"), QStringLiteral("sd")};

int driversFitThs(CliContext& cli)
{
    // Exactly one positional file, the free-air impedance, is needed.
    if (cli.args.size() != 1)
        return cli.usage(
            QStringLiteral("usage: corvana-cli db drivers fit-ths Z.zma [--added-mass G --loaded "
                           "Z2.zma | --box-volume L --loaded Z2.zma] [--sd CM2]"));
    const bool mass = cli.has(QStringLiteral("added-mass"));
    const bool box = cli.has(QStringLiteral("box-volume"));
    const bool loadedGiven = cli.has(QStringLiteral("loaded"));
    // At most one of --added-mass and --box-volume, and --loaded exactly when one of them is
    // given: --loaded alone, --added-mass alone, or both methods together are all usage errors.
    if ((mass && box) || ((mass || box) != loadedGiven))
        return cli.usage(QStringLiteral("--loaded goes with one of --added-mass G and --box-volume L"));
    // Sd and the method amount are checked before any file is read, so a bad option never costs a
    // fit.
    std::optional<double> sd;
    if (cli.has(QStringLiteral("sd"))) {
        sd = positiveOption(cli, QStringLiteral("sd"));
        if (!sd)
            return cli.usage(GetText(texts::TsFitSdNotPositive));
    }
    std::optional<double> amount;
    if (mass || box) {
        amount = positiveOption(cli, mass ? QStringLiteral("added-mass") : QStringLiteral("box-volume"));
        if (!amount)
            return cli.usage(GetText(mass ? texts::TsFitMassNotPositive : texts::TsFitVolumeNotPositive));
    }
    // The output object is built first and printed only at the end, so a failed loaded fit prints
    // nothing at all.
    const auto fit = fitImpedanceFile(cli.args[0], cli.dialogs);
    if (!fit)
        return ExitFailed;
    Json o = Json::object();
    o.add(QStringLiteral("Re"), Json::number(fit->Re));
    o.add(QStringLiteral("fs"), Json::number(fit->fs));
    o.add(QStringLiteral("Qms"), Json::number(fit->Qms));
    o.add(QStringLiteral("Qes"), Json::number(fit->Qes));
    o.add(QStringLiteral("Qts"), Json::number(fit->Qts));
    o.add(QStringLiteral("Le"), Json::number(fit->Le));
    o.add(QStringLiteral("rms"), Json::number(fit->rms));
    if (amount) {
        const auto loaded = fitImpedanceFile(cli.option(QStringLiteral("loaded")), cli.dialogs);
        if (!loaded)
            return ExitFailed;
        // The added-mass method is used when mass is set, otherwise the sealed-box one; both get
        // sd, which may be empty.
        const auto m = mass ? addedMassParameters(*fit, *loaded, *amount, sd)
                            : sealedBoxParameters(*fit, *loaded, *amount, sd);
        // An empty result is reported in an error box whose text depends on the method used.
        if (!m) {
            cli.dialogs.showErrorBox(GetText(mass ? texts::TsFitNoShift : texts::TsFitBoxNoRise));
            return ExitFailed;
        }
        // The mechanical values are printed for added mass always, and for the box method only
        // when Sd was given; Vas is printed whenever the result holds one.
        if (mass || sd) {
            o.add(QStringLiteral("Mms"), Json::number(m->Mms));
            o.add(QStringLiteral("Cms"), Json::number(m->Cms));
            o.add(QStringLiteral("BL"), Json::number(m->BL));
            o.add(QStringLiteral("Rms"), Json::number(m->Rms));
        }
        if (m->Vas)
            o.add(QStringLiteral("Vas"), Json::number(*m->Vas));
    }
    cli.out << o.toString() << '\n';
    return ExitDone;
}

void addCrossoverPowerCommands(std::vector<CliCommand>& commands)
{
    // One .fwd file; zma, volts, watts and nominal take values, csv is a flag.
    commands.push_back(
        {QStringLiteral("xover"),
         QStringLiteral("power"),
         QStringLiteral("xover power FILE.fwd [--zma Z] (--volts V | --watts W [--nominal OHM]) [--csv]"),
         1,
         1,
         {QStringLiteral("zma"), QStringLiteral("volts"), QStringLiteral("watts"), QStringLiteral("nominal")},
         {QStringLiteral("csv")},
         power});
}
