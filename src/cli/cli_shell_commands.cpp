/*
 * Provides the `config dump`, `text`, `number` and `provision` commands. Each is a small handler
 * that checks its arguments, calls one shell routine and prints the result line by line. The
 * configuration is loaded through cliConfigContext so that relative paths stay relative to the
 * caller's directory. addShellCommands registers the four entries.
 */
#include "cli/cli_app.h"

#include "shell/app_paths.h"
#include "shell/config_io.h"
#include "shell/input_file.h"
#include "shell/language_texts.h"
#include "shell/number_text.h"
#include "shell/provisioning.h"
#include "shell/shipped_data.h"
#include "shell/text_catalog.h"

namespace {

// The command line keeps the caller's working directory, so relative file arguments work.
ConfigContext cliConfigContext()
{
    ConfigContext context = ConfigContext::system();
    context.enterProgramDir = false;
    return context;
}

int configDump(CliContext& cli)
{
    // A configuration that is no regular file (or far too large) is read as empty: said so.
    if (const QString problem = inputFileProblem(currentConfigFile(), inputLimits::configuration);
        !problem.isEmpty()) {
        cli.dialogs.error(problem);
        return ExitFailed;
    }
    // The file check above runs first so that a bad file is reported instead of being dumped as an
    // empty configuration.
    AppConfig config = loadStartupConfiguration(cliConfigContext(), false);
    for (const QString& line : dumpConfiguration(config))
        cli.out << line << '\n';
    return ExitDone;
}

int text(CliContext& cli)
{
    bool ok = false;
    const int id = cli.args[0].toInt(&ok);
    if (!ok)
        return cli.usage(QStringLiteral("text id must be a whole number: ") + cli.args[0]);
    // An id with no text yields an empty result, which is reported on stderr as an error rather
    // than as a usage error.
    const QString result = GetText(englishText(id), id);
    if (result.isEmpty()) {
        cli.err << "error: No text with id " << id << Qt::endl;
        return ExitFailed;
    }
    cli.out << result << '\n';
    return ExitDone;
}

int number(CliContext& cli)
{
    bool ok = false;
    const int decimals = cli.args[1].toInt(&ok);
    // Decimals outside 0 to 20 are refused before any formatting; for example, "3" passes, while
    // "21" and "-1" do not.
    if (!ok || decimals < 0 || decimals > 20)
        return cli.usage(QStringLiteral("decimals must be a whole number from 0 to 20: ") + cli.args[1]);
    cli.out << NormalizeNumberText(cli.args[0], decimals) << '\n';
    return ExitDone;
}

int provision(CliContext& cli)
{
    QString error;
    // Both provisioning steps write into the same error string, so the files copied so far are
    // still listed before a failure is reported.
    QStringList copied = provisionDocuments(documentsDir(), dataDir(), &error);
    AppConfig config = loadStartupConfiguration(cliConfigContext());
    copied << provisionDatabases(config, shippedDatabaseDir(), &error);
    for (const QString& file : copied)
        cli.out << file << '\n';
    if (!error.isEmpty()) {
        cli.err << "error: Can not create " << error << Qt::endl;
        return ExitFailed;
    }
    return ExitDone;
}

} // namespace

void addShellCommands(std::vector<CliCommand>& commands)
{
    commands.push_back({QStringLiteral("config"),
                        QStringLiteral("dump"),
                        QStringLiteral("config dump"),
                        0,
                        0,
                        {},
                        {},
                        configDump});
    commands.push_back({QStringLiteral("text"), QString(), QStringLiteral("text ID"), 1, 1, {}, {}, text});
    commands.push_back(
        {QStringLiteral("number"), QString(), QStringLiteral("number TEXT DECIMALS"), 2, 2, {}, {}, number});
    commands.push_back(
        {QStringLiteral("provision"), QString(), QStringLiteral("provision"), 0, 0, {}, {}, provision});
}
