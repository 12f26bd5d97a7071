#pragma once

#include "shell/setup_rules.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The settings dialog (Tsetup, "Setup"): directories, database files, measurement program,
// realizer thresholds, currency, cloud switch and the user IDs of shared driver files. Directory
// and file choices take effect at once, the rest with "Ok"; closing by the frame drops those.
class SettingsDialog : public QDialog {
public:
    SettingsDialog(AppConfig& config, UserDialogs& dialogs, SetupLinks links, QWidget* parent = nullptr);

    SetupRules& rules() { return m_rules; }
    // Called by an accepted "Ok" once the fields are in the configuration, before the dialog
    // closes: the program writes its configuration file there, so settings made during the run
    // survive a crash. Closing by the frame or a refused "Ok" does not call it.
    void setConfigurationWriter(std::function<void()> write) { m_writeConfiguration = std::move(write); }

    // Opening (FormActivate): fills every field from the configuration. Showing calls it.
    void activate();

    QLineEdit* directoryField(SetupDirectory which) const { return m_directories.at(int(which)); }
    QPushButton* directoryButton(SetupDirectory which) const { return m_directoryButtons.at(int(which)); }
    QLineEdit* databaseField(SetupDatabase which) const { return m_databases.at(int(which)); }
    QPushButton* databaseButton(SetupDatabase which) const { return m_databaseButtons.at(int(which)); }
    QLineEdit* measurementField() const { return m_measurement; }
    QPushButton* measurementButton() const { return m_measurementButton; }
    QLineEdit* inductorField() const { return m_inductor; }
    QLineEdit* capacitorField() const { return m_capacitor; }
    QLineEdit* currencyField() const { return m_currency; }
    QCheckBox* cloudBox() const { return m_cloud; }
    QComboBox* userIdList() const { return m_userIds; }
    QPushButton* addUserIdButton() const { return m_addUserId; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* okButton() const { return m_ok; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildPathGroup();
    QWidget* buildDatabaseGroup();
    QWidget* buildMeasurementGroup();
    QWidget* buildRealizerGroup();
    QWidget* buildCurrencyGroup();
    QWidget* buildCloudGroup();
    QWidget* buildUserIdGroup();
    void refreshFiles();
    void refreshUserIds();
    void okClicked();

    SetupRules m_rules;
    std::function<void()> m_writeConfiguration;
    std::array<QLineEdit*, 4> m_directories{};
    std::array<QPushButton*, 4> m_directoryButtons{};
    std::array<QLineEdit*, 2> m_databases{};
    std::array<QPushButton*, 2> m_databaseButtons{};
    QLineEdit* m_measurement = nullptr;
    QPushButton* m_measurementButton = nullptr;
    QLineEdit* m_inductor = nullptr;
    QLineEdit* m_capacitor = nullptr;
    QLineEdit* m_currency = nullptr;
    QCheckBox* m_cloud = nullptr;
    QComboBox* m_userIds = nullptr;
    QPushButton* m_addUserId = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_ok = nullptr;
};
