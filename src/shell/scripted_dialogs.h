#pragma once

#include "shell/user_dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

// UserDialogs without windows, for tests and the command line: every message is recorded with
// its kind and exact text; questions and input boxes are answered from queues. When a queue is
// empty, questions get the default answer (No, else Cancel, else Abort, else the first button;
// or Yes/OK when answerYes is set) and input boxes are cancelled.
class ScriptedDialogs : public UserDialogs {
public:
    enum class RecordKind {
        ErrorBox,
        Error,
        Warning,
        Information,
        Confirmation,
        Plain,
        Input,
        FileChoice,
        Progress
    };
    struct Record {
        RecordKind kind;
        QString text;
        Buttons buttons;
        Button answer = Button::None;
    };

    void showErrorBox(const QString& text) override;
    Button message(Kind kind, const QString& text, Buttons buttons) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& preset) override;
    std::optional<QString> openFileName(const QString& caption, const QString& directory,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& directory,
                                        const QString& filter) override;
    std::optional<QString> folderName(const QString& caption, const QString& directory) override;
    void progress(const QString& text) override;

    void queueAnswer(Button answer) { m_answers.push_back(answer); }
    void queueInput(const QString& text) { m_inputs.push_back({false, text}); }
    void queueCancelledInput() { m_inputs.push_back({true, QString()}); }
    void setAnswerYes(bool yes) { m_answerYes = yes; }
    // Called for every record as it happens (the command line prints them on stderr).
    void setEcho(std::function<void(const Record&)> echo) { m_echo = std::move(echo); }

    const std::vector<Record>& records() const { return m_records; }
    // The texts of the messages (progress lines left out), in order.
    QStringList texts() const;
    void clear() { m_records.clear(); }

private:
    Button defaultAnswer(Buttons buttons) const;
    void add(Record record);
    std::optional<QString> nextInput();

    std::vector<Record> m_records;
    std::deque<Button> m_answers;
    struct Input {
        bool cancelled;
        QString text;
    };
    std::deque<Input> m_inputs;
    bool m_answerYes = false;
    std::function<void(const Record&)> m_echo;
};
