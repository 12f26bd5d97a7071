#pragma once

#include "print/print_records.h"

#include <QDialog>

#include <array>

class UserDialogs;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The print selection dialog (TDruckAnwahl): up to three print options, the author and the
// printer. The printers are the installed ones and, after them, the "PDF file" printer, which
// writes the pages into a PDF file whose name is asked for after "Ok".
class PrintSelectionDialog : public QDialog {
    Q_OBJECT
public:
    PrintSelectionDialog(const TDruck& druck, QWidget* parent = nullptr);

    static QString pdfPrinterName() { return QStringLiteral("PDF file"); }
    // The installed printers followed by the "PDF file" printer.
    static QStringList printerNames();

    QCheckBox* option(int k) const { return m_options[k]; }
    QLineEdit* author() const { return m_author; }
    QComboBox* printers() const { return m_printers; }
    // Fills the result fields of `druck` as the dialog was left (accepted or not).
    void readResult(TDruck& druck) const;

private:
    void setup();

    std::array<QCheckBox*, 3> m_options = {};
    QLineEdit* m_author = nullptr;
    QComboBox* m_printers = nullptr;
};

// Shows the dialog modally and returns the choices in `druck`. With the "PDF file" printer, "Ok"
// and something to print (an option ticked, or no options offered) the file name is asked for
// (pdfDatei); cancelling that cancels the print.
void RunPrintSelection(TDruck& druck, UserDialogs& dialogs, const QString& pdfFolder = QString(),
                       QWidget* parent = nullptr);
// The selection as the modules run it: when the dialog is left with "Ok" but none of the offered
// options ticked, the question "No printer or print option selected! Return to the printer
// screen?" (id 421) brings the dialog back on Yes. True when there is something to print.
bool choosePrintSelection(TDruck& druck, UserDialogs& dialogs, const QString& pdfFolder = QString(),
                          QWidget* parent = nullptr);
// True when the selection names the "PDF file" printer.
bool isPdfSelection(const TDruck& druck);
