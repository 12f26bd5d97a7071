/*
 * simulate checks the page word and --view, then fills a fresh EnclosureCalculatorState in a fixed
 * order: the shared driver options first, then the page's own options, then the view and channel
 * settings. A BoxCalculator runs the page's calculation with a callback that starts the simulation
 * and records in a local flag whether it succeeded. With --rg, the Qts correction runs before
 * CalcGeh. The exit code depends on that flag, not on CalcGeh. optionNames builds the accepted
 * option list from the same tables that fill the fields.
 */
#include "cli/cli_app.h"
#include "cli/cli_box_options.h"
#include "cli/json_writer.h"

#include "diagram/diagram_model.h"
#include "enclosure/box_calculator.h"
#include "enclosure/enclosure_simulation.h"
#include "shell/app_config.h"

// `box simulate sealed|vented|radiator`: the calculator's fields are filled from the options as a
// user would type them, the page's calculation runs and is followed by the simulation, as the
// Calculate button does, into channel 1 of a fresh diagram; the channel is printed as CSV and
// its headline and name as info lines.

namespace {

// These are read only for the radiator page, by fillPage.
const BoxTextOption kRadiatorOptions[] = {
    {"fsp", &EnclosureCalculatorFields::edfsp},     {"qmp", &EnclosureCalculatorFields::edqmp},
    {"mmp", &EnclosureCalculatorFields::edmmp},     {"sdp", &EnclosureCalculatorFields::edsdp},
    {"xpmax", &EnclosureCalculatorFields::edXpmax}, {"volume", &EnclosureCalculatorFields::edpassivvol},
};

// A mode's index is both the value stored in VorgabeGeschlossen and the index into the input
// fields in fillPage, so qtc is 0, vn 1 and fr 2.
const QStringList kSealedModes = {QStringLiteral("qtc"), QStringLiteral("vn"), QStringLiteral("fr")};

// Because the list is built from the filling tables, adding an entry to either table also makes
// the command accept that option.
QStringList optionNames()
{
    QStringList names;
    for (const BoxTextOption& o : boxDriverOptions())
        names << QString::fromLatin1(o.name);
    for (const BoxTextOption& o : kRadiatorOptions)
        names << QString::fromLatin1(o.name);
    names << QStringLiteral("rg") << kSealedModes << QStringLiteral("damping") << QStringLiteral("vb")
          << QStringLiteral("port") << QStringLiteral("view");
    return names;
}

// The page's own options into the fields; a usage message when they do not fit the page.
std::optional<QString> fillPage(const CliContext& cli, BoxPage page, EnclosureCalculatorFields& fields)
{
    if (page == BoxPage::Sealed) {
        // mode stays -1 until a sealed mode option is found; finding a second one, such as --qtc
        // together with --fr, is a usage error.
        int mode = -1;
        for (int i = 0; i < kSealedModes.size(); ++i) {
            if (!cli.has(kSealedModes[i]))
                continue;
            if (mode >= 0)
                return QStringLiteral("box simulate sealed takes one of --qtc, --vn and --fr");
            mode = i;
        }
        if (mode < 0)
            return QStringLiteral("box simulate sealed needs --qtc, --vn or --fr");
        fields.VorgabeGeschlossen = mode;
        // The order matches kSealedModes: --vn, at index 1, fills Editvolnettogeschlossen.
        QString EnclosureCalculatorFields::*const inputs[] = {
            &EnclosureCalculatorFields::EditQ, &EnclosureCalculatorFields::Editvolnettogeschlossen,
            &EnclosureCalculatorFields::Editfrgeschlossen};
        fields.*(inputs[mode]) = cli.option(kSealedModes[mode]);
        // The damping checkbox follows whether --damping was given; without it the damping text is
        // empty.
        fields.CheckBoxDaempfung = cli.has(QStringLiteral("damping"));
        fields.EditGeschlossenDaempfung = cli.option(QStringLiteral("damping"));
    } else if (page == BoxPage::Vented) {
        if (!cli.has(QStringLiteral("port")) || !fillPort(cli.option(QStringLiteral("port")), fields))
            return QStringLiteral("box simulate vented needs --port round:D, square:HxW or area:A");
        // The volume checkbox is set only when --vb is given; otherwise the volume field stays
        // empty.
        fields.sbBassreflext_inputvol = cli.has(QStringLiteral("vb"));
        fields.EditBassreflexVolumen = cli.option(QStringLiteral("vb"));
    } else {
        fillBoxFields(cli, fields, kRadiatorOptions);
        fields.cbPassivVolOffset = 0; // one run at the given volume
    }
    return std::nullopt;
}

// The word must match exactly, case included: "Sealed" is rejected.
std::optional<BoxPage> pageOf(const QString& word)
{
    if (word == QLatin1String("sealed"))
        return BoxPage::Sealed;
    if (word == QLatin1String("vented"))
        return BoxPage::Vented;
    if (word == QLatin1String("radiator"))
        return BoxPage::Radiator;
    return std::nullopt;
}

int simulate(CliContext& cli)
{
    // The registration asks for exactly one argument, so args[0] is the page word.
    const auto page = pageOf(cli.args[0]);
    if (!page)
        return cli.usage(QStringLiteral("box simulate takes sealed, vented or radiator: ") + cli.args[0]);
    bool viewOk = true;
    // Without --view the default "0" applies; "--view 2" gives 2, while "-1" or "x" is a usage
    // error.
    const int view = cli.option(QStringLiteral("view"), QStringLiteral("0")).trimmed().toInt(&viewOk);
    if (!viewOk || view < 0)
        return cli.usage(QStringLiteral("--view takes a view number from 0: ") +
                         cli.option(QStringLiteral("view")));

    EnclosureCalculatorState state;
    EnclosureCalculatorFields& fields = state.fields;
    fields.Editlsp = QStringLiteral("corvana-cli");
    fillBoxFields(cli, fields, boxDriverOptions());
    if (const auto wrong = fillPage(cli, *page, fields))
        return cli.usage(*wrong);
    // The simulation is told to use channel 1, which is the channel printed below.
    fields.cbSimulationR = view;
    fields.cbxyKanalRE = 1;
    fields.acVolumenyAuto = false;
    fields.acSimuPortResonanz = cli.has(QStringLiteral("port-resonance"));

    // The air-speed limit only draws a line, which the output does not carry; the default serves.
    auto diagram = DiagramModel::create();
    EnclosureSimulation simulation(*diagram, AppConfig().volumen.iAirSpeed);
    // The callback is the only thing that sets this flag, so it stays false if CalcGeh never
    // reaches the simulation.
    bool simulated = false;
    BoxCalculator calculator(state, cli.dialogs,
                             [&](BoxPage p, EnclosureCalculatorState& s, UserDialogs& dialogs) {
                                 simulated = simulation.GehSimulation(p, s, dialogs);
                                 return simulated;
                             });
    // SetTHSParameter runs before the Qts correction. If the correction fails, the command ends
    // before any calculation.
    if (cli.has(QStringLiteral("rg"))) {
        fields.EditRl = cli.option(QStringLiteral("rg"));
        calculator.SetTHSParameter();
        fields.CheckBoxQtsKorrektur = true;
        if (!calculator.CheckBoxQtsKorrekturClick(true))
            return ExitFailed;
    }
    calculator.CalcGeh(*page);
    if (!simulated)
        return ExitFailed;

    // Each row is formatted through Json::number, so x and y are printed as JSON numbers.
    const tdata& channel = diagram->channel(1);
    // The headline and channel name go to the error stream, so standard output carries only the
    // CSV.
    cli.err << "info: " << diagram->Longtxt << Qt::endl;
    cli.err << "info: " << channel.DATASHORTTXT << Qt::endl;
    cli.out << "x,y\n";
    for (std::uint32_t i = 0; i < channel.DATAxCount; ++i)
        cli.out << Json::number(channel.DATAx[i]).toString() << ','
                << Json::number(channel.DATAy[i]).toString() << '\n';
    return ExitDone;
}

} // namespace

// The command takes one positional argument, the page word. "port-resonance" is listed apart from
// the valued options and is only tested for presence.
void addBoxSimulateCommands(std::vector<CliCommand>& commands)
{
    commands.push_back(
        {QStringLiteral("box"),
         QStringLiteral("simulate"),
         QStringLiteral(
             "box simulate sealed|vented|radiator [--fs F --qts Q --qes Q --qms Q --vas L --re R "
             "--le L --sd A --xmax X --power W] [--rg R] [sealed: (--qtc Q | --vn L | --fr F) "
             "[--damping P]] [vented: [--vb L] --port round:D|square:HxW|area:A] [radiator: --fsp F "
             "--qmp Q --mmp G --sdp A --xpmax X --volume L] [--port-resonance] [--view N]"),
         1,
         1,
         optionNames(),
         {QStringLiteral("port-resonance")},
         simulate});
}
