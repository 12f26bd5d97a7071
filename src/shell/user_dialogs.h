#pragma once

#include <QFlags>
#include <QString>

#include <optional>

// Everything core code tells or asks the user goes through this interface; core code never
// opens a widget. QtUserDialogs shows real dialogs, ScriptedDialogs records and answers them.
class UserDialogs {
public:
    enum class Kind { Error, Warning, Information, Confirmation, Plain };
    enum class Button {
        None = 0,
        Ok = 0x1,
        Cancel = 0x2,
        Yes = 0x4,
        No = 0x8,
        Abort = 0x10,
        Retry = 0x20,
        Ignore = 0x40,
        Save = 0x80,
        Discard = 0x100,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    virtual ~UserDialogs() = default;

    // The standard failure report: beep, let pending messages run, modal box titled "Error".
    virtual void showErrorBox(const QString& text) = 0;
    // A message dialog of the given kind; returns the button pressed.
    virtual Button message(Kind kind, const QString& text, Buttons buttons) = 0;
    // Caption, prompt and preset; nullopt on Cancel.
    virtual std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                            const QString& preset) = 0;
    virtual std::optional<QString> openFileName(const QString& caption, const QString& directory,
                                                const QString& filter) = 0;
    virtual std::optional<QString> saveFileName(const QString& caption, const QString& directory,
                                                const QString& filter) = 0;
    virtual std::optional<QString> folderName(const QString& caption, const QString& directory) = 0;
    // A line of progress of a long operation (the information box); empty text closes it.
    virtual void progress(const QString& text) = 0;
    // Lets pending window messages run during long loops; nothing to do without windows.
    virtual void processEvents() {}

    // Shorthands used throughout the core.
    void error(const QString& text, Buttons buttons = Button::Ok) { message(Kind::Error, text, buttons); }
    void warning(const QString& text, Buttons buttons = Button::Ok) { message(Kind::Warning, text, buttons); }
    void information(const QString& text) { message(Kind::Information, text, Button::Ok); }
    bool askYesNo(const QString& text)
    {
        return message(Kind::Confirmation, text, Buttons(Button::Yes) | Button::No) == Button::Yes;
    }
};

Q_DECLARE_OPERATORS_FOR_FLAGS(UserDialogs::Buttons)

// The standard way a module reports a failed operation.
inline void ShowErrorBox(UserDialogs& dialogs, const QString& text)
{
    dialogs.showErrorBox(text);
}

QString dialogButtonName(UserDialogs::Button button);
QString dialogKindName(UserDialogs::Kind kind);
