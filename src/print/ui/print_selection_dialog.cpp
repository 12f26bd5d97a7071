/*
 * Builds the print selection dialog from a TDruck's caption, option texts, author and printer
 * index, and writes the user's choices back into the same record through readResult.
 * RunPrintSelection shows the dialog once and, when the "PDF file" entry is chosen, asks for the
 * file name. choosePrintSelection repeats that while the user leaves with nothing ticked and
 * agrees to go back. DrIndex is a position in printerNames(): the installed printers first, then
 * the PDF entry last. The constructor, readResult and isPdfSelection all read it against that same
 * order.
 */
#include "print/ui/print_selection_dialog.h"

#include "print/print_texts.h"
#include "shell/user_dialogs.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

PrintSelectionDialog::PrintSelectionDialog(const TDruck& druck, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("TDruckAnwahl");
    setWindowTitle(druck.Formcaption.isEmpty() ? QStringLiteral("Print") : druck.Formcaption);
    // Wide enough for its caption and the title bar's buttons, so the caption is not cut short.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 140);
    auto* layout = new QVBoxLayout(this);
    for (int k = 0; k < 3; ++k) {
        // All three check boxes are always created, so m_options[0..2] are never null; an empty
        // option text only hides its box. Shown texts are cut to 30 characters.
        m_options[k] = new QCheckBox(druck.WahlString[k].left(30));
        m_options[k]->setObjectName(QStringLiteral("option%1").arg(k + 1));
        m_options[k]->setChecked(false);
        m_options[k]->setVisible(!druck.WahlString[k].isEmpty());
        layout->addWidget(m_options[k]);
    }
    auto* form = new QFormLayout;
    // The author is cut to 20 characters to match the edit's maximum length.
    m_author = new QLineEdit(druck.Name.left(20));
    m_author->setObjectName("author");
    m_author->setMaxLength(20);
    form->addRow(QStringLiteral("Author"), m_author);
    m_printers = new QComboBox;
    m_printers->setObjectName("printer");
    m_printers->addItems(printerNames());
    // An index outside the list, such as -1, or 5 with three entries, falls back to entry 0. That
    // is the first installed printer, or the PDF entry when none is installed.
    const int index = druck.DrIndex >= 0 && druck.DrIndex < m_printers->count() ? druck.DrIndex : 0;
    m_printers->setCurrentIndex(index);
    form->addRow(QStringLiteral("Printer"), m_printers);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancel");
    QPushButton* setupButton = buttons->addButton(QStringLiteral("&Setup"), QDialogButtonBox::ActionRole);
    setupButton->setObjectName("setup");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(setupButton, &QPushButton::clicked, this, &PrintSelectionDialog::setup);
    layout->addWidget(buttons);
}

QStringList PrintSelectionDialog::printerNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << pdfPrinterName();
    return names;
}

void PrintSelectionDialog::setup()
{
    // The PDF entry is recognised by its text, so it must stay distinct from the installed
    // printers' names.
    if (m_printers->currentText() == pdfPrinterName())
        return; // the file printer has nothing to set up
    QPrinter printer;
    printer.setPrinterName(m_printers->currentText());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The print dialog may switch to another printer. Its name is looked up in the list, and a
    // name not found (-1) keeps the current entry.
    const int chosen = m_printers->findText(printer.printerName());
    if (chosen >= 0)
        m_printers->setCurrentIndex(chosen);
}

void PrintSelectionDialog::readResult(TDruck& druck) const
{
    // Any way of leaving other than "Ok", whether Cancel or closing the window, counts as
    // cancelled.
    druck.Abbruch = result() != QDialog::Accepted;
    druck.Wahl = 0;
    for (int k = 0; k < 3; ++k) {
        // Only visible options can set a bit, with option k giving bit k. For example, the first
        // and third ticked give 1 | 4 = 5.
        if (!druck.WahlString[k].isEmpty() && m_options[k]->isChecked())
            druck.Wahl = static_cast<std::uint8_t>(druck.Wahl | (1 << k));
    }
    druck.Name = m_author->text();
    druck.DrIndex = m_printers->currentIndex();
    // This is cleared here; whether output goes to PDF is decided later from DrIndex by
    // isPdfSelection.
    druck.boPDFAusgabe = false;
}

bool isPdfSelection(const TDruck& druck)
{
    const QStringList names = PrintSelectionDialog::printerNames();
    // This uses the same clamping as the constructor, so a stored index picks the same entry here.
    const int index = druck.DrIndex >= 0 && druck.DrIndex < names.size() ? druck.DrIndex : 0;
    return names.at(index) == PrintSelectionDialog::pdfPrinterName();
}

namespace {

bool offersOptions(const TDruck& druck)
{
    return std::any_of(druck.WahlString.begin(), druck.WahlString.end(),
                       [](const QString& s) { return !s.isEmpty(); });
}

} // namespace

void RunPrintSelection(TDruck& druck, UserDialogs& dialogs, const QString& pdfFolder, QWidget* parent)
{
    PrintSelectionDialog dialog(druck, parent);
    dialog.exec();
    dialog.readResult(druck);
    // No file name is asked for when cancelled, for a real printer, or when options are offered
    // but none ticked. choosePrintSelection then handles the last case.
    if (druck.Abbruch || !isPdfSelection(druck) || (offersOptions(druck) && druck.Wahl == 0))
        return;
    const auto file =
        dialogs.saveFileName(QStringLiteral("PDF file"), pdfFolder, QStringLiteral("PDF file (*.pdf)"));
    // A cancelled file dialog (nullopt) or an empty name both cancel the whole print.
    if (!file || file->isEmpty()) {
        druck.Abbruch = true;
        return;
    }
    // "report" becomes "report.pdf", while "Report.PDF" is kept as it is.
    druck.pdfDatei =
        file->endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? *file : *file + QStringLiteral(".pdf");
}

bool choosePrintSelection(TDruck& druck, UserDialogs& dialogs, const QString& pdfFolder, QWidget* parent)
{
    for (;;) {
        RunPrintSelection(druck, dialogs, pdfFolder, parent);
        if (druck.Abbruch)
            return false;
        // There is something to print when at least one option is ticked, or when the dialog
        // offered no options at all.
        if (druck.Wahl != 0 || !offersOptions(druck))
            return true;
        // On Yes the loop shows a new dialog from druck, keeping the chosen author and printer,
        // but all check boxes start unticked again.
        if (!dialogs.askYesNo(GetText(texts::PrintNothingSelected)))
            return false;
    }
}
