/*
 * Builds the calculator window's widgets: a driver panel, pages for sealed, vented, radiator and
 * line enclosures, and two tool bars. Each field widget gets a Binding record that holds its kind
 * and a pointer to its member of EnclosureCalculatorFields. The lambda connected to the widget
 * captures that record's position, so userEdited knows which field changed. Widgets built directly
 * here, such as the sealed modes, the two editable combo boxes, the input-volume button and yAuto,
 * append their records by hand in the same form. Buttons and actions call calculator operations
 * through runOperation or through window methods.
 */
#include "enclosure/ui/enclosure_calculator_binding.h"
#include "enclosure/ui/enclosure_calculator_window.h"

#include "diagram/diagram_model.h"
#include "enclosure/enclosure_calculator_window_texts.h"
#include "enclosure/enclosure_sim_texts.h"
#include "links/measurement_link.h"
#include "shell/app_config.h"
#include "shell/ui/widget_translation.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The widgets of the calculator window: the driver panel, the four pages and the tool bars. Each
// field's widget is bound to its field (`m_bindings`); the window's other file shows and edits them.

namespace {

// An id above zero registers the label for translation. An id of 0 keeps fixed text such as units
// or symbols. A buddy makes the label's shortcut key move focus to that widget.
QLabel* caption(const QString& text, int id, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(text);
    if (id > 0)
        setTextId(label, id);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

// Takes the English text and id together from a TextDef, so the caption and its translation id
// always match.
QLabel* caption(const TextDef& text, QWidget* buddy = nullptr)
{
    return caption(QString::fromUtf8(text.english), text.id, buddy);
}

} // namespace

// Every bound widget's lambda stores its record's position in m_bindings. Records may therefore
// only be appended, never removed or reordered, once building has begun.
QLineEdit* EnclosureCalculatorWindow::addEdit(const QString& field,
                                              QString EnclosureCalculatorFields::*member, bool readOnly)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(field);
    edit->setReadOnly(readOnly);
    // The size read before push_back is the position the new record will take.
    const int index = int(m_bindings.size());
    m_bindings.push_back({field, Binding::Text, member, nullptr, nullptr, edit});
    // textEdited fires only for the user's typing, never for setText. Filling the fields from the
    // state therefore reports no edits.
    connect(edit, &QLineEdit::textEdited, this,
            [this, index](const QString& text) { userEdited(index, text); });
    return edit;
}

// Result labels get a binding but no signal. They only show their field and can be selected with
// the mouse for copying.
QLabel* EnclosureCalculatorWindow::addResult(const QString& field, QString EnclosureCalculatorFields::*member)
{
    auto* label = new QLabel;
    label->setObjectName(field);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(60);
    m_bindings.push_back({field, Binding::Result, member, nullptr, nullptr, label});
    return label;
}

// clicked fires only for user clicks, unlike toggled, so setting the box from the state does not
// count as an edit.
QCheckBox* EnclosureCalculatorWindow::addCheck(const QString& field, bool EnclosureCalculatorFields::*member,
                                               const QString& text, int textId)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(field);
    if (textId > 0)
        setTextId(box, textId);
    const int index = int(m_bindings.size());
    m_bindings.push_back({field, Binding::Check, nullptr, member, nullptr, box});
    connect(box, &QCheckBox::clicked, this, [this, index](bool checked) { userEdited(index, checked); });
    return box;
}

// activated fires only when the user picks an item. The offset is read from the record when the
// signal fires, so an offset set after this call, as in buildToolBar, still applies.
QComboBox* EnclosureCalculatorWindow::addChoice(const QString& field, int EnclosureCalculatorFields::*member,
                                                const QStringList& items)
{
    auto* combo = new QComboBox;
    combo->setObjectName(field);
    combo->addItems(items);
    const int index = int(m_bindings.size());
    m_bindings.push_back({field, Binding::Choice, nullptr, nullptr, member, combo});
    connect(combo, &QComboBox::activated, this,
            [this, index](int item) { userEdited(index, item + m_bindings[index].choiceOffset); });
    return combo;
}

// The callable is moved into the connected lambda. Each action is also kept in m_actions.
QAction* EnclosureCalculatorWindow::addAction(const QString& name, const QString& text, int textId,
                                              std::function<void()> run)
{
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    if (textId > 0)
        setTextId(action, textId);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    m_actions.push_back(action);
    return action;
}

// Lays out the driver's data fields in one form. Its Qts adjustment group holds a tick box, an Rg
// field and a free note.
QWidget* EnclosureCalculatorWindow::buildDriverPanel()
{
    auto* box = new QGroupBox(GetText(texts::SimuDriver));
    setTextId(box, texts::SimuDriver.id);
    box->setObjectName(QStringLiteral("gbDriver"));
    auto* form = new QFormLayout(box);
    form->setContentsMargins(6, 6, 6, 6);
    form->setVerticalSpacing(3);
    auto row = [&](QLabel* label, QWidget* field) { form->addRow(label, field); };
    using F = EnclosureCalculatorFields;
    QLineEdit* name = addEdit(QStringLiteral("Editlsp"), &F::Editlsp);
    name->setMinimumWidth(150);
    // The driver name takes a whole row with no caption.
    form->addRow(name);
    row(caption(QStringLiteral("Vas (l)"), 0), addEdit(QStringLiteral("EditVas"), &F::EditVas));
    row(caption(QStringLiteral("fs (Hz)"), 0), addEdit(QStringLiteral("Editfms"), &F::Editfms));
    row(caption(QStringLiteral("Qms"), 0), addEdit(QStringLiteral("Editqms"), &F::Editqms));
    row(caption(QStringLiteral("Qes"), 0), addEdit(QStringLiteral("Editqes"), &F::Editqes));
    row(caption(QStringLiteral("Qts"), 0), addEdit(QStringLiteral("Editqts"), &F::Editqts));
    row(caption(texts::CalcCoilLin), addEdit(QStringLiteral("editXmax"), &F::editXmax));
    row(caption(QStringLiteral("Sd (cm\u00b2)"), 0), addEdit(QStringLiteral("Editsd"), &F::Editsd));
    QLineEdit* re = addEdit(QStringLiteral("Editre"), &F::Editre);
    row(caption(QStringLiteral("Re (\u03a9)"), 0), re);
    // A new Re adjusts Qts once the user has finished typing it (typing runs no check on half a number).
    connect(re, &QLineEdit::editingFinished, this, [this] {
        // Nothing runs while showState is filling the fields or while the window is hidden.
        if (!m_showing && isVisible())
            runOperation([this] { m_calculator->EditreChange(); });
    });
    row(caption(texts::CalcPower), addEdit(QStringLiteral("EditPower"), &F::EditPower));
    QLineEdit* le = addEdit(QStringLiteral("Editle"), &F::Editle);
    le->setVisible(false);
    // The maximum SPL is only shown. The user cannot type in it.
    QLineEdit* spl = addEdit(QStringLiteral("EditmaxSPL"), &F::EditmaxSPL, true);
    row(caption(texts::CalcMaxSpl), spl);

    auto* qts = new QGroupBox(GetText(texts::CalcQtsAdjustment));
    setTextId(qts, texts::CalcQtsAdjustment.id);
    auto* qtsForm = new QFormLayout(qts);
    qtsForm->setContentsMargins(6, 4, 6, 4);
    qtsForm->addRow(addCheck(QStringLiteral("CheckBoxQtsKorrektur"), &F::CheckBoxQtsKorrektur,
                             QString::fromUtf8(texts::CalcActive.english), texts::CalcActive.id));
    qtsForm->addRow(caption(QStringLiteral("Rg (\u03a9)"), 0), addEdit(QStringLiteral("EditRl"), &F::EditRl));
    // The note has no binding. Its own handler below writes Memoqtsinfo directly.
    m_note = new QPlainTextEdit;
    m_note->setObjectName(QStringLiteral("Memoqtsinfo"));
    m_note->setFixedHeight(38);
    m_note->setToolTip(GetText(texts::CalcNote));
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        QString text = m_note->toPlainText();
        // Caps the note at 56 characters. For example, pasting 60 characters keeps the first 56.
        // setPlainText fires textChanged again, and that second pass finds 56 characters and just
        // stores them.
        if (text.size() > 56) {
            text.truncate(56);
            m_note->setPlainText(text);
        }
        m_state.fields.Memoqtsinfo = text;
    });
    qtsForm->addRow(m_note);
    form->addRow(qts);
    return box;
}

// The three mode buttons share one Choice binding, and the button ids 0, 1 and 2 are the field's
// values.
QWidget* EnclosureCalculatorWindow::buildSealedPage()
{
    using F = EnclosureCalculatorFields;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* modes = new QGroupBox(GetText(texts::CalcBasedOn));
    setTextId(modes, texts::CalcBasedOn.id);
    modes->setObjectName(QStringLiteral("VorgabeGeschlossen"));
    auto* modesLayout = new QHBoxLayout(modes);
    auto* group = new QButtonGroup(page);
    const QString modeTexts[3] = {QString::fromUtf8(texts::CalcQTotalChoice.english), QStringLiteral("Vn"),
                                  QStringLiteral("fr")};
    // The record's widget is the group box, not a single button. The buttons are reached through
    // m_sealedModes.
    const int index = int(m_bindings.size());
    m_bindings.push_back({QStringLiteral("VorgabeGeschlossen"), Binding::Choice, nullptr, nullptr,
                          &F::VorgabeGeschlossen, modes});
    for (int k = 0; k < 3; ++k) {
        m_sealedModes[k] = new QRadioButton(modeTexts[k]);
        m_sealedModes[k]->setObjectName(QStringLiteral("rbMode%1").arg(k));
        if (k == 0)
            setTextId(m_sealedModes[k], texts::CalcQTotalChoice.id);
        group->addButton(m_sealedModes[k], k);
        modesLayout->addWidget(m_sealedModes[k]);
    }
    // idClicked fires only for user clicks. Checking a button from the state therefore reports no
    // edit.
    connect(group, &QButtonGroup::idClicked, this, [this, index](int id) { userEdited(index, id); });
    layout->addWidget(modes);

    auto* form = new QFormLayout;
    form->addRow(caption(texts::CalcQTotal), addEdit(QStringLiteral("EditQ"), &F::EditQ));
    auto* damping = new QHBoxLayout;
    damping->addWidget(addCheck(QStringLiteral("CheckBoxDaempfung"), &F::CheckBoxDaempfung,
                                QString::fromUtf8(texts::CalcActive.english), texts::CalcActive.id));
    QLineEdit* percent = addEdit(QStringLiteral("EditGeschlossenDaempfung"), &F::EditGeschlossenDaempfung);
    // The damping percentage takes at most two characters, so at most 99.
    percent->setMaxLength(2);
    percent->setMaximumWidth(50);
    damping->addWidget(percent);
    damping->addStretch();
    form->addRow(caption(texts::CalcDampingPercent), damping);
    // The volume with damping is only shown. The user cannot type in it.
    form->addRow(caption(texts::CalcVolumeWithDamping),
                 addEdit(QStringLiteral("EditVolGeschlossen"), &F::EditVolGeschlossen, true));
    form->addRow(caption(texts::CalcNetVolume),
                 addEdit(QStringLiteral("Editvolnettogeschlossen"), &F::Editvolnettogeschlossen));
    form->addRow(caption(QStringLiteral("fr (Hz)"), 0),
                 addEdit(QStringLiteral("Editfrgeschlossen"), &F::Editfrgeschlossen));
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* EnclosureCalculatorWindow::buildVentedPage()
{
    using F = EnclosureCalculatorFields;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* port = new QGroupBox(GetText(texts::CalcPort));
    setTextId(port, texts::CalcPort.id);
    auto* portLayout = new QFormLayout(port);
    QComboBox* shape =
        addChoice(QStringLiteral("ComboBoxKanal"), &F::ComboBoxKanal,
                  {GetText(texts::CalcRound), GetText(texts::CalcSquare), GetText(texts::CalcArea)});
    portLayout->addRow(caption(texts::CalcPort, shape), shape);

    // The round-port and square-port inputs sit in separate container widgets, so each set can be
    // shown or hidden as a whole.
    m_roundGroup = new QWidget;
    auto* round = new QFormLayout(m_roundGroup);
    round->setContentsMargins(0, 0, 0, 0);
    // The diameter is an editable combo bound as ComboText. Its preset items are only suggestions,
    // and any typed text is stored.
    auto* diameter = new QComboBox;
    diameter->setObjectName(QStringLiteral("editdurchmesser"));
    diameter->setEditable(true);
    diameter->addItems(
        {QStringLiteral("3,5"), QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("10")});
    const int diameterIndex = int(m_bindings.size());
    m_bindings.push_back({QStringLiteral("editdurchmesser"), Binding::ComboText, &F::editdurchmesser, nullptr,
                          nullptr, diameter});
    // The signal is connected after addItems, so filling the list reports nothing. After that it
    // fires for typing, for picking an item and for changes made in code.
    connect(diameter, &QComboBox::currentTextChanged, this,
            [this, diameterIndex](const QString& text) { userEdited(diameterIndex, text); });
    round->addRow(caption(texts::CalcDiameter, diameter), diameter);
    portLayout->addRow(m_roundGroup);

    m_squareGroup = new QWidget;
    auto* square = new QFormLayout(m_squareGroup);
    square->setContentsMargins(0, 0, 0, 0);
    square->addRow(caption(texts::CalcWidth), addEdit(QStringLiteral("EditBreite"), &F::EditBreite));
    square->addRow(caption(texts::CalcHeight), addEdit(QStringLiteral("EditHoehe"), &F::EditHoehe));
    portLayout->addRow(m_squareGroup);
    portLayout->addRow(caption(texts::CalcPortArea),
                       addEdit(QStringLiteral("Editbassreflexkanal"), &F::Editbassreflexkanal));
    layout->addWidget(port);

    auto* box = new QGroupBox(GetText(texts::CalcResults));
    setTextId(box, texts::CalcResults.id);
    auto* form = new QFormLayout(box);
    // The input-volume button is bound like a check box, but its click goes to toggleInputVolume
    // rather than straight to userEdited.
    m_inputVolume = new QToolButton;
    m_inputVolume->setObjectName(QStringLiteral("sbBassreflext_inputvol"));
    m_inputVolume->setText(GetText(texts::CalcInputVolume));
    setTextId(m_inputVolume, texts::CalcInputVolume.id);
    m_inputVolume->setCheckable(true);
    const int inputIndex = int(m_bindings.size());
    m_bindings.push_back({QStringLiteral("sbBassreflext_inputvol"), Binding::Check, nullptr,
                          &F::sbBassreflext_inputvol, nullptr, m_inputVolume});
    connect(m_inputVolume, &QToolButton::clicked, this,
            [this, inputIndex] { toggleInputVolume(inputIndex); });
    auto* volume = new QHBoxLayout;
    // The vented volume is only shown. The user cannot type in it.
    volume->addWidget(addEdit(QStringLiteral("EditBassreflexVolumen"), &F::EditBassreflexVolumen, true));
    volume->addWidget(m_inputVolume);
    form->addRow(caption(texts::CalcVolume), volume);
    form->addRow(caption(QStringLiteral("fu (Hz)"), 0),
                 addResult(QStringLiteral("Editbassreflexf3"), &F::Editbassreflexf3));
    form->addRow(caption(QStringLiteral("fb (Hz)"), 0),
                 addResult(QStringLiteral("EditBassreflexfb"), &F::EditBassreflexfb));
    form->addRow(caption(texts::CalcPortLength),
                 addResult(QStringLiteral("LabelBassreflexKanallaenge"), &F::LabelBassreflexKanallaenge));
    form->addRow(caption(texts::CalcRipple),
                 addResult(QStringLiteral("LabelBassreflexRibble"), &F::LabelBassreflexRibble));
    form->addRow(addCheck(QStringLiteral("acSimuPortResonanz"), &F::acSimuPortResonanz,
                          QString::fromUtf8(texts::CalcPortResonance.english), texts::CalcPortResonance.id));
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

QWidget* EnclosureCalculatorWindow::buildRadiatorPage()
{
    using F = EnclosureCalculatorFields;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* buttons = new QHBoxLayout;
    auto* fromDb = new QPushButton(GetText(texts::CalcFromDriverDb));
    fromDb->setObjectName(QStringLiteral("buPassivFromDb"));
    setTextId(fromDb, texts::CalcFromDriverDb.id);
    // Both buttons fill the radiator fields from a different source.
    connect(fromDb, &QPushButton::clicked, this, [this] { radiatorFromDatabase(); });
    auto* fromProject = new QPushButton(GetText(texts::CalcFromProject));
    fromProject->setObjectName(QStringLiteral("buPassivFromProject"));
    setTextId(fromProject, texts::CalcFromProject.id);
    connect(fromProject, &QPushButton::clicked, this, [this] { radiatorFromProject(); });
    buttons->addWidget(fromDb);
    buttons->addWidget(fromProject);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* form = new QFormLayout;
    form->addRow(caption(texts::CalcRadiatorName), addResult(QStringLiteral("stpassiv"), &F::stpassiv));
    form->addRow(caption(QStringLiteral("fsp (Hz)"), 0), addEdit(QStringLiteral("edfsp"), &F::edfsp));
    form->addRow(caption(QStringLiteral("Mmp (g)"), 0), addEdit(QStringLiteral("edmmp"), &F::edmmp));
    form->addRow(caption(QStringLiteral("Qmp"), 0), addEdit(QStringLiteral("edqmp"), &F::edqmp));
    form->addRow(caption(QStringLiteral("Sdp (cm\u00b2)"), 0), addEdit(QStringLiteral("edsdp"), &F::edsdp));
    form->addRow(caption(QStringLiteral("Xpmax (mm)"), 0), addEdit(QStringLiteral("edXpmax"), &F::edXpmax));
    form->addRow(caption(texts::CalcPlannedVolume), addEdit(QStringLiteral("edpassivvol"), &F::edpassivvol));
    // The step is stored as the item's position with offset 0. For example, choosing "4" stores 2,
    // and "-" stores 0.
    QComboBox* step = addChoice(QStringLiteral("cbPassivVolOffset"), &F::cbPassivVolOffset,
                                {QStringLiteral("-"), QStringLiteral("2"), QStringLiteral("4"),
                                 QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("10")});
    form->addRow(caption(texts::CalcVolumeStep, step), step);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* EnclosureCalculatorWindow::buildLinePage()
{
    using F = EnclosureCalculatorFields;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    form->addRow(caption(texts::CalcDriverWidth),
                 addEdit(QStringLiteral("Editwandlerbreite"), &F::Editwandlerbreite));
    // The panel thickness combo works like the diameter combo: ComboText, editable, and connected
    // after its items are added.
    auto* wood = new QComboBox;
    wood->setObjectName(QStringLiteral("ComboBoxholz"));
    wood->setEditable(true);
    wood->addItems({QStringLiteral("16"), QStringLiteral("19"), QStringLiteral("22"), QStringLiteral("25")});
    const int woodIndex = int(m_bindings.size());
    m_bindings.push_back(
        {QStringLiteral("ComboBoxholz"), Binding::ComboText, &F::ComboBoxholz, nullptr, nullptr, wood});
    connect(wood, &QComboBox::currentTextChanged, this,
            [this, woodIndex](const QString& text) { userEdited(woodIndex, text); });
    form->addRow(caption(texts::CalcPanelThickness, wood), wood);
    auto* width = new QHBoxLayout;
    width->addWidget(addEdit(QStringLiteral("EditTransGehBreit"), &F::EditTransGehBreit));
    auto* widthButton = new QPushButton(GetText(texts::CalcWidthButton));
    widthButton->setObjectName(QStringLiteral("buTransGehBreit"));
    setTextId(widthButton, texts::CalcWidthButton.id);
    connect(widthButton, &QPushButton::clicked, this,
            [this] { runOperation([this] { m_calculator->calculateEnclosureWidth(); }); });
    width->addWidget(widthButton);
    form->addRow(caption(texts::CalcOuterWidth), width);
    form->addRow(caption(QStringLiteral("RF"), 0), addEdit(QStringLiteral("Editrf"), &F::Editrf));
    form->addRow(caption(texts::CalcVortexFactor), addEdit(QStringLiteral("Editvf"), &F::Editvf));
    auto* defaults = new QPushButton(GetText(texts::CalcDefault));
    defaults->setObjectName(QStringLiteral("buTlDefault"));
    setTextId(defaults, texts::CalcDefault.id);
    connect(defaults, &QPushButton::clicked, this, [this] {
        runOperation([this] {
            // The defaults are set first, so the factors then written to the configuration are the
            // defaults themselves.
            m_calculator->setLineDefaults();
            m_calculator->storeLineFactors(m_config);
        });
    });
    form->addRow(QString(), defaults);
    form->addRow(caption(texts::CalcLineResonance), addEdit(QStringLiteral("Editfs"), &F::Editfs));
    layout->addLayout(form);

    auto* results = new QGroupBox(GetText(texts::CalcResults));
    setTextId(results, texts::CalcResults.id);
    auto* resultLayout = new QFormLayout(results);
    resultLayout->addRow(addResult(QStringLiteral("flaecheanfang"), &F::flaecheanfang));
    resultLayout->addRow(addResult(QStringLiteral("flaecheende"), &F::flaecheende));
    resultLayout->addRow(addResult(QStringLiteral("kanaltiefeanfang"), &F::kanaltiefeanfang));
    resultLayout->addRow(addResult(QStringLiteral("kanaltiefeende"), &F::kanaltiefeende));
    resultLayout->addRow(caption(texts::CalcMinimumDepth),
                         addResult(QStringLiteral("Labeltranstiefebox"), &F::Labeltranstiefebox));
    resultLayout->addRow(caption(texts::CalcLineLength), addResult(QStringLiteral("Linelang"), &F::Linelang));
    layout->addWidget(results);
    layout->addStretch();
    return page;
}

void EnclosureCalculatorWindow::buildToolBar()
{
    using F = EnclosureCalculatorFields;
    // The calculator bar and the driver bar are fixed in place, and a tool bar break puts them on
    // separate rows.
    QToolBar* bar = addToolBar(QStringLiteral("Calculator"));
    bar->setObjectName(QStringLiteral("tbCalculator"));
    bar->setMovable(false);
    QAction* calc = addAction(QStringLiteral("acCalculate"), GetText(texts::CalcCalculate),
                              texts::CalcCalculate.id, [this] { calculate(); });
    // F9 runs the calculation from anywhere in the window.
    calc->setShortcut(QKeySequence(Qt::Key_F9));
    bar->addAction(calc);
    bar->addSeparator();
    bar->addWidget(caption(texts::CalcView));
    // The view list starts with a single placeholder item.
    m_views = addChoice(QStringLiteral("cbSimulationR"), &F::cbSimulationR, {QStringLiteral("n/a")});
    m_views->setMinimumWidth(140);
    bar->addWidget(m_views);
    bar->addWidget(caption(texts::CalcChannel));
    QStringList channels;
    // The channel numbers run from firstUserChannel to lastUserChannel, both included.
    for (int k = DiagramModel::firstUserChannel; k <= DiagramModel::lastUserChannel; ++k)
        channels << QString::number(k);
    m_channel = addChoice(QStringLiteral("cbxyKanalRE"), &F::cbxyKanalRE, channels);
    // The offset applies to the binding just appended, the channel combo. Item k then stores
    // firstUserChannel + k.
    m_bindings.back().choiceOffset = DiagramModel::firstUserChannel;
    bar->addWidget(m_channel);
    // The action's own callable is empty. Its check state reaches the field through the separate
    // triggered connection below.
    QAction* yAuto = addAction(QStringLiteral("acVolumenyAuto"), QStringLiteral("yAuto"), 0, [] {});
    yAuto->setCheckable(true);
    const int yIndex = int(m_bindings.size());
    // This binding has no widget, because the value lives in a checkable action rather than a
    // QWidget.
    m_bindings.push_back(
        {QStringLiteral("acVolumenyAuto"), Binding::Check, nullptr, &F::acVolumenyAuto, nullptr, nullptr});
    connect(yAuto, &QAction::triggered, this, [this, yIndex](bool checked) { userEdited(yIndex, checked); });
    bar->addAction(yAuto);
    bar->addSeparator();
    bar->addAction(addAction(QStringLiteral("acTransfer2Proj"), GetText(texts::CalcToProject),
                             texts::CalcToProject.id, [this] { transferToProject(); }));
    QAction* printAction = addAction(QStringLiteral("acPrint"), GetText(texts::CalcPrint),
                                     texts::CalcPrint.id, [this] { print(); });
    printAction->setShortcut(QKeySequence::Print);
    bar->addAction(printAction);

    addToolBarBreak();
    QToolBar* tools = addToolBar(QStringLiteral("Driver"));
    tools->setObjectName(QStringLiteral("tbDriver"));
    tools->setMovable(false);
    tools->addAction(addAction(QStringLiteral("acReloadTs"), GetText(texts::CalcReloadTs),
                               texts::CalcReloadTs.id, [this] { reloadDriver(); }));
    tools->addAction(addAction(QStringLiteral("acTwoParallel"), GetText(texts::CalcTwoParallel),
                               texts::CalcTwoParallel.id, [this] {
                                   // The operation runs first. Only then are the Vas and Re fields
                                   // marked yellow, and showMarks repaints the marks.
                                   runOperation([this] { m_calculator->zweiTreiberParallel(); });
                                   m_yellowVasRe = true;
                                   showMarks();
                               }));
    tools->addAction(addAction(QStringLiteral("acRg"), QStringLiteral("Rg"), 0, [this] {
        // The Rg prompt starts from the Rg value in the configuration.
        runOperation([this] { m_calculator->askDefaultRg(m_config.volumen.Rg); });
    }));
    tools->addAction(addAction(QStringLiteral("acAssistant"), QStringLiteral("Assistent"), 0, [this] {
        // The assistant opens only when the user confirms and the window has a callback for
        // opening it.
        if (m_calculator->confirmAssistant() && m_openAssistant)
            m_openAssistant();
    }));
    QAction* undo = m_undo.createUndoAction(this, GetText(texts::CalcUndo));
    undo->setObjectName(QStringLiteral("acUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_undo.createRedoAction(this, GetText(texts::CalcRedo));
    redo->setObjectName(QStringLiteral("acRedo"));
    redo->setShortcut(QKeySequence::Redo);
    // The undo texts carry the field's name; they are not translated.
    m_actions.push_back(undo);
    m_actions.push_back(redo);
    tools->addAction(undo);
    tools->addAction(redo);

    tools->addSeparator();
    auto* import = new QToolButton;
    import->setObjectName(QStringLiteral("buAkustraImport"));
    import->setText(GetText(texts::CalcImportXy));
    setTextId(import, texts::CalcImportXy.id);
    // Does nothing without a measurement link and a diagram. The target is the diagram channel
    // chosen in cbxyKanalRE.
    connect(import, &QToolButton::clicked, this, [this] {
        if (!m_link || !m_diagram)
            return;
        const int target = m_state.fields.cbxyKanalRE;
        // Passes the import channel's list position plus one. On success the target channel is
        // made visible and the diagram updated. On failure the error names that same number.
        if (m_link->ImportAkustrabuAkustra(m_importChannel->currentIndex() + 1, m_diagram->channel(target),
                                           m_dialogs)) {
            m_diagram->channel(target).DATAVISIBLE = true;
            m_diagram->StdDaten();
        } else {
            m_dialogs.showErrorBox(GetText(texts::CalcMeasurementImportFailed) +
                                   QString::number(m_importChannel->currentIndex() + 1));
        }
    });
    tools->addWidget(import);
    m_importChannel = new QComboBox;
    m_importChannel->setObjectName(QStringLiteral("cbAkustraChannel"));
    // The import list reuses the channel numbers of the tool bar's channel combo.
    m_importChannel->addItems(channels);
    tools->addWidget(m_importChannel);
    // The Auto box gets neither a binding nor a connection here.
    m_autoImport = new QCheckBox(QStringLiteral("Auto"));
    m_autoImport->setObjectName(QStringLiteral("cbAutoImport"));
    tools->addWidget(m_autoImport);
}
