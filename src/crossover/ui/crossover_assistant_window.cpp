/*
 * A modal, four-page dialog that gathers a crossover design (filter type, slope, family,
 * frequencies, impedances, equalizer, level divider and options) and hands it to buildCrossover as
 * one undoable edit of the connected crossover editor, then starts a simulation. Text fields are
 * created through addField and later looked up by object name with field(), so the names used in
 * the page builders, inputs() and the handlers must match. inputs() is the single point where
 * widget state becomes an AssistantInputs. The m_adjusting flag marks changes made by the code
 * itself, so the change handlers skip their checks and messages while it is set. Most actions
 * return early until connectEditor has supplied the editor, config and dialogs.
 */
#include "crossover/ui/crossover_assistant_window.h"

#include "crossover/crossover_window_texts.h"
#include "crossover/filter_design.h"
#include "crossover/simulation_run.h"
#include "crossover/ui/crossover_window.h"
#include "crossover/ui/simulation_panel.h"
#include "db/driver_database.h"
#include "diagram/diagram_model.h"
#include "project/project_document.h"
#include "shell/app_config.h"
#include "shell/app_paths.h"
#include "shell/language_texts.h"
#include "shell/number_text.h"
#include "shell/scripted_dialogs.h"
#include "shell/text_catalog.h"
#include "shell/ui/widget_translation.h"
#include "shell/user_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A catalogued text in the user's language, by id.
QString text(int id)
{
    // Looks up the catalogued text for id, giving GetText the English text of the same id as well.
    return GetText(englishText(id), id);
}

// Longest part of the driver name shown in the curve group's title.
constexpr int driverNameLength = 18;

// Fixed-point text with a field width of 15 and the given number of decimals, used for preset and
// measured values.
QString number(double value, int decimals)
{
    return formatFixed(value, 15, decimals);
}

// True only when the text parses as a number greater than zero; empty or unparsable text counts as
// not positive.
bool positive(const QString& text)
{
    const auto value = parseNumberText(text);
    return value && *value > 0;
}

} // namespace

// Tabs are added in a fixed order that other code relies on: pageChanged checks pages 0 and 2 by
// index, and widget(3) is the options page. The final typeChanged call needs the frequency and
// impedance labels, so it must come after all pages are built.
CrossoverAssistantWindow::CrossoverAssistantWindow(QWidget* parent) : QDialog(parent), m_pages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("TFWAssist"));
    setWindowTitle(QStringLiteral("Filter Wizard"));
    setModal(true);
    setMinimumSize(560, 420);
    resize(minimumSize());
    m_pages->setObjectName(QStringLiteral("pcAssistant"));
    m_pages->addTab(buildFilterPage(), QStringLiteral("1. Filter"));
    m_pages->addTab(buildEqualizerPage(), QStringLiteral("2. EQ-Z"));
    m_pages->addTab(buildImpedancePage(), QStringLiteral("3. Z"));
    m_pages->addTab(buildOptionsPage(), QStringLiteral("4. Options"));
    setTextId(m_pages->widget(3), texts::AsOptions.id);
    connect(m_pages, &QTabWidget::currentChanged, this, &CrossoverAssistantWindow::pageChanged);

    m_schematic = new QPushButton(QStringLiteral("Schematic"), this);
    m_schematic->setObjectName(QStringLiteral("bStart"));
    // As the default button, Enter in a field triggers Schematic.
    m_schematic->setDefault(true);
    m_schematic->setToolTip(tr("Place the template's network with its sections and calculate every value"));
    connect(m_schematic, &QPushButton::clicked, this, &CrossoverAssistantWindow::Schematic);
    setTextId(m_schematic, texts::AsSchematic.id);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    setTextId(cancel, texts::AsCancel.id);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_schematic);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    typeChanged();
}

// The label's object name is "lb" plus the field name without its first two characters, e.g.
// "edF1" gives "lbF1". buildFilterPage, buildImpedancePage and typeChanged find labels by this
// rule, so every field name needs a two-character prefix.
QLineEdit* CrossoverAssistantWindow::addField(QFormLayout* form, const QString& name, const QString& caption)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("lb") + name.mid(2));
    form->addRow(label, edit);
    return edit;
}

// Searches all descendants by object name. Callers use the result directly, so the name must be
// one created by addField.
QLineEdit* CrossoverAssistantWindow::field(const QString& name) const
{
    return findChild<QLineEdit*>(name);
}

QWidget* CrossoverAssistantWindow::buildFilterPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_type = new QComboBox(page);
    m_type->setObjectName(QStringLiteral("cbType"));
    // The item order matches the types array in inputs(): index 0 is high-pass, 1 low-pass and 2
    // band-pass.
    m_type->addItems({QStringLiteral("Tweeter / Hochtöner"), QStringLiteral("Woofer / Bass"),
                      QStringLiteral("Mid-Range / Mitteltöner")});
    m_slope = new QComboBox(page);
    m_slope->setObjectName(QStringLiteral("cbSlope"));
    m_slope->addItems({QStringLiteral("1. Ord.,   6 dB/Octave"), QStringLiteral("2. Ord., 12dB/Octave"),
                       QStringLiteral("3. Ord., 18dB/Octave"), QStringLiteral("4. Ord., 24dB/Octave")});
    // The slope index plus one is the filter order, so index 1 selects second order.
    m_slope->setCurrentIndex(1);
    m_family = new QComboBox(page);
    m_family->setObjectName(QStringLiteral("cbFunction"));
    // Each family's combo index equals its position in filterFamilies; inputs() passes that index
    // on, and presetFromDocument sets it back from Filterart.
    for (const FilterFamily& family : filterFamilies)
        m_family->addItem(QString::fromUtf8(family.name));
    form->addRow(QStringLiteral("Type"), m_type);
    form->addRow(QStringLiteral("Slope"), m_slope);
    form->addRow(QStringLiteral("Function"), m_family);
    setTextId(form->labelForField(m_type), texts::AsType.id);
    setTextId(form->labelForField(m_slope), texts::AsSlope.id);
    setTextId(form->labelForField(m_family), texts::AsFunction.id);
    addField(form, QStringLiteral("edF1"), QStringLiteral("fg(Hz)"));
    addField(form, QStringLiteral("edF2"), QStringLiteral("fg Upper(Hz)"));
    // These labels exist only after addField above has named them lbF1 and lbF2.
    m_f1Label = findChild<QLabel*>(QStringLiteral("lbF1"));
    m_f2Label = findChild<QLabel*>(QStringLiteral("lbF2"));
    connect(m_type, &QComboBox::currentIndexChanged, this, &CrossoverAssistantWindow::typeChanged);
    connect(m_slope, &QComboBox::currentIndexChanged, this, &CrossoverAssistantWindow::slopeChanged);
    connect(m_family, &QComboBox::currentIndexChanged, this, &CrossoverAssistantWindow::familyChanged);
    return page;
}

QWidget* CrossoverAssistantWindow::buildEqualizerPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* typeForm = new QFormLayout;
    m_equalizer = new QComboBox(page);
    m_equalizer->setObjectName(QStringLiteral("cbEqualizer"));
    // inputs() casts the index to AssistEqualizer. equalizerChanged treats 0 as none, 1 as RC and
    // 2 as RC plus RLC.
    m_equalizer->addItems({QStringLiteral("---"), QStringLiteral("RC (Z)"), QStringLiteral("RC (Z) + RLC (fr)")});
    m_equalizer->setToolTip(tr("An impedance equalizer across the driver: a Zobel (RC), and a resonance trap (RLC)"));
    connect(m_equalizer, &QComboBox::currentIndexChanged, this, &CrossoverAssistantWindow::equalizerChanged);
    typeForm->addRow(QStringLiteral("Type"), m_equalizer);
    setTextId(typeForm->labelForField(m_equalizer), texts::AsType.id);
    layout->addLayout(typeForm);
    // readDriverValues later appends the driver's name to this title.
    m_curveGroup = new QGroupBox(text(1316), page);
    auto* form = new QFormLayout(m_curveGroup);
    addField(form, QStringLiteral("edRe"), QStringLiteral("Re (Ohm)"));
    addField(form, QStringLiteral("edLe"), QStringLiteral("Le (mH)"));
    addField(form, QStringLiteral("edFmc"), QStringLiteral("fmc"));
    addField(form, QStringLiteral("edQmc"), QStringLiteral("Qmc"));
    addField(form, QStringLiteral("edQec"), QStringLiteral("Qec"));
    m_freeAir = new QCheckBox(QStringLiteral("use free air parameter "), m_curveGroup);
    setTextId(m_freeAir, texts::AsFreeAir.id);
    m_freeAir->setObjectName(QStringLiteral("chkFreeAir"));
    form->addRow(m_freeAir);
    auto* read = new QPushButton(QStringLiteral("Read driver values"), m_curveGroup);
    setTextId(read, texts::AsReadDriver.id);
    read->setObjectName(QStringLiteral("sbTHS"));
    read->setToolTip(tr("Take Re and Le (and the free-air values) of the driver database's driver"));
    connect(read, &QPushButton::clicked, this, &CrossoverAssistantWindow::readDriverValues);
    form->addRow(read);
    layout->addWidget(m_curveGroup);
    layout->addStretch(1);
    return page;
}

QWidget* CrossoverAssistantWindow::buildImpedancePage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    addField(form, QStringLiteral("edZ1"), QStringLiteral("Z1(Ohm) - to fg/Lower(Hz) "));
    addField(form, QStringLiteral("edZ2"), QStringLiteral("Z Upper (Ohm)"));
    m_z2Label = findChild<QLabel*>(QStringLiteral("lbZ2"));
    m_readZ = new QPushButton(page);
    m_readZ->setObjectName(QStringLiteral("bset2"));
    m_readZ->setToolTip(tr("Read the driver model's impedance at the crossover frequencies"));
    connect(m_readZ, &QPushButton::clicked, this, &CrossoverAssistantWindow::ReadZ);
    form->addRow(m_readZ);
    return page;
}

QWidget* CrossoverAssistantWindow::buildOptionsPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    auto* divider = new QWidget(page);
    auto* dividerRow = new QHBoxLayout(divider);
    dividerRow->setContentsMargins(0, 0, 0, 0);
    m_levelDivider = new QCheckBox(QStringLiteral("enable"), divider);
    setTextId(m_levelDivider, texts::AsEnable.id);
    m_levelDivider->setObjectName(QStringLiteral("chkDivider"));
    m_attenuation = new QComboBox(divider);
    m_attenuation->setObjectName(QStringLiteral("cbAttenuation"));
    // Items run from 0 to 20 dB, so an item's index equals its dB value. Entries below 5 carry a
    // trailing space, which inputs() trims; the default is index 4, "-4 ".
    for (int db = 0; db <= 20; ++db)
        m_attenuation->addItem(db < 5 ? QStringLiteral("-%1 ").arg(db) : QStringLiteral("-%1").arg(db));
    m_attenuation->setCurrentIndex(4);
    dividerRow->addWidget(m_levelDivider);
    dividerRow->addWidget(m_attenuation, 1);
    form->addRow(tr("Level divider (dB)"), divider);
    setTextId(form->labelForField(divider), texts::AsLevelDivider.id);
    QLineEdit* resistance = addField(form, QStringLiteral("edLmOhm"), QStringLiteral("Series Inductance R  (mOhm)"));
    setTextId(form->labelForField(resistance), texts::AsSeriesResistance.id);
    // Finishing an edit writes the value to the config at once; changeEvent and Schematic store it
    // as well.
    connect(resistance, &QLineEdit::editingFinished, this, &CrossoverAssistantWindow::storeInductorResistance);
    m_autoPolarity = new QCheckBox(QStringLiteral("Auto"), page);
    m_autoPolarity->setObjectName(QStringLiteral("chkAutoPolarity"));
    m_autoPolarity->setToolTip(tr("Connect the driver inverted where slope and way call for it"));
    form->addRow(tr("Polarity"), m_autoPolarity);
    setTextId(form->labelForField(m_autoPolarity), texts::AsPolarity.id);
    m_channel = new QComboBox(page);
    m_channel->setObjectName(QStringLiteral("cbChannel"));
    // Channels 1 to 6; index plus one is the channel number.
    for (int k = 1; k <= 6; ++k)
        m_channel->addItem(QString::number(k));
    form->addRow(QStringLiteral("xy Channel"), m_channel);
    setTextId(form->labelForField(m_channel), texts::AsChannel.id);
    return page;
}

void CrossoverAssistantWindow::connectEditor(CrossoverWindow& editor, AppConfig& config, UserDialogs& dialogs)
{
    m_editor = &editor;
    m_config = &config;
    m_dialogs = &dialogs;
    // Shows the configured series resistance in milliohm.
    field(QStringLiteral("edLmOhm"))->setText(QString::number(config.fwEditor.LmOhm));
}

AssistantInputs CrossoverAssistantWindow::inputs() const
{
    AssistantInputs in;
    // Must follow the item order of m_type. std::max turns -1 (no selection) into 0, and at()
    // checks the index range.
    const std::array<AssistFilterType, 3> types = {AssistFilterType::HighPass, AssistFilterType::LowPass,
                                                   AssistFilterType::BandPass};
    in.type = types.at(std::max(0, m_type->currentIndex()));
    // Gives an order of 1 to 4.
    in.order = m_slope->currentIndex() + 1;
    in.family = m_family->currentIndex();
    in.f1 = field(QStringLiteral("edF1"))->text();
    in.f2 = field(QStringLiteral("edF2"))->text();
    in.z1 = field(QStringLiteral("edZ1"))->text();
    in.z2 = field(QStringLiteral("edZ2"))->text();
    in.equalizer = static_cast<AssistEqualizer>(std::max(0, m_equalizer->currentIndex()));
    in.re = field(QStringLiteral("edRe"))->text();
    in.le = field(QStringLiteral("edLe"))->text();
    in.fmc = field(QStringLiteral("edFmc"))->text();
    in.qmc = field(QStringLiteral("edQmc"))->text();
    in.qec = field(QStringLiteral("edQec"))->text();
    in.levelDivider = m_levelDivider->isChecked();
    // Trimming makes the padded entries for 0 to 4 dB match the others, e.g. "-4 " becomes "-4".
    in.attenuation = m_attenuation->currentText().trimmed();
    in.inductorResistance = field(QStringLiteral("edLmOhm"))->text();
    in.autoPolarity = m_autoPolarity->isChecked();
    // Without a project the first way is assumed.
    in.currentWay = m_project ? m_project->currentWay : 1;
    return in;
}

void CrossoverAssistantWindow::typeChanged()
{
    // Only band-pass (index 2) uses a lower and an upper frequency and impedance; the other types
    // show one of each with their own captions.
    const bool bandPass = m_type->currentIndex() == 2;
    m_f1Label->setText(bandPass ? QStringLiteral("fg Lower(Hz)") : QStringLiteral("f(Hz)"));
    m_f2Label->setVisible(bandPass);
    field(QStringLiteral("edF2"))->setVisible(bandPass);
    m_z2Label->setVisible(bandPass);
    field(QStringLiteral("edZ2"))->setVisible(bandPass);
    findChild<QLabel*>(QStringLiteral("lbZ1"))
        ->setText(bandPass ? QStringLiteral("Z Lower (Ohm)") : QStringLiteral("Z1(Ohm) - to fg/Lower(Hz) "));
}

void CrossoverAssistantWindow::slopeChanged()
{
    // Setting the slope below re-emits currentIndexChanged; the flag keeps that call from checking
    // again.
    if (m_adjusting)
        return;
    int order = m_slope->currentIndex() + 1;
    // order is a modifiable local, and afterwards the slope is set from it. A message means the
    // family and order combination was rejected; the third argument, true, marks that the slope
    // was changed.
    if (const auto message = linkwitzRileyRule(m_family->currentIndex(), order, true)) {
        m_adjusting = true;
        m_slope->setCurrentIndex(order - 1);
        m_adjusting = false;
        if (m_dialogs)
            m_dialogs->information(*message);
    }
}

void CrossoverAssistantWindow::familyChanged()
{
    if (m_adjusting)
        return;
    int order = m_slope->currentIndex() + 1;
    // The same check as in slopeChanged, with false marking that the family was changed. The
    // result is applied to the slope, never to the family.
    if (const auto message = linkwitzRileyRule(m_family->currentIndex(), order, false)) {
        m_adjusting = true;
        m_slope->setCurrentIndex(order - 1);
        m_adjusting = false;
        if (m_dialogs)
            m_dialogs->information(*message);
    }
}

void CrossoverAssistantWindow::equalizerChanged()
{
    // Without an editor and dialogs no model can be switched and no question asked. Choosing none
    // (index 0) needs nothing more.
    if (m_adjusting || !m_editor || !m_dialogs)
        return;
    const int chosen = m_equalizer->currentIndex();
    if (chosen == 0)
        return;
    // An equalizer works on the driver's impedance: the editor switches to the "Z" model.
    DriverModelSettings model = m_editor->document().simu;
    if (model.model != DriverModel::Parametric) {
        model.model = DriverModel::Parametric;
        model.fillImpedanceTableDefaults();
        m_editor->editor().setDriverModel(model);
    }
    // Fills Re and Le, and with free-air values also fmc, Qmc and Qec, before they are checked
    // below.
    readDriverValues();
    const AssistantInputs in = inputs();
    m_adjusting = true;
    // Falls back one step at a time. RC plus RLC needs positive Qec, Qmc and fmc. If any is
    // missing and the user answers no, the choice drops to RC, which then needs positive Re and
    // Le, or drops to none after another no. Example: index 2 with Re and Le filled but no Q
    // values, answered no, ends at 1. The flag keeps these programmatic changes from re-entering
    // this handler.
    if (chosen == 2 && !(positive(in.qec) && positive(in.qmc) && positive(in.fmc)) &&
        !m_dialogs->askYesNo(text(1330)))
        m_equalizer->setCurrentIndex(1);
    if (m_equalizer->currentIndex() == 1 && !(positive(in.re) && positive(in.le)) && !m_dialogs->askYesNo(text(1331)))
        m_equalizer->setCurrentIndex(0);
    m_adjusting = false;
}

// m_page holds the page being left. When the check of that page fails, the tab is set back to it.
// The flag makes the currentChanged this emits just record the page, with no new check. Without
// dialogs, pages change unchecked.
void CrossoverAssistantWindow::pageChanged(int page)
{
    if (m_adjusting || !m_dialogs) {
        m_page = page;
        return;
    }
    const int left = m_page;
    QString problem;
    if (left == 0)
        problem = checkFrequencyPage(inputs());
    else if (left == 2)
        problem = checkImpedancePage(inputs());
    if (!problem.isEmpty()) {
        m_dialogs->showErrorBox(problem);
        m_adjusting = true;
        m_pages->setCurrentIndex(left);
        m_adjusting = false;
        return;
    }
    m_page = page;
}

void CrossoverAssistantWindow::storeInductorResistance()
{
    if (!m_config)
        return;
    bool ok = false;
    // Only a whole number is accepted: "100" is stored, while "0.1" or an empty field resets the
    // value to 100 milliohm and reports an error.
    const int milliohm = field(QStringLiteral("edLmOhm"))->text().trimmed().toInt(&ok);
    if (ok) {
        m_config->fwEditor.LmOhm = milliohm;
        return;
    }
    m_config->fwEditor.LmOhm = 100;
    if (m_dialogs)
        m_dialogs->showErrorBox(QStringLiteral("L default resistor value wrong"));
}

void CrossoverAssistantWindow::changeEvent(QEvent* event)
{
    // Stores the resistance when the dialog loses activation, in case editingFinished has not
    // fired.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        storeInductorResistance();
    QDialog::changeEvent(event);
}

void CrossoverAssistantWindow::readDriverValues()
{
    // Does nothing until both the driver database and the dialogs are known.
    if (!m_drivers || !m_dialogs)
        return;
    const DriverValueEditor& rows = m_drivers->editor();
    const QString name = rows.value(DriverValueEditor::Name);
    field(QStringLiteral("edRe"))->setText(rows.value(DriverValueEditor::Re));
    field(QStringLiteral("edLe"))->setText(rows.value(DriverValueEditor::Le));
    if (m_freeAir->isChecked()) {
        field(QStringLiteral("edQec"))->setText(rows.value(DriverValueEditor::Qes));
        field(QStringLiteral("edQmc"))->setText(rows.value(DriverValueEditor::Qms));
        field(QStringLiteral("edFmc"))->setText(rows.value(DriverValueEditor::Fs));
    }
    // The title shows the catalogued caption followed by at most driverNameLength characters of
    // the driver's name.
    m_curveGroup->setTitle(text(1316) + QStringLiteral(": ") + name.left(driverNameLength));
    m_dialogs->information(text(1332) + name);
    // For RC plus RLC the fmc, Qmc and Qec values come only from free-air parameters. Without
    // them, the three fields are cleared, so a later positive() check on them fails.
    if (m_equalizer->currentIndex() == 2) {
        if (m_freeAir->isChecked()) {
            m_dialogs->information(text(1322));
        } else {
            m_dialogs->information(text(1323));
            for (const char* name : {"edQec", "edQmc", "edFmc"})
                field(QString::fromLatin1(name))->clear();
        }
    }
}

// Fills the pages from the editor's design figures. m_adjusting keeps the slope and family
// handlers from checking or showing messages while presetting. Requires m_editor, which
// openForEditor checks.
void CrossoverAssistantWindow::presetFromDocument()
{
    const FWDocument& d = m_editor->document();
    const TFWBasis& b = d.basis;
    m_adjusting = true;
    field(QStringLiteral("edF1"))->setText(number(b.fu, 0));
    field(QStringLiteral("edZ1"))->setText(number(b.Zu, 1));
    field(QStringLiteral("edF2"))->setText(number(b.fo, 0));
    field(QStringLiteral("edZ2"))->setText(number(b.Zo, 1));
    // Values outside the combo ranges leave the current choice as it is.
    if (b.Filterart >= 0 && b.Filterart < m_family->count())
        m_family->setCurrentIndex(b.Filterart);
    // Filtertyp 1 selects index 0, 2 selects index 1 and 4 selects band-pass (index 2); any other
    // value keeps the current type.
    if (b.Filtertyp == 1 || b.Filtertyp == 2 || b.Filtertyp == 4)
        m_type->setCurrentIndex(b.Filtertyp == 1 ? 0 : (b.Filtertyp == 2 ? 1 : 2));
    // dB per octave maps to a slope index as dB / 6 - 1, e.g. 12 gives 1 and 24 gives 3. Integer
    // division maps 15 to index 1.
    if (b.FilterOrdnungdB >= 6 && b.FilterOrdnungdB <= 24)
        m_slope->setCurrentIndex(b.FilterOrdnungdB / 6 - 1);
    // The magnitude is rounded, e.g. -3.6 dB gives index 4 with the divider on. 0 dB turns the
    // divider off, and values above 20 change neither control.
    const int db = static_cast<int>(std::lround(std::abs(b.db)));
    if (db < m_attenuation->count()) {
        m_attenuation->setCurrentIndex(db);
        m_levelDivider->setChecked(db != 0);
    }
    m_adjusting = false;
    // Updates captions and visibility for the preset type.
    typeChanged();
}

// Starts on page 0. The flag stops the tab change from checking the page last left, and m_page is
// reset to match. Only an editor that has a file name presets the fields.
void CrossoverAssistantWindow::openForEditor()
{
    if (!m_editor)
        return;
    m_adjusting = true;
    m_pages->setCurrentIndex(0);
    m_page = 0;
    m_adjusting = false;
    if (m_editor->editor().hasFileName())
        presetFromDocument();
    // The button names the model currently chosen in the simulation panel.
    m_readZ->setText(QStringLiteral("Read from model  <") + m_editor->simulationPanel()->modelChoice()->currentText() +
                     QLatin1Char('>'));
    show();
    raise();
    activateWindow();
}

// Stores the resistance first, so buildCrossover reads the value now in the field from the config.
// The build and the part display run inside one editor edit, so the whole result is a single undo
// step.
bool CrossoverAssistantWindow::Schematic()
{
    if (!m_editor || !m_config || !m_dialogs)
        return false;
    storeInductorResistance();
    m_editor->displayChoice()->setCurrentIndex(0);
    const AssistantInputs in = inputs();
    AssistBuild result;
    CrossoverEditor& editor = m_editor->editor();
    editor.edit(tr("Filter Wizard"), [&](FWDocument& d) {
        result = buildCrossover(d, in, assistantTemplateDirectory(), *m_config, *m_dialogs);
        editor.ZeigeBauteile();
    });
    // The title is set even when the template was missing, though nothing was built.
    if (result.templateMissing)
        editor.setUnnamed(QStringLiteral("Simulation :"));
    if (!result.built)
        return false;
    editor.setUnnamed(QStringLiteral("Simulation :"));
    m_editor->simulationPanel()->showDriverModel(editor.document().simu);

    // A channel that already holds a curve is kept: the run goes into the next one.
    int channel = m_channel->currentIndex() + 1;
    if (m_editor->diagram() && m_editor->diagram()->channel(channel).DATAxCount > 2)
        channel = channel % DiagramModel::lastUserChannel + 1;
    if (m_editor->simulationPanel()->autoImport())
        channel = 1;
    // Both channel choices are set to the same channel before the run starts, and accept() then
    // closes the dialog.
    m_channel->setCurrentIndex(channel - 1);
    m_editor->simulationPanel()->channelChoice()->setCurrentIndex(channel - 1);
    m_editor->StartSimu();
    accept();
    return true;
}

// Runs the driver model's impedance on a scratch document and diagram, then reads values off the
// curve.
bool CrossoverAssistantWindow::ReadZ()
{
    if (!m_editor || !m_dialogs)
        return false;
    AssistantInputs in = inputs();
    // A missing or non-positive f1 is replaced by 1000 Hz, and the field shows it.
    if (!positive(in.f1)) {
        in.f1 = QStringLiteral("1000");
        field(QStringLiteral("edF1"))->setText(in.f1);
    }
    // The driver model's impedance alone, run on a document and diagram of its own: the editor's
    // crossover and the diagram's channels stay as they are.
    FWDocument driverOnly;
    driverOnly.simu = m_editor->document().simu;
    auto scratch = DiagramModel::create();
    CrossoverSimulation simulation(*scratch);
    SimulationChoice choice;
    choice.display = SimuDisplay::Impedance;
    choice.impedanceOption = ImpedanceOption::DriverOnly;
    // The scratch diagram's channel 6 receives the curve read below.
    choice.channel = 6;
    choice.autoY = false;
    if (!simulation.StartSimu(driverOnly, choice, *m_dialogs))
        return false;
    const tdata& curve = scratch->channel(6);
    // No data in the fifth count entry of the simulation's output is treated as no impedance
    // curve, and reported.
    if (simulation.ddeData().count[4] == 0) {
        m_dialogs->showErrorBox(text(1325) + QLatin1Char('\n') + text(1326) + QLatin1Char('\n') + text(1327));
        return false;
    }
    // Writes the impedance at the given frequency into target with two decimals. Unparsable
    // frequency text is passed as 0.0, and a frequency outside the curve gets its own message.
    auto read = [&](const QString& frequency, QLineEdit* target) {
        ReadZProblem problem = ReadZProblem::None;
        const auto z = impedanceAt(curve.DATAx.data(), curve.DATAy.data(), int(curve.DATAxCount),
                                   parseNumberText(frequency).value_or(0.0), &problem);
        if (z) {
            target->setText(number(*z, 2));
            return true;
        }
        if (problem == ReadZProblem::OutOfRange)
            m_dialogs->showErrorBox(text(1328));
        else
            m_dialogs->showErrorBox(QStringLiteral("Missing impedancy values \"gg\""));
        return false;
    };
    if (!read(in.f1, field(QStringLiteral("edZ1"))))
        return false;
    // The upper impedance is read only for band-pass with a positive upper frequency.
    if (in.type == AssistFilterType::BandPass && positive(in.f2) && !read(in.f2, field(QStringLiteral("edZ2"))))
        return false;
    // Brings the dialog back in front after the simulation run.
    raise();
    return true;
}
