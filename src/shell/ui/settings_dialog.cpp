/*
 * Builds the setup dialog's widgets and wires them to the SetupRules member, which holds the
 * configuration and the logic. Each "..." button, user-id button and user-id list choice calls
 * straight into the rules and then redraws the affected fields from them with refreshFiles or
 * refreshUserIds, so the shown paths and ids come from the rules rather than from the widgets. The
 * editable fields (thresholds, currency, cloud switch) are filled by activate when the program
 * shows the dialog and are read back only in okClicked. There the rules may refuse them; once they
 * are accepted, the configuration writer runs and the dialog closes.
 */
#include "shell/ui/settings_dialog.h"

#include "shell/shell_window_texts.h"
#include "shell/ui/widget_translation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The caption starts in English; the stored text id lets TranslateForm replace it when a language
// list is loaded.
QLabel* captionLabel(const TextDef& text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text.english), parent);
    setTextId(label, text.id);
    return label;
}

QGroupBox* group(const TextDef& text, QWidget* parent)
{
    auto* box = new QGroupBox(QString::fromUtf8(text.english), parent);
    setTextId(box, text.id);
    return box;
}

// File and folder names are chosen with the "..." buttons; the fields only show them.
QLineEdit* fileField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setMinimumWidth(300);
    return field;
}

// Without auto-default a focused "..." button does not become the default, so Enter still triggers
// "Ok".
QPushButton* browseButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setFixedWidth(32);
    button->setAutoDefault(false);
    return button;
}

} // namespace

SettingsDialog::SettingsDialog(AppConfig& config, UserDialogs& dialogs, SetupLinks links, QWidget* parent)
    : QDialog(parent), m_rules(config, dialogs, std::move(links))
{
    setObjectName(QStringLiteral("Tsetup"));
    setWindowTitle(QStringLiteral("Setup"));
    // Modal also when opened with show(), not only with exec().
    setModal(true);

    auto* left = new QVBoxLayout;
    left->addWidget(buildPathGroup());
    left->addWidget(buildDatabaseGroup());
    left->addWidget(buildMeasurementGroup());
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(buildRealizerGroup());
    right->addWidget(buildCurrencyGroup());
    right->addWidget(buildCloudGroup());
    right->addWidget(buildUserIdGroup());
    right->addStretch();

    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("btOk"));
    m_ok->setDefault(true);
    m_ok->setMinimumWidth(90);
    connect(m_ok, &QPushButton::clicked, this, &SettingsDialog::okClicked);

    auto* columns = new QHBoxLayout;
    // The left column gets three parts of the width and the right column two.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}

// The label at index i must belong to the SetupDirectory with value i, because the loop casts i to
// pick the directory. Grid rows alternate: a caption spanning both columns at row 2i, then field
// and button at row 2i+1; for i = 3 that is rows 6 and 7.
QWidget* SettingsDialog::buildPathGroup()
{
    static const TextDef labels[] = {texts::CrossoverFilesLabel, texts::EnclosureFilesLabel,
                                     texts::PdfFilesLabel, texts::ProjectFilesLabel};
    QGroupBox* box = group(texts::SetupPathGroup, this);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < 4; ++i) {
        m_directories[i] = fileField(box);
        m_directoryButtons[i] = browseButton(box);
        QLabel* label = captionLabel(labels[i], box);
        label->setBuddy(m_directories[i]);
        grid->addWidget(label, 2 * i, 0, 1, 2);
        grid->addWidget(m_directories[i], 2 * i + 1, 0);
        grid->addWidget(m_directoryButtons[i], 2 * i + 1, 1);
        const auto which = static_cast<SetupDirectory>(i);
        // `which` is captured by value for each button. The rules make the choice and may keep the
        // old value, for example on a cancelled file dialog, so every field is redrawn from the
        // rules afterwards.
        connect(m_directoryButtons[i], &QPushButton::clicked, this, [this, which] {
            m_rules.chooseDirectory(which);
            refreshFiles();
        });
    }
    return box;
}

// Same layout as the path group; index i is cast to SetupDatabase, so the two labels must follow
// that order.
QWidget* SettingsDialog::buildDatabaseGroup()
{
    static const TextDef labels[] = {texts::DriverDatabaseLabel, texts::ComponentDatabaseLabel};
    QGroupBox* box = group(texts::DatabasesGroup, this);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < 2; ++i) {
        m_databases[i] = fileField(box);
        m_databaseButtons[i] = browseButton(box);
        QLabel* label = captionLabel(labels[i], box);
        label->setBuddy(m_databases[i]);
        grid->addWidget(label, 2 * i, 0, 1, 2);
        grid->addWidget(m_databases[i], 2 * i + 1, 0);
        grid->addWidget(m_databaseButtons[i], 2 * i + 1, 1);
        const auto which = static_cast<SetupDatabase>(i);
        connect(m_databaseButtons[i], &QPushButton::clicked, this, [this, which] {
            m_rules.chooseDatabase(which);
            refreshFiles();
        });
    }
    return box;
}

// No caption label here: the group title names the field.
QWidget* SettingsDialog::buildMeasurementGroup()
{
    QGroupBox* box = group(texts::MeasurementGroup, this);
    auto* row = new QHBoxLayout(box);
    m_measurement = fileField(box);
    m_measurementButton = browseButton(box);
    row->addWidget(m_measurement);
    row->addWidget(m_measurementButton);
    connect(m_measurementButton, &QPushButton::clicked, this, [this] {
        m_rules.chooseMeasurementProgram();
        refreshFiles();
    });
    return box;
}

QWidget* SettingsDialog::buildRealizerGroup()
{
    QGroupBox* box = group(texts::RealizerGroup, this);
    auto* grid = new QGridLayout(box);
    m_inductor = new QLineEdit(box);
    m_capacitor = new QLineEdit(box);
    m_inductor->setObjectName(QStringLiteral("edLThreshold"));
    m_capacitor->setObjectName(QStringLiteral("edCThreshold"));
    // Each row pairs a caption, its edit and a unit. The unit label has no text id, so translation
    // leaves it unchanged.
    const struct {
        TextDef caption;
        QLineEdit* field;
        const char* unit;
    } rows[] = {{texts::InductorThresholdLabel, m_inductor, "mH"},
                {texts::CapacitorThresholdLabel, m_capacitor, "uF"}};
    int r = 0;
    for (const auto& row : rows) {
        QLabel* label = captionLabel(row.caption, box);
        label->setBuddy(row.field);
        row.field->setMaximumWidth(90);
        grid->addWidget(label, r, 0, 1, 2);
        grid->addWidget(row.field, r + 1, 0);
        grid->addWidget(new QLabel(QString::fromLatin1(row.unit), box), r + 1, 1);
        r += 2;
    }
    // The empty stretching third column keeps the narrow fields and their units packed to the
    // left.
    grid->setColumnStretch(2, 1);
    return box;
}

QWidget* SettingsDialog::buildCurrencyGroup()
{
    QGroupBox* box = group(texts::CurrencyGroup, this);
    auto* row = new QHBoxLayout(box);
    m_currency = new QLineEdit(box);
    m_currency->setObjectName(QStringLiteral("edCurrency"));
    m_currency->setMaximumWidth(90);
    row->addWidget(m_currency);
    row->addStretch();
    return box;
}

QWidget* SettingsDialog::buildCloudGroup()
{
    // The group title is fixed and has no text id, so it stays English; only the check box is
    // translated.
    auto* box = new QGroupBox(QStringLiteral("Cloud Service"), this);
    auto* row = new QHBoxLayout(box);
    m_cloud = new QCheckBox(QString::fromUtf8(texts::CloudSyncCheck.english), box);
    m_cloud->setObjectName(QStringLiteral("cbCloudSync"));
    setTextId(m_cloud, texts::CloudSyncCheck.id);
    row->addWidget(m_cloud);
    return box;
}

QWidget* SettingsDialog::buildUserIdGroup()
{
    QGroupBox* box = group(texts::UserIdGroup, this);
    auto* grid = new QGridLayout(box);
    m_userIds = new QComboBox(box);
    m_userIds->setObjectName(QStringLiteral("cbUserIds"));
    m_userIds->setMinimumWidth(200);
    m_addUserId = new QPushButton(QString::fromUtf8(texts::AddUserIdButton.english), box);
    m_addUserId->setObjectName(QStringLiteral("btAddUserId"));
    m_addUserId->setAutoDefault(false);
    setTextId(m_addUserId, texts::AddUserIdButton.id);
    // Shows "Clear" until translation replaces it through the ClearUserIdButton id.
    m_clear = new QPushButton(QStringLiteral("Clear"), box);
    m_clear->setObjectName(QStringLiteral("btClearUserId"));
    m_clear->setAutoDefault(false);
    setTextId(m_clear, texts::ClearUserIdButton.id);
    grid->addWidget(m_userIds, 0, 0, 1, 2);
    grid->addWidget(m_addUserId, 1, 0);
    grid->addWidget(m_clear, 1, 1);
    // activated fires only on a choice by the user, so refilling the list in refreshUserIds does
    // not call back into the rules.
    connect(m_userIds, &QComboBox::activated, this, [this](int index) {
        m_rules.selectImportSource(index);
        refreshUserIds();
    });
    connect(m_addUserId, &QPushButton::clicked, this, [this] {
        m_rules.addUserId();
        refreshUserIds();
    });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        m_rules.clearUserId();
        refreshUserIds();
    });
    return box;
}

void SettingsDialog::activate()
{
    // The rules supply the values of the editable fields; the file fields and user ids are drawn
    // from their own getters next.
    const SetupFields fields = m_rules.activate();
    m_cloud->setChecked(fields.cloudSync);
    m_inductor->setText(fields.inductorThreshold);
    m_capacitor->setText(fields.capacitorThreshold);
    m_currency->setText(fields.currency);
    refreshFiles();
    refreshUserIds();
}

void SettingsDialog::refreshFiles()
{
    for (int i = 0; i < 4; ++i)
        m_directories[i]->setText(m_rules.directory(static_cast<SetupDirectory>(i)));
    for (int i = 0; i < 2; ++i)
        m_databases[i]->setText(m_rules.databaseFile(static_cast<SetupDatabase>(i)));
    m_measurement->setText(m_rules.measurementProgram());
}

void SettingsDialog::refreshUserIds()
{
    // While the list is cleared and refilled, none of its signals reaches a connection, so
    // rebuilding it cannot feed index changes back.
    const QSignalBlocker block(m_userIds);
    m_userIds->clear();
    m_userIds->addItems(m_rules.userIds());
    m_userIds->setCurrentIndex(m_rules.importSource());
    // The rules alone decide whether "Clear" is offered for the current state.
    m_clear->setVisible(m_rules.clearButtonVisible());
}

void SettingsDialog::okClicked()
{
    // Only these four values wait for "Ok"; directory and file choices are already in the rules.
    SetupFields fields;
    fields.inductorThreshold = m_inductor->text();
    fields.capacitorThreshold = m_capacitor->text();
    fields.currency = m_currency->text();
    fields.cloudSync = m_cloud->isChecked();
    // A refused Ok leaves the dialog open with the entered text, and no configuration is written.
    if (!m_rules.accept(fields))
        return;
    // The writer is optional; an empty std::function is skipped.
    if (m_writeConfiguration)
        m_writeConfiguration();
    accept();
}

void SettingsDialog::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example when the dialog is
    // restored. Only a show by the program refills the fields, so edits not yet accepted survive
    // being re-exposed.
    if (!event->spontaneous())
        activate();
    QDialog::showEvent(event);
}
