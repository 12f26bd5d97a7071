#pragma once

#include "crossover/power_load.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class FWDocument;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class UserDialogs;

// "Power and amplifier load": the drive level (volts at the amplifier, or watts into the nominal
// impedance), each part's peak current, voltage and power with the frequency of each peak, and
// the amplifier load's impedance and EPDR minimum. Shows the table of computePowerTable for the
// document's network and driver model; it reads the document and changes nothing.
class PowerDialog : public QDialog {
public:
    PowerDialog(const FWDocument& document, UserDialogs& dialogs, QWidget* parent = nullptr);

    // Reads the fields and fills the table; false (reported) when they cannot be used.
    bool calculate();
    const std::optional<PowerTable>& table() const { return m_table; }

private:
    void showTable();

    const FWDocument& m_document;
    UserDialogs& m_dialogs;
    QComboBox* m_kind = nullptr;
    QLineEdit* m_level = nullptr;
    QLineEdit* m_nominal = nullptr;
    QTableWidget* m_parts = nullptr;
    QLabel* m_drive = nullptr;
    QLabel* m_minimum = nullptr;
    QLabel* m_epdr = nullptr;
    std::optional<PowerTable> m_table;
};

// The dialog over the document (the editor's sample), with 10 W into the nominal impedance,
// saved as power_dialog<suffix>.png in `folder`. Returns the files written.
QStringList takePowerDialogScreenshot(const FWDocument& document, UserDialogs& dialogs, const QString& folder,
                                      const QString& suffix);
