#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "crossover/crossover_assistant.h"
#include "crossover/crossover_assistant_texts.h"
#include "crossover/filter_design.h"
#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "shell/config_io.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

// `xover assist TEMPLATE`: the assistant's build on a template named directly, with the inputs
// given as options. The template's FW-Typ gives the filter type and the highest ladder position
// of its coils and capacitors the order, so a template of one's own works under any name. The
// inductor resistance and the kind thresholds come from the configuration, as in the assistant.

namespace {

struct TemplateKind {
    AssistFilterType type;
    int order;
};

std::optional<TemplateKind> templateKind(const FWDocument& document)
{
    const int type = document.filterTypeByte;
    if (type != int(AssistFilterType::HighPass) && type != int(AssistFilterType::LowPass) &&
        type != int(AssistFilterType::BandPass))
        return std::nullopt;
    int order = 0;
    for (int row = 1; row <= FWArray::rows; ++row) {
        for (int column = 1; column <= FWArray::columns; ++column) {
            const TFWBauteil& cell = document.grid.at(column, row);
            const auto group = numberGroupOf(cell.kind);
            if ((group == NumberGroup::L || group == NumberGroup::C) &&
                cell.networkPosition <= maxFilterOrder)
                order = std::max(order, int(cell.networkPosition));
        }
    }
    if (order == 0)
        return std::nullopt;
    return TemplateKind{static_cast<AssistFilterType>(type), order};
}

// Reads the template once for its type and order. Its cell messages are left to the build,
// which reads it again; a refused file is read once more to report it.
std::optional<TemplateKind> readTemplateKind(CliContext& cli, const QString& file)
{
    ScriptedDialogs quiet;
    FWDocument probe;
    if (readCrossoverFile(file, probe, quiet) == FWReadResult::Refused) {
        readCrossoverFile(file, probe, cli.dialogs);
        return std::nullopt;
    }
    const auto kind = templateKind(probe);
    if (!kind)
        cli.err << "error: not a crossover template (FW-Typ 1, 2 or 4 and coils or capacitors at ladder "
                   "positions 1 to 4): "
                << file << Qt::endl;
    return kind;
}

int xoverAssist(CliContext& cli)
{
    for (const char* option : {"f1", "z1"}) {
        if (!cli.has(option))
            return cli.usage(QStringLiteral("xover assist needs --") + option);
    }
    if (cli.has(QStringLiteral("out")) && cli.option(QStringLiteral("out")).isEmpty())
        return cli.usage(QStringLiteral("--out needs a file name"));
    int family = 0;
    if (cli.has(QStringLiteral("family"))) {
        bool ok = false;
        family = cli.option(QStringLiteral("family")).trimmed().toInt(&ok);
        if (!ok || family < 0 || family >= filterFamilyCount)
            return cli.usage(QStringLiteral("--family takes 0 to 5: ") +
                             cli.option(QStringLiteral("family")));
    }

    const QString templateFile = cli.args[0];
    if (!QFileInfo::exists(templateFile)) {
        ShowErrorBox(cli.dialogs, GetText(texts::AssistTemplateMissing) + QStringLiteral(" <") +
                                      templateFile + QStringLiteral("> !"));
        return ExitFailed;
    }
    const auto kind = readTemplateKind(cli, templateFile);
    if (!kind)
        return ExitFailed;

    AssistantInputs in;
    in.type = kind->type;
    in.order = kind->order;
    in.family = family;
    in.f1 = cli.option(QStringLiteral("f1"));
    in.z1 = cli.option(QStringLiteral("z1"));
    if (in.type == AssistFilterType::BandPass) { // the other templates have no upper edge
        in.f2 = cli.option(QStringLiteral("f2"));
        in.z2 = cli.option(QStringLiteral("z2"));
    }
    // The assistant would turn the slope into 2 here; a template of order 3 cannot follow.
    int order = in.order;
    if (const auto refused = linkwitzRileyRule(family, order, false)) {
        ShowErrorBox(cli.dialogs, *refused);
        return ExitFailed;
    }

    ConfigContext context = ConfigContext::system();
    context.enterProgramDir = false; // relative file arguments stay relative to the caller
    const AppConfig config = loadStartupConfiguration(context, false);
    in.inductorResistance = QString::number(config.fwEditor.LmOhm);

    FWDocument document;
    if (!buildCrossoverFromTemplate(document, in, templateFile, config, cli.dialogs).built)
        return ExitFailed;
    if (cli.has(QStringLiteral("out")))
        return writeCrossoverFile(cli.option(QStringLiteral("out")), document, cli.dialogs) ? ExitDone
                                                                                            : ExitFailed;
    cli.out << documentJson(document).toString() << '\n';
    return ExitDone;
}

} // namespace

void addCrossoverAssistCommands(std::vector<CliCommand>& commands)
{
    commands.push_back({QStringLiteral("xover"),
                        QStringLiteral("assist"),
                        QStringLiteral("xover assist TEMPLATE.fwv --f1 F --z1 Z [--f2 F --z2 Z] [--family I] "
                                       "[--out FILE.fwd]"),
                        1,
                        1,
                        {QStringLiteral("f1"), QStringLiteral("z1"), QStringLiteral("f2"),
                         QStringLiteral("z2"), QStringLiteral("family"), QStringLiteral("out")},
                        {},
                        xoverAssist});
}
