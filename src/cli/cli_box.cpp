/*
 * Each box command fills a fresh calculator state from its options, builds a BoxCalculator on it
 * with the command's dialogs and optionally applies the --rg adjustment. It then runs one
 * calculation and prints the result as a single JSON line on stdout. A calculation that yields no
 * result ends as ExitFailed.
 */
#include "cli/cli_app.h"
#include "cli/cli_box_options.h"
#include "cli/json_writer.h"

#include "enclosure/box_calculator.h"

// `box sealed|vented|tl`: the calculator's fields are filled with the option texts exactly as a
// user would type them (decimal comma or point), the page's calculation runs without a
// simulation, and its unrounded results are printed.

namespace {

// Builds the value options shared by the three box commands.
QStringList driverOptionNames()
{
    QStringList names;
    for (const BoxTextOption& o : boxDriverOptions())
        names << QString::fromLatin1(o.name);
    // rg is appended so every box command accepts --rg with a value.
    names << QStringLiteral("rg");
    return names;
}

// The driver fields from the options; a missing option leaves its field empty, which the
// parameter check reports as the window would.
void fillDriver(const CliContext& cli, EnclosureCalculatorFields& fields)
{
    fields.Editlsp = QStringLiteral("corvana-cli");
    fillBoxFields(cli, fields, boxDriverOptions());
}

// With --rg the Qts adjustment is switched on before the calculation, as ticking its check box
// does after the driver was loaded. False when it refused (its message was shown).
bool applyRg(const CliContext& cli, BoxCalculator& calculator)
{
    // Without --rg nothing changes and the calculation proceeds.
    if (!cli.has(QStringLiteral("rg")))
        return true;
    EnclosureCalculatorFields& fields = calculator.state().fields;
    // The resistance text is stored and SetTHSParameter runs before the check box is set and its
    // click handler called; the handler's result decides whether the command goes on.
    fields.EditRl = cli.option(QStringLiteral("rg"));
    calculator.SetTHSParameter();
    fields.CheckBoxQtsKorrektur = true;
    return calculator.CheckBoxQtsKorrekturClick(true);
}

// Exactly one of --qtc, --vn and --fr is required. Its index in modes is the VorgabeGeschlossen
// mode and also selects the input field, e.g. --vn 40 gives mode 1 and Editvolnettogeschlossen
// "40".
int sealed(CliContext& cli)
{
    const QStringList modes = {QStringLiteral("qtc"), QStringLiteral("vn"), QStringLiteral("fr")};
    int mode = -1;
    for (int i = 0; i < modes.size(); ++i) {
        if (!cli.has(modes[i]))
            continue;
        // A second target option is a usage error.
        if (mode >= 0)
            return cli.usage(QStringLiteral("box sealed takes one of --qtc, --vn and --fr"));
        mode = i;
    }
    if (mode < 0)
        return cli.usage(QStringLiteral("box sealed needs --qtc, --vn or --fr"));

    EnclosureCalculatorState state;
    EnclosureCalculatorFields& fields = state.fields;
    fillDriver(cli, fields);
    fields.VorgabeGeschlossen = mode;
    // These member pointers must stay in the same order as modes.
    QString EnclosureCalculatorFields::*const inputs[] = {&EnclosureCalculatorFields::EditQ,
                                                          &EnclosureCalculatorFields::Editvolnettogeschlossen,
                                                          &EnclosureCalculatorFields::Editfrgeschlossen};
    fields.*(inputs[mode]) = cli.option(modes[mode]);
    // --damping both switches damping on and supplies its text; without it the check box is off
    // and the text is empty.
    fields.CheckBoxDaempfung = cli.has(QStringLiteral("damping"));
    fields.EditGeschlossenDaempfung = cli.option(QStringLiteral("damping"));

    BoxCalculator calculator(state, cli.dialogs);
    if (!applyRg(cli, calculator))
        return ExitFailed;
    // An empty result ends the command as failed.
    const auto result = calculator.CalcGeschlossen();
    if (!result)
        return ExitFailed;
    Json json = Json::object();
    json.add(QStringLiteral("volume"), Json::number(result->volume));
    json.add(QStringLiteral("netVolume"), Json::number(result->netVolume));
    json.add(QStringLiteral("fr"), Json::number(result->fr));
    json.add(QStringLiteral("qtc"), Json::number(result->qtc));
    cli.out << json.toString() << '\n';
    return ExitDone;
}

int vented(CliContext& cli)
{
    EnclosureCalculatorState state;
    EnclosureCalculatorFields& fields = state.fields;
    fillDriver(cli, fields);
    // A port description that fillPort cannot parse is a usage error, as is a missing --port.
    if (!cli.has(QStringLiteral("port")) || !fillPort(cli.option(QStringLiteral("port")), fields))
        return cli.usage(QStringLiteral("box vented needs --port round:D, square:HxW or area:A"));
    // Without --vb the input-volume switch is off and the volume field stays empty.
    fields.sbBassreflext_inputvol = cli.has(QStringLiteral("vb"));
    fields.EditBassreflexVolumen = cli.option(QStringLiteral("vb"));

    BoxCalculator calculator(state, cli.dialogs);
    if (!applyRg(cli, calculator))
        return ExitFailed;
    const auto result = calculator.CalcBassreflex();
    if (!result)
        return ExitFailed;
    Json json = Json::object();
    json.add(QStringLiteral("vb"), Json::number(result->vb));
    json.add(QStringLiteral("fb"), Json::number(result->fb));
    // The calculator's fu result is printed under the name f3.
    json.add(QStringLiteral("f3"), Json::number(result->fu));
    json.add(QStringLiteral("portArea"), Json::number(result->portArea));
    json.add(QStringLiteral("portLength"), Json::number(result->portLength));
    // ripple appears in the output only when the result carries a value.
    if (result->ripple)
        json.add(QStringLiteral("ripple"), Json::number(*result->ripple));
    cli.out << json.toString() << '\n';
    return ExitDone;
}

// The line resonance is the driver's fs given with --fs. Without --rf, --vf and --c the
// defaults of the settings apply (0.8, 0.15 m, 343 m/s).
int line(CliContext& cli)
{
    // Width and thickness are checked here; a missing --fs or other driver option leaves its field
    // empty for the calculator's own check.
    if (!cli.has(QStringLiteral("width-mm")) || !cli.has(QStringLiteral("thickness-mm")))
        return cli.usage(QStringLiteral("box tl needs --width-mm and --thickness-mm"));
    EnclosureCalculatorState state;
    // --c must be a whole number fitting the 16-bit SpeedOfSound; surrounding spaces are trimmed,
    // so " 343 " passes while 70000 or 343.5 is a usage error.
    if (cli.has(QStringLiteral("c"))) {
        bool ok = false;
        const uint c = cli.option(QStringLiteral("c")).trimmed().toUInt(&ok);
        if (!ok || c > 65535)
            return cli.usage(QStringLiteral("--c takes a whole number of m/s up to 65535: ") +
                             cli.option(QStringLiteral("c")));
        state.SpeedOfSound = static_cast<std::uint16_t>(c);
    }
    EnclosureCalculatorFields& fields = state.fields;
    fillDriver(cli, fields);
    // The --fs text is also written into the line's resonance field.
    fields.Editfs = cli.option(QStringLiteral("fs"));
    fields.Editwandlerbreite = cli.option(QStringLiteral("width-mm"));
    // The thickness text goes into the wood-thickness field as it is.
    fields.ComboBoxholz = cli.option(QStringLiteral("thickness-mm"));

    BoxCalculator calculator(state, cli.dialogs);
    // --rf and --vf are written after showLineFactors, so given values are what the calculation
    // sees.
    calculator.showLineFactors();
    if (cli.has(QStringLiteral("rf")))
        fields.Editrf = cli.option(QStringLiteral("rf"));
    if (cli.has(QStringLiteral("vf")))
        fields.Editvf = cli.option(QStringLiteral("vf"));
    const auto result = calculator.CalcTransmission();
    if (!result)
        return ExitFailed;
    Json json = Json::object();
    json.add(QStringLiteral("outerWidth"), Json::number(result->outerWidth));
    json.add(QStringLiteral("innerWidth"), Json::number(result->innerWidth));
    json.add(QStringLiteral("areaExit"), Json::number(result->areaExit));
    json.add(QStringLiteral("areaDriver"), Json::number(result->areaDriver));
    json.add(QStringLiteral("depthExit"), Json::number(result->depthExit));
    json.add(QStringLiteral("depthDriver"), Json::number(result->depthDriver));
    json.add(QStringLiteral("boxDepth"), Json::number(result->boxDepth));
    json.add(QStringLiteral("lineLength"), Json::number(result->lineLength));
    cli.out << json.toString() << '\n';
    return ExitDone;
}

} // namespace

// None of the three commands takes positional arguments (minimum and maximum 0) or flags; every
// option takes a value.
void addBoxCommands(std::vector<CliCommand>& commands)
{
    // The driver option names are computed once and joined to each command's own options.
    const QStringList driver = driverOptionNames();
    const QString driverSynopsis = QStringLiteral(
        " [--fs F --qts Q --qes Q --qms Q --vas L --re R --le L --sd A --xmax X --power W] [--rg R]");
    commands.push_back(
        {QStringLiteral("box"),
         QStringLiteral("sealed"),
         QStringLiteral("box sealed (--qtc Q | --vn L | --fr F) [--damping P]") + driverSynopsis,
         0,
         0,
         driver + QStringList{QStringLiteral("qtc"), QStringLiteral("vn"), QStringLiteral("fr"),
                              QStringLiteral("damping")},
         {},
         sealed});
    commands.push_back(
        {QStringLiteral("box"),
         QStringLiteral("vented"),
         QStringLiteral("box vented [--vb L] (--port round:D | --port square:HxW | --port area:A)") +
             driverSynopsis,
         0,
         0,
         driver + QStringList{QStringLiteral("vb"), QStringLiteral("port")},
         {},
         vented});
    commands.push_back(
        {QStringLiteral("box"),
         QStringLiteral("tl"),
         QStringLiteral("box tl --width-mm W --thickness-mm T [--rf RF] [--vf VF] [--c C]") + driverSynopsis,
         0,
         0,
         driver + QStringList{QStringLiteral("width-mm"), QStringLiteral("thickness-mm"),
                              QStringLiteral("rf"), QStringLiteral("vf"), QStringLiteral("c")},
         {},
         line});
}
