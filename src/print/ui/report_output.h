#pragma once

#include "print/print_jobs.h"
#include "print/print_records.h"

#include <QBuffer>

#include <memory>

class QPdfWriter;
class QPrinter;
class UserDialogs;

// Where the pages of one report go after the print selection: the chosen installed printer, or
// the PDF file of the "PDF file" printer (A4, no margins, written atomically when the report is
// closed). The page geometry is read from the device.
class ReportOutput {
public:
    // nullopt-like: nullptr when the selection was cancelled or the device cannot print; the
    // reason has been reported.
    static std::unique_ptr<ReportOutput> open(const TDruck& druck, UserDialogs& dialogs);
    // The "PDF file" printer writing to `fileName`.
    static std::unique_ptr<ReportOutput> openPdf(const QString& fileName, UserDialogs& dialogs);
    ~ReportOutput();

    PrintJobs& jobs() { return *m_jobs; }
    const Seitenparameter& page() const { return m_page; }
    // Ends the last job; for a PDF file writes the file. False (reported) when that failed.
    bool close();

private:
    explicit ReportOutput(UserDialogs& dialogs);
    UserDialogs& m_dialogs;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPdfWriter> m_pdf;
    QByteArray m_pdfBytes;
    QBuffer m_buffer;
    QString m_pdfFile;
    std::unique_ptr<PrintJobs> m_jobs;
    Seitenparameter m_page;
    bool m_closed = false;
};

class QWidget;
// A print still running (in another window): the window's caption says "Print ongoing! Please
// wait..." while the events run, until it has ended; then the caption comes back.
void waitWhilePrinting(QWidget* window);

struct AppConfig;
// The print selection for `druck` (caption and options set by the caller) with the configured
// author and printer, which the choices then replace; the chosen output opened. nullptr when
// the selection was cancelled or the device cannot print (reported).
std::unique_ptr<ReportOutput> chooseReportOutput(TDruck& druck, AppConfig& config, UserDialogs& dialogs,
                                                 QWidget* parent);
