/*
 * Implements the test helpers: a temporary folder with file reads and writes, a run of the
 * command-line program in a fixed environment, and paths into the source tree. It also makes
 * copies of shipped databases and gets page text and page counts of PDF files through the
 * pdftotext and pdfinfo tools.
 */
#include "test_support.h"

#include "shell/shipped_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

TestFolder::TestFolder()
{
    // The named folder lies under the temporary directory and must exist before files are written
    // into it.
    QDir().mkpath(path());
}

QString TestFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString full = file(name);
    // Names may contain subfolders, which are made first; the full name is returned whether or not
    // the write worked.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return full;
}

QByteArray TestFolder::read(const QString& name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

CliResult runCorvanaCli(const QStringList& arguments, const QStringList& environment)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An English UTF-8 locale and no CORVANA_LANG keep the output text independent of the machine;
    // the caller's entries come last and can override these.
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    env.remove(QStringLiteral("CORVANA_LANG"));
    for (const QString& entry : environment) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(CORVANA_CLI_PATH), arguments);
    process.waitForFinished(60000);
    CliResult result;
    // A crash gives -1 rather than an exit code.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString sourcePath(const QString& relative)
{
    return QStringLiteral(CORVANA_SOURCE_DIR) + QLatin1Char('/') + relative;
}

QString copyShippedDatabase(const QString& shippedName, const QString& target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy does not replace an existing file, so the old target is removed first.
    QFile::remove(target);
    if (!QFile::copy(QDir(shippedDatabaseDir()).filePath(shippedName), target))
        return QString();
    // Owner read and write let the copy be changed whatever permissions the shipped file had.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

QString pdfPageText(const QString& file, int page)
{
    QProcess p;
    // The first and last pages are both set to page, and "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPageCount(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
