/*
 * Copies single files and whole folders, with every error box, question and progress line going
 * through UserDialogs. copyDirectory checks that both folders can be entered, walks the source's
 * files in name order and hands each one to copyFileChecked. copyFileChecked checks the source,
 * may offer to lift its write protection, reads it whole through readInputFile and writes the
 * target through writeFileAtomically. Both functions take the same confirm flag, so one switch
 * decides whether any question is asked.
 */
#include "shell/file_copy.h"

#include "shell/atomic_file.h"
#include "shell/input_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The protections a Windows user would know as attribute flags: write protection, system file
// (none on this system) and hidden (a dot file).
QString protectionWords(const QFileInfo& info)
{
    // Each protection found adds a word padded with blanks, so the text fits between the angle
    // brackets of the question; an empty result means there is nothing to ask about.
    QString words;
    if (!(info.permissions() & QFileDevice::WriteOwner))
        words += QLatin1String(" Write proteced ");
    if (info.isHidden())
        words += QLatin1String(" Hiddent ");
    return words;
}

// A directory without execute permission cannot be entered, so it is refused just like a missing
// folder.
bool enterable(const QString& dir)
{
    const QFileInfo info(dir);
    return info.isDir() && info.isExecutable();
}

} // namespace

bool copyFileChecked(const QString& source, const QString& target, UserDialogs& dialogs, bool confirm)
{
    const QFileInfo info(source);
    if (!info.isFile()) {
        dialogs.showErrorBox(QStringLiteral("Abort: Source file not found: ") + source);
        return false;
    }
    const QString words = protectionWords(info);
    // Without confirm, a protected source is neither asked about nor changed, and the copy goes
    // ahead as long as the file can still be read.
    if (confirm && !words.isEmpty()) {
        const QString question = QStringLiteral("File ") + source + QStringLiteral(" can not copied!\n") +
                                 QStringLiteral("Reset flags <") + words + QStringLiteral("> ?");
        if (!dialogs.askYesNo(question)) {
            dialogs.showErrorBox(QStringLiteral("Abort: Con not possible!"));
            return false;
        }
        // Only the owner's write bit is added; the other permission bits stay as they were.
        QFile::setPermissions(source, QFile::permissions(source) | QFileDevice::WriteOwner);
    }
    // A device or a FIFO chosen as the source would be copied without end.
    const InputFileRead in = readInputFile(source, inputLimits::copiedFile);
    if (!in.error.isEmpty()) {
        dialogs.showErrorBox(in.error);
        return false;
    }
    // A failed read with an empty error is the missing-file case, for example a file removed after
    // the isFile check; it gets the general copy message.
    if (!in.ok() || !writeFileAtomically(target, in.bytes).ok) {
        dialogs.showErrorBox(QStringLiteral("Copy of mic correction file not possible"));
        return false;
    }
    return true;
}

int copyDirectory(const QString& source, const QString& target, UserDialogs& dialogs, bool confirm)
{
    if (!enterable(target)) {
        dialogs.showErrorBox(QStringLiteral("Abbruch Kopiervorgang\nZielverzeichnis <") + target +
                             QStringLiteral("> nicht gefunden"));
        return -1;
    }
    if (!enterable(source)) {
        dialogs.showErrorBox(QStringLiteral("Abbruch Kopiervorgang\nQuellverzeichnis <") + source +
                             QStringLiteral("> nicht gefunden"));
        return -1;
    }
    int copied = 0;
    // Hidden and system entries are listed as well, so dot files are copied; sorting by name fixes
    // the order of the copies and of the progress lines.
    const auto files = QDir(source).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& file : files) {
        // The name is compared in upper case, so regtool.exe is skipped just like REGTOOL.EXE.
        if (file.fileName().toUpper() == QLatin1String("REGTOOL.EXE"))
            continue;
        const QString destination = QDir(target).filePath(file.fileName());
        dialogs.progress(QStringLiteral("kopiere Datei :") + destination);
        if (confirm && QFileInfo::exists(destination)) {
            const QString question =
                QStringLiteral("Zieldatei <") + destination +
                QStringLiteral("> ist schon vorhanden!\nVorhandene Datei überschreiben ?");
            // Any answer other than Yes skips the file, and a skipped file is not counted.
            if (dialogs.message(UserDialogs::Kind::Warning, question,
                                UserDialogs::Buttons(UserDialogs::Button::Yes) | UserDialogs::Button::No) !=
                UserDialogs::Button::Yes)
                continue;
        }
        if (copyFileChecked(file.filePath(), destination, dialogs, confirm))
            ++copied;
        // Events are processed after each file so the progress text repaints and the window keeps
        // reacting during a long copy.
        dialogs.processEvents();
    }
    // An empty text clears the progress line; a returned count below the number of files means
    // some were skipped or failed.
    dialogs.progress(QString());
    return copied;
}
