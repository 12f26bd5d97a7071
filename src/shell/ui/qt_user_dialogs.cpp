/*
 * Implements UserDialogs with Qt's standard dialogs: message boxes, an input box, file and folder
 * pickers, and one indeterminate progress window. Every dialog is parented on the active window,
 * or on m_parent when no window is active or the active one is the progress window. Message boxes
 * are application-modal. A cancelled input or picker comes back as an empty optional.
 */
#include "shell/ui/qt_user_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>

namespace {

// Each set flag becomes the matching Qt button. An empty set becomes Ok alone, so the box always
// has a button.
QMessageBox::StandardButtons toQt(UserDialogs::Buttons buttons)
{
    QMessageBox::StandardButtons qt;
    if (buttons.testFlag(UserDialogs::Button::Ok))
        qt |= QMessageBox::Ok;
    if (buttons.testFlag(UserDialogs::Button::Cancel))
        qt |= QMessageBox::Cancel;
    if (buttons.testFlag(UserDialogs::Button::Yes))
        qt |= QMessageBox::Yes;
    if (buttons.testFlag(UserDialogs::Button::No))
        qt |= QMessageBox::No;
    if (buttons.testFlag(UserDialogs::Button::Abort))
        qt |= QMessageBox::Abort;
    if (buttons.testFlag(UserDialogs::Button::Retry))
        qt |= QMessageBox::Retry;
    if (buttons.testFlag(UserDialogs::Button::Ignore))
        qt |= QMessageBox::Ignore;
    if (buttons.testFlag(UserDialogs::Button::Save))
        qt |= QMessageBox::Save;
    if (buttons.testFlag(UserDialogs::Button::Discard))
        qt |= QMessageBox::Discard;
    return qt ? qt : QMessageBox::Ok;
}

// Maps the exec() result back; any value not listed maps to Cancel.
UserDialogs::Button fromQt(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return UserDialogs::Button::Ok;
    case QMessageBox::Cancel:
        return UserDialogs::Button::Cancel;
    case QMessageBox::Yes:
        return UserDialogs::Button::Yes;
    case QMessageBox::No:
        return UserDialogs::Button::No;
    case QMessageBox::Abort:
        return UserDialogs::Button::Abort;
    case QMessageBox::Retry:
        return UserDialogs::Button::Retry;
    case QMessageBox::Ignore:
        return UserDialogs::Button::Ignore;
    case QMessageBox::Save:
        return UserDialogs::Button::Save;
    case QMessageBox::Discard:
        return UserDialogs::Button::Discard;
    default:
        return UserDialogs::Button::Cancel;
    }
}

// The returns after each switch cover a value outside the enum: no icon and an empty title.
QMessageBox::Icon iconOf(UserDialogs::Kind kind)
{
    switch (kind) {
    case UserDialogs::Kind::Error:
        return QMessageBox::Critical;
    case UserDialogs::Kind::Warning:
        return QMessageBox::Warning;
    case UserDialogs::Kind::Information:
        return QMessageBox::Information;
    case UserDialogs::Kind::Confirmation:
        return QMessageBox::Question;
    case UserDialogs::Kind::Plain:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

QString titleOf(UserDialogs::Kind kind)
{
    switch (kind) {
    case UserDialogs::Kind::Error:
        return QStringLiteral("Error");
    case UserDialogs::Kind::Warning:
        return QStringLiteral("Warning");
    case UserDialogs::Kind::Information:
        return QStringLiteral("Information");
    case UserDialogs::Kind::Confirmation:
        return QStringLiteral("Confirm");
    case UserDialogs::Kind::Plain:
        return QStringLiteral("Corvana");
    }
    return QString();
}

} // namespace

// Never parents a dialog on the progress window, which progress("") deletes.
QWidget* QtUserDialogs::dialogParent() const
{
    QWidget* active = QApplication::activeWindow();
    return active && active != m_progress ? active : m_parent;
}

QtUserDialogs::~QtUserDialogs()
{
    delete m_progress;
}

// Beeps and handles pending events before opening the box. The box is always Critical, titled
// "Error", with only Ok.
void QtUserDialogs::showErrorBox(const QString& text)
{
    QApplication::beep();
    QApplication::processEvents();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, dialogParent());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

UserDialogs::Button QtUserDialogs::message(Kind kind, const QString& text, Buttons buttons)
{
    QMessageBox box(iconOf(kind), titleOf(kind), text, toQt(buttons), dialogParent());
    box.setWindowModality(Qt::ApplicationModal);
    return fromQt(box.exec());
}

std::optional<QString> QtUserDialogs::inputBox(const QString& caption, const QString& prompt,
                                               const QString& preset)
{
    bool ok = false;
    // `ok` is false on cancel, which gives nullopt; an accepted empty text comes back as an empty
    // string, not nullopt.
    const QString text = QInputDialog::getText(dialogParent(), caption, prompt, QLineEdit::Normal, preset, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtUserDialogs::openFileName(const QString& caption, const QString& directory,
                                                   const QString& filter)
{
    // Qt returns an empty name when the user cancels, which becomes nullopt here; the same holds
    // for the save and folder pickers below.
    const QString name = QFileDialog::getOpenFileName(dialogParent(), caption, directory, filter);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> QtUserDialogs::saveFileName(const QString& caption, const QString& directory,
                                                   const QString& filter)
{
    const QString name = QFileDialog::getSaveFileName(dialogParent(), caption, directory, filter);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> QtUserDialogs::folderName(const QString& caption, const QString& directory)
{
    const QString name = QFileDialog::getExistingDirectory(dialogParent(), caption, directory);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

// An empty text closes and deletes the progress window. Otherwise the window is created once, with
// range 0..0 for a busy indicator, no cancel button and no delay before it shows, and then only
// its label is updated.
void QtUserDialogs::progress(const QString& text)
{
    if (text.isEmpty()) {
        delete m_progress;
        m_progress = nullptr;
        return;
    }
    if (!m_progress) {
        m_progress = new QProgressDialog(m_parent);
        m_progress->setRange(0, 0);
        m_progress->setCancelButton(nullptr);
        m_progress->setMinimumDuration(0);
        m_progress->setWindowTitle(QStringLiteral("Corvana"));
    }
    m_progress->setLabelText(text);
    m_progress->show();
    // Processing events lets the new label paint while the caller keeps working.
    QApplication::processEvents();
}

// Lets long-running callers keep the interface responsive between steps.
void QtUserDialogs::processEvents()
{
    QApplication::processEvents();
}
