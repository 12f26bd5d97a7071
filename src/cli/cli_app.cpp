/*
 * Parses a corvana-cli command line, finds the command in the subsystems' tables and runs it with
 * scripted dialogs that echo each message on stderr. Options may stand anywhere. The union of all
 * tables decides which options take a value, and once the command is known each given option is
 * checked against it. Global options are passed on through environment variables before the
 * command runs. A command that returns success still exits as failed when an error message was
 * recorded.
 */
#include "cli/cli_app.h"

#include "cli/terminal_output.h"

#include "shell/app_paths.h"
#include "shell/language_texts.h"
#include "shell/text_helpers.h"

namespace {

// Options every command accepts, each taking a value; runCli copies them into environment
// variables.
const QStringList kGlobalValueOptions = {QStringLiteral("lang"), QStringLiteral("config-dir"),
                                         QStringLiteral("documents-dir")};

// Errors and progress return from inside the switch, so no answer line ever follows them; the
// other kinds fall through to the answer check below.
void echoRecord(QTextStream& err, const ScriptedDialogs::Record& r)
{
    using K = ScriptedDialogs::RecordKind;
    switch (r.kind) {
    case K::ErrorBox:
    case K::Error:
        err << "error: " << singleLineText(r.text) << Qt::endl;
        return;
    case K::Warning:
        err << "warning: " << singleLineText(r.text) << Qt::endl;
        break;
    case K::Information:
    case K::Plain:
        err << "info: " << singleLineText(r.text) << Qt::endl;
        break;
    case K::Confirmation:
    case K::Input:
    case K::FileChoice:
        err << "question: " << singleLineText(r.text) << Qt::endl;
        break;
    case K::Progress:
        return;
    }
    // Messages with a choice show which answer was taken.
    if (r.kind == K::Input || r.kind == K::FileChoice ||
        r.buttons != UserDialogs::Buttons(UserDialogs::Button::Ok))
        err << "answer: " << dialogButtonName(r.answer) << Qt::endl;
}

// The order here is the order of the usage listing and of the search in findCommand, so the
// earlier entry wins when a group and name appear twice.
std::vector<CliCommand> allCommands()
{
    std::vector<CliCommand> commands;
    addShellCommands(commands);
    addCrossoverCommands(commands);
    addCrossoverAssistCommands(commands);
    addCrossoverSimulationCommands(commands);
    addBoxCommands(commands);
    addBoxSimulateCommands(commands);
    addProjectCommands(commands);
    addProjectEditCommands(commands);
    addCrossoverRealizeCommands(commands);
    addProjectCostCommands(commands);
    addEnclosureDocumentCommands(commands);
    addEnclosureEditorCommands(commands);
    addEqCommands(commands);
    addCurveCommands(commands);
    addLinkCommands(commands);
    addRemoteCommands(commands);
    addDatabaseCommands(commands);
    addCrossoverPowerCommands(commands);
    return commands;
}

QString usageText(const std::vector<CliCommand>& commands)
{
    QString text = QStringLiteral("usage: corvana-cli [--lang en|de] [--config-dir DIR] [--documents-dir "
                                  "DIR] [--yes] GROUP COMMAND [ARGS] [OPTIONS]\n"
                                  "commands:\n");
    for (const CliCommand& c : commands)
        text += QLatin1String("  ") + c.synopsis + QLatin1Char('\n');
    return text;
}

// A one-word command (empty name) matching the first word is preferred over any two-word command
// of that group. *used tells how many words the command consumed: "box vented" gives 2, leaving no
// positional arguments.
const CliCommand* findCommand(const std::vector<CliCommand>& commands, const QStringList& words, int* used)
{
    if (words.isEmpty())
        return nullptr;
    for (const CliCommand& c : commands) {
        if (c.group == words[0] && c.name.isEmpty()) {
            *used = 1;
            return &c;
        }
    }
    // A single word that is not a one-word command cannot name a two-word one.
    if (words.size() < 2)
        return nullptr;
    for (const CliCommand& c : commands) {
        if (c.group == words[0] && c.name == words[1]) {
            *used = 2;
            return &c;
        }
    }
    return nullptr;
}

} // namespace

int CliContext::usage(const QString& text)
{
    err << "error: " << text << Qt::endl;
    return ExitUsage;
}

// arguments[0] is the program name and is skipped by the loop below.
int runCli(const QStringList& arguments)
{
    TerminalOutput stdoutDevice(stdout);
    TerminalOutput stderrDevice(stderr);
    QTextStream out(&stdoutDevice);
    QTextStream err(&stderrDevice);
    const std::vector<CliCommand> commands = allCommands();

    // Options may stand anywhere; the command tables say which of them take a value.
    QMap<QString, QString> options;
    QStringList words;
    QStringList valueOptions = kGlobalValueOptions;
    QStringList flags = {QStringLiteral("yes"), QStringLiteral("help")};
    // Any option known to some command parses here; whether it fits the chosen command is checked
    // after the command is found.
    for (const CliCommand& c : commands) {
        valueOptions += c.valueOptions;
        flags += c.flags;
    }
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // A lone "--" and anything without two leading dashes count as words.
        if (!a.startsWith(QLatin1String("--")) || a.size() <= 2) {
            words << a;
            continue;
        }
        QString name = a.mid(2);
        QString value;
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        // --name=value takes its value from the same argument without checking the name, e.g.
        // --vb=50 gives vb and "50"; the per-command check later rejects names no command accepts.
        if (eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        } else if (valueOptions.contains(name)) {
            if (i + 1 >= arguments.size()) {
                err << "error: option --" << name << " needs a value" << Qt::endl;
                return ExitUsage;
            }
            // The next argument is taken as the value even when it starts with dashes.
            value = arguments[++i];
        } else if (!flags.contains(name)) {
            err << "error: unknown option --" << name << Qt::endl << usageText(commands);
            return ExitUsage;
        }
        // QMap::insert replaces, so a repeated option keeps its last value; flags store an empty
        // value.
        options.insert(name, value);
    }

    // --help prints the usage on stdout and succeeds; no words and no --help print it on stderr as
    // a usage error.
    if (options.contains(QStringLiteral("help")) || words.isEmpty()) {
        (words.isEmpty() && !options.contains(QStringLiteral("help")) ? err : out) << usageText(commands);
        return words.isEmpty() && !options.contains(QStringLiteral("help")) ? ExitUsage : ExitDone;
    }
    if (options.contains(QStringLiteral("lang"))) {
        const QString lang = options.value(QStringLiteral("lang"));
        if (lang != QLatin1String("en") && lang != QLatin1String("de")) {
            err << "error: --lang takes en or de" << Qt::endl;
            return ExitUsage;
        }
        // Set before the command is looked up and run, so everything after this point sees the
        // chosen language and folders.
        qputenv("CORVANA_LANG", lang.toUtf8());
    }
    if (options.contains(QStringLiteral("config-dir")))
        qputenv("CORVANA_CONFIG_DIR", options.value(QStringLiteral("config-dir")).toUtf8());
    if (options.contains(QStringLiteral("documents-dir")))
        qputenv("CORVANA_DOCUMENTS_DIR", options.value(QStringLiteral("documents-dir")).toUtf8());

    int used = 0;
    const CliCommand* command = findCommand(commands, words, &used);
    if (!command) {
        err << "error: unknown command " << words.join(QLatin1Char(' ')) << Qt::endl << usageText(commands);
        return ExitUsage;
    }
    const QStringList args = words.mid(used);
    // maxArgs of -1 lifts the upper limit on positional arguments.
    if (args.size() < command->minArgs || (command->maxArgs >= 0 && args.size() > command->maxArgs)) {
        err << "error: usage: corvana-cli " << command->synopsis << Qt::endl;
        return ExitUsage;
    }
    // --help never gets here because it returned above; --yes is accepted for every command.
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        if (!kGlobalValueOptions.contains(it.key()) && it.key() != QLatin1String("yes") &&
            !command->valueOptions.contains(it.key()) && !command->flags.contains(it.key())) {
            err << "error: option --" << it.key() << " does not apply to " << command->synopsis << Qt::endl;
            return ExitUsage;
        }
    }

    ScriptedDialogs dialogs;
    dialogs.setAnswerYes(options.contains(QStringLiteral("yes")));
    dialogs.setEcho([&err](const ScriptedDialogs::Record& r) { echoRecord(err, r); });
    if (userLanguageIsGerman())
        LoadLanguageFile(QStringLiteral("DE.txt"), false, dialogs);

    CliContext context{args, options, dialogs, out, err};
    // The command's own status is kept unless an error record overrides it below.
    int status = command->run(context);
    // A command that reported an error has failed, whatever it went on to do.
    if (status == ExitDone) {
        // Only a successful status is rechecked; a command that already failed or reported misuse
        // keeps its code.
        for (const ScriptedDialogs::Record& r : dialogs.records()) {
            if (r.kind == ScriptedDialogs::RecordKind::Error ||
                r.kind == ScriptedDialogs::RecordKind::ErrorBox) {
                status = ExitFailed;
                break;
            }
        }
    }
    out.flush();
    err.flush();
    return status;
}
