/*
 * Opens where a report's pages go. The target is either a QPrinter picked by DrIndex from the
 * selection's printer list, or a QPdfWriter that renders into an in-memory byte array. In both
 * cases the page geometry is read from the device and the device is wrapped in PrintJobs for the
 * callers. The PDF bytes reach the file only in close(), which the destructor calls when the
 * caller did not. chooseReportOutput runs the selection with the configured author and printer and
 * stores the choices back into the configuration.
 */
#include "print/ui/report_output.h"

#include "print/print_texts.h"
#include "shell/app_config.h"
#include "print/ui/print_selection_dialog.h"
#include "shell/print_activity.h"
#include "shell/atomic_file.h"
#include "shell/user_dialogs.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Each job is a document of its own on a printer, named by its title.
class PrinterJobs : public PrintJobs {
public:
    explicit PrinterJobs(QPrinter& printer) : PrintJobs(printer), m_printer(printer) {}

protected:
    // Printer output starts a new document per job. The PDF path uses the base PrintJobs, so all
    // of its jobs go into one file.
    bool separateJobs() const override { return true; }
    void applyTitle(const QString& title) override { m_printer.setDocName(title); }

private:
    QPrinter& m_printer;
};

} // namespace

ReportOutput::ReportOutput(UserDialogs& dialogs) : m_dialogs(dialogs)
{
}

std::unique_ptr<ReportOutput> ReportOutput::openPdf(const QString& fileName, UserDialogs& dialogs)
{
    std::unique_ptr<ReportOutput> out(new ReportOutput(dialogs));
    out->m_pdfFile = fileName;
    // The buffer must be attached and opened before the writer is made, because the writer renders
    // into m_pdfBytes through it.
    out->m_buffer.setBuffer(&out->m_pdfBytes);
    out->m_buffer.open(QIODevice::WriteOnly);
    out->m_pdf = std::make_unique<QPdfWriter>(&out->m_buffer);
    out->m_pdf->setPageSize(QPageSize(QPageSize::A4));
    out->m_pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    out->m_pdf->setResolution(600);
    out->m_pdf->setCreator(QStringLiteral("Corvana"));
    if (!ReadPageParameters(*out->m_pdf, out->m_page, dialogs))
        return nullptr;
    out->m_jobs = std::make_unique<PrintJobs>(*out->m_pdf);
    return out;
}

std::unique_ptr<ReportOutput> ReportOutput::open(const TDruck& druck, UserDialogs& dialogs)
{
    if (druck.Abbruch)
        return nullptr;
    if (isPdfSelection(druck))
        return openPdf(druck.pdfDatei, dialogs);
    std::unique_ptr<ReportOutput> out(new ReportOutput(dialogs));
    const QStringList names = PrintSelectionDialog::printerNames();
    out->m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // An index outside the list gives an empty printer name.
    out->m_printer->setPrinterName(names.value(druck.DrIndex));
    if (!out->m_printer->isValid() || !ReadPageParameters(*out->m_printer, out->m_page, dialogs))
        return nullptr;
    out->m_jobs = std::make_unique<PrinterJobs>(*out->m_printer);
    return out;
}

ReportOutput::~ReportOutput()
{
    if (!m_closed)
        close();
}

bool ReportOutput::close()
{
    // This is set first, so the destructor does not close a second time.
    m_closed = true;
    if (m_jobs)
        m_jobs->finish();
    if (!m_pdf)
        return true;
    // The bytes gathered in memory are written out only now.
    const AtomicWriteResult result = writeFileAtomically(m_pdfFile, m_pdfBytes);
    if (!result.ok)
        m_dialogs.showErrorBox(QStringLiteral("Can not write the PDF file ") + m_pdfFile +
                               QStringLiteral(": ") + result.error);
    return result.ok;
}

void waitWhilePrinting(QWidget* window)
{
    // It returns at once without touching the caption when no print is running.
    if (!printActivity().isPrinting())
        return;
    const QString caption = window->windowTitle();
    window->setWindowTitle(GetText(texts::PrintOngoing));
    while (printActivity().isPrinting())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    window->setWindowTitle(caption);
}

std::unique_ptr<ReportOutput> chooseReportOutput(TDruck& druck, AppConfig& config, UserDialogs& dialogs,
                                                 QWidget* parent)
{
    // The configured author and printer are preselected in the dialog.
    druck.Name = config.system.User;
    druck.DrIndex = config.system.Drucker;
    if (!choosePrintSelection(druck, dialogs, config.datenbank.PdfPfad, parent))
        return nullptr;
    // The choices are stored only after a successful selection, even if opening the device then
    // fails.
    config.system.Drucker = druck.DrIndex;
    config.system.User = druck.Name;
    return ReportOutput::open(druck, dialogs);
}
