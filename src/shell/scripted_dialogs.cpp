/*
 * Implements UserDialogs without windows. Every call appends a Record and passes it to the
 * optional echo callback. Question answers come from a queue of buttons, and input and file-choice
 * answers come from a queue of texts. When a queue is empty, questions fall back to defaultAnswer
 * and inputs count as cancelled. The two name functions turn buttons and kinds into fixed lower-
 * or title-case words.
 */
#include "shell/scripted_dialogs.h"

// Button::None and any unlisted value give an empty text.
QString dialogButtonName(UserDialogs::Button button)
{
    switch (button) {
    case UserDialogs::Button::Ok:
        return QStringLiteral("OK");
    case UserDialogs::Button::Cancel:
        return QStringLiteral("Cancel");
    case UserDialogs::Button::Yes:
        return QStringLiteral("Yes");
    case UserDialogs::Button::No:
        return QStringLiteral("No");
    case UserDialogs::Button::Abort:
        return QStringLiteral("Abort");
    case UserDialogs::Button::Retry:
        return QStringLiteral("Retry");
    case UserDialogs::Button::Ignore:
        return QStringLiteral("Ignore");
    case UserDialogs::Button::Save:
        return QStringLiteral("Save");
    case UserDialogs::Button::Discard:
        return QStringLiteral("Discard");
    case UserDialogs::Button::None:
        break;
    }
    return QString();
}

// Information and Plain both map to "info", so the name alone cannot tell them apart.
QString dialogKindName(UserDialogs::Kind kind)
{
    switch (kind) {
    case UserDialogs::Kind::Error:
        return QStringLiteral("error");
    case UserDialogs::Kind::Warning:
        return QStringLiteral("warning");
    case UserDialogs::Kind::Information:
        return QStringLiteral("info");
    case UserDialogs::Kind::Confirmation:
        return QStringLiteral("question");
    case UserDialogs::Kind::Plain:
        return QStringLiteral("info");
    }
    return QString();
}

namespace {

ScriptedDialogs::RecordKind recordKindOf(UserDialogs::Kind kind)
{
    switch (kind) {
    case UserDialogs::Kind::Error:
        return ScriptedDialogs::RecordKind::Error;
    case UserDialogs::Kind::Warning:
        return ScriptedDialogs::RecordKind::Warning;
    case UserDialogs::Kind::Information:
        return ScriptedDialogs::RecordKind::Information;
    case UserDialogs::Kind::Confirmation:
        return ScriptedDialogs::RecordKind::Confirmation;
    case UserDialogs::Kind::Plain:
        return ScriptedDialogs::RecordKind::Plain;
    }
    return ScriptedDialogs::RecordKind::Plain;
}

} // namespace

void ScriptedDialogs::add(Record record)
{
    // The record is stored before the echo callback runs, so the callback sees it in records().
    m_records.push_back(record);
    if (m_echo)
        m_echo(m_records.back());
}

void ScriptedDialogs::showErrorBox(const QString& text)
{
    // An error box has only OK, so it is recorded as offered and answered with Ok.
    add(Record{RecordKind::ErrorBox, text, Button::Ok, Button::Ok});
}

// Takes the first offered button in the chosen order. For Yes|No, that is No normally and Yes with
// answerYes set. If no button is offered, the result is Ok.
UserDialogs::Button ScriptedDialogs::defaultAnswer(Buttons buttons) const
{
    const Button yesOrder[] = {Button::Yes,    Button::Save,   Button::Ok,    Button::Retry, Button::Ignore,
                               Button::No,     Button::Cancel, Button::Abort, Button::Discard};
    const Button noOrder[] = {Button::No,  Button::Cancel, Button::Abort, Button::Discard, Button::Ok,
                              Button::Yes, Button::Save,   Button::Retry, Button::Ignore};
    // Note that the ternary chooses between two arrays of the same type and length, so the loop
    // can walk either one.
    for (Button b : m_answerYes ? yesOrder : noOrder) {
        if (buttons.testFlag(b))
            return b;
    }
    return Button::Ok;
}

UserDialogs::Button ScriptedDialogs::message(Kind kind, const QString& text, Buttons buttons)
{
    Button answer = defaultAnswer(buttons);
    // A plain OK message does not take a queued answer, so queued answers go to the real questions
    // in order. A queued answer is used as it is, even if it is not among the offered buttons.
    if (buttons != Buttons(Button::Ok) && !m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    add(Record{recordKindOf(kind), text, buttons, answer});
    return answer;
}

std::optional<QString> ScriptedDialogs::nextInput()
{
    if (m_inputs.empty())
        return std::nullopt;
    const Input input = m_inputs.front();
    m_inputs.pop_front();
    // A cancelled entry is still consumed from the queue.
    if (input.cancelled)
        return std::nullopt;
    return input.text;
}

std::optional<QString> ScriptedDialogs::inputBox(const QString& caption, const QString& prompt,
                                                 const QString& preset)
{
    // The preset is ignored; the answer comes only from the input queue.
    Q_UNUSED(preset);
    auto text = nextInput();
    add(Record{
        RecordKind::Input, caption + QLatin1String(": ") + prompt, {}, text ? Button::Ok : Button::Cancel});
    return text;
}

std::optional<QString> ScriptedDialogs::openFileName(const QString& caption, const QString&, const QString&)
{
    auto text = nextInput();
    add(Record{RecordKind::FileChoice, caption, {}, text ? Button::Ok : Button::Cancel});
    return text;
}

std::optional<QString> ScriptedDialogs::saveFileName(const QString& caption, const QString&, const QString&)
{
    auto text = nextInput();
    add(Record{RecordKind::FileChoice, caption, {}, text ? Button::Ok : Button::Cancel});
    return text;
}

std::optional<QString> ScriptedDialogs::folderName(const QString& caption, const QString&)
{
    auto text = nextInput();
    add(Record{RecordKind::FileChoice, caption, {}, text ? Button::Ok : Button::Cancel});
    return text;
}

void ScriptedDialogs::progress(const QString& text)
{
    // Progress records have no buttons and answer None, and texts() leaves them out.
    add(Record{RecordKind::Progress, text, {}, Button::None});
}

QStringList ScriptedDialogs::texts() const
{
    QStringList list;
    // Only m_records is read, and clear() empties it, but neither touches the answer or input
    // queues.
    for (const Record& r : m_records) {
        if (r.kind != RecordKind::Progress)
            list << r.text;
    }
    return list;
}
