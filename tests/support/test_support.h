#pragma once

#include <QByteArray>
#include <QLocale>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// Readable QString values in GoogleTest messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A fresh temporary folder whose path contains a space and a non-ASCII letter, removed at the
// end of the test.
class TestFolder {
public:
    TestFolder();
    QString path() const { return m_dir.path() + QStringLiteral("/Grüße Ordner"); }
    QString file(const QString& name) const { return path() + QLatin1Char('/') + name; }
    // Writes bytes into a file of the folder and returns its full name.
    QString write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

// Sets the default locale for the life of the object (German or English number formats).
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_previous); }
    static QLocale german() { return QLocale(QLocale::German, QLocale::Germany); }
    static QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }

private:
    QLocale m_previous;
};

// One run of corvana-cli: exit status and both output streams as text.
struct CliResult {
    int status = -1;
    QString out;
    QString err;
};

// Runs corvana-cli with the arguments; `environment` entries are added to a clean environment
// with the given configuration and documents folders.
CliResult runCorvanaCli(const QStringList& arguments, const QStringList& environment = {});

// The path of a file in the source tree (data files, fixtures).
QString sourcePath(const QString& relative);

// A writable copy of a shipped database ("lsp_db.db", "bauteil_db.db") at `target`, its folder
// made; returns `target`, or an empty text when the copy failed.
QString copyShippedDatabase(const QString& shippedName, const QString& target);

// The text of one page of a PDF file (pdftotext -layout), and the number of pages (pdfinfo; -1
// when it cannot be read).
QString pdfPageText(const QString& file, int page);
int pdfPageCount(const QString& file);
