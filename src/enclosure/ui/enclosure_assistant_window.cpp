/*
 * Builds the modal assistant dialog and drives an EnclosureAssistant from it. Each user edit,
 * click or tab change is passed to the assistant, and then showState repaints every widget from
 * the assistant's fields and view. The edit, click and tab handlers do nothing until connectEditor
 * has created the assistant. The m_showing flag marks changes that showState itself makes, so
 * their signals do not flow back into the assistant. From openCentred until done, the editor keeps
 * one snapshot edit open, so the whole run is one undoable change.
 */
#include "enclosure/ui/enclosure_assistant_window.h"

#include "enclosure/enclosure_document.h"
#include "enclosure/ui/enclosure_editor_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The same red is used for a too-small field's background and for the text of the volume check
// group.
const QColor fieldRed(255, 0, 0);

// Changes only the Base role, which is the colour behind a line edit's text. fieldColour reads
// this same role back.
void setFieldColour(QLineEdit* field, bool red)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, red ? fieldRed : QColor(Qt::white));
    field->setPalette(palette);
}

// Leaves the field alone when the text already matches. QLineEdit::setText would otherwise clear
// the selection and undo history and move the cursor to the end while the user is typing.
void setText(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace

// Only builds the widgets. No assistant exists yet, so the window reacts to nothing until
// connectEditor is called.
EnclosureAssistantWindow::EnclosureAssistantWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tgehassistent"));
    setWindowTitle(QStringLiteral("Enclosure Wizard"));
    // The border shows the system menu only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setMinimumSize(520, 400);
    // The layout must be built before anything else touches the widget pointers, since they are
    // all null until then.
    buildLayout();
}

EnclosureAssistantWindow::~EnclosureAssistantWindow() = default;

// Puts steps 1 and 2 in the top row of a grid and step 3 and the volume check in the bottom row.
// The signal connections are made last, after every widget they use exists.
void EnclosureAssistantWindow::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_tabs->addTab(QStringLiteral("&Maße"));
    m_tabs->addTab(QStringLiteral("&Platzieren"));
    m_tabs->addTab(QStringLiteral("&Check"));
    // The tab bar starts disabled. showState later enables it from the view's pageControlEnabled.
    m_tabs->setEnabled(false);
    layout->addWidget(m_tabs);

    auto* steps = new QGridLayout;
    // The order of m_steps (0 to 2) must follow the step numbers, because showState chooses which
    // groups are bold by index.
    m_steps[0] = new QGroupBox(QStringLiteral("Step 1: Width (outer) in cm"), this);
    auto* step1 = new QVBoxLayout(m_steps[0]);
    m_width = new QLineEdit(m_steps[0]);
    m_width->setObjectName(QStringLiteral("EditBreite"));
    // At most three characters typed; the one decimal the assistant writes may exceed them.
    m_width->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,3}")), m_width));
    m_width->setToolTip(QStringLiteral("Enclosure frame width"));
    m_width->setMaximumWidth(80);
    step1->addWidget(m_width);
    auto* note =
        new QLabel(QStringLiteral("Min: Largest speaker inner diameter + 2x wood thickness "), m_steps[0]);
    note->setWordWrap(true);
    step1->addWidget(note);
    step1->addStretch(1);
    steps->addWidget(m_steps[0], 0, 0);

    m_steps[1] = new QGroupBox(QStringLiteral("Step 2: Set Height/Depth in cm"), this);
    auto* step2 = new QFormLayout(m_steps[1]);
    m_height = new QLineEdit(m_steps[1]);
    m_height->setObjectName(QStringLiteral("EditHoch"));
    m_height->setMaximumWidth(80);
    m_depth = new QLineEdit(m_steps[1]);
    m_depth->setObjectName(QStringLiteral("EditTief"));
    m_depth->setMaximumWidth(80);
    step2->addRow(QStringLiteral("Height"), m_height);
    step2->addRow(QStringLiteral("Depth"), m_depth);
    steps->addWidget(m_steps[1], 0, 1);

    m_steps[2] = new QGroupBox(QStringLiteral("Step 3: Auto speaker arranger "), this);
    auto* step3 = new QVBoxLayout(m_steps[2]);
    m_arrange = new QPushButton(QStringLiteral("&Arrange the speaker"), m_steps[2]);
    m_arrange->setObjectName(QStringLiteral("SpeedButtonstart"));
    step3->addWidget(m_arrange);
    auto* options = new QGroupBox(QStringLiteral("Options"), m_steps[2]);
    auto* optionsLayout = new QVBoxLayout(options);
    m_together = new QCheckBox(QStringLiteral("Speakers close together"), options);
    m_together->setObjectName(QStringLiteral("CheckBoxY"));
    // These default ticks and the Depth choice only last until the first showState, which sets
    // them from the assistant's fields.
    m_together->setChecked(true);
    m_adjust = new QCheckBox(QStringLiteral("&Adjust enclosure to the needed volume "), options);
    m_adjust->setObjectName(QStringLiteral("CheckBoxTrenn"));
    m_adjust->setToolTip(QStringLiteral("Adjust enclosure dimension to get the needed volume"));
    m_adjust->setChecked(true);
    optionsLayout->addWidget(m_together);
    optionsLayout->addWidget(m_adjust);
    auto* adjustBy = new QGroupBox(QStringLiteral("Adjust due to change of"), options);
    adjustBy->setObjectName(QStringLiteral("RadioGroupTB"));
    auto* adjustLayout = new QHBoxLayout(adjustBy);
    m_byDepth = new QRadioButton(QStringLiteral("Depth"), adjustBy);
    m_byWidth = new QRadioButton(QStringLiteral("Width"), adjustBy);
    m_byDepth->setChecked(true);
    adjustLayout->addWidget(m_byDepth);
    adjustLayout->addWidget(m_byWidth);
    optionsLayout->addWidget(adjustBy);
    step3->addWidget(options);
    steps->addWidget(m_steps[2], 1, 0);

    m_volumeCheck = new QGroupBox(QStringLiteral("Volume check"), this);
    auto* check = new QFormLayout(m_volumeCheck);
    m_projectTotal = new QLabel(m_volumeCheck);
    m_projectTotal->setObjectName(QStringLiteral("LabelGesamtVol"));
    m_boxVolume = new QLabel(m_volumeCheck);
    m_boxVolume->setObjectName(QStringLiteral("LabelVolBox"));
    m_result = new QLabel(m_volumeCheck);
    m_result->setObjectName(QStringLiteral("LabelErgebnis"));
    m_driverCount = new QLabel(m_volumeCheck);
    m_driverCount->setObjectName(QStringLiteral("LabelChassisAnzahl"));
    check->addRow(QStringLiteral("Project total :"), m_projectTotal);
    check->addRow(QStringLiteral("Loudspeaker box (total) : "), m_boxVolume);
    check->addRow(m_result);
    check->addRow(m_driverCount);
    steps->addWidget(m_volumeCheck, 1, 1);
    layout->addLayout(steps);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("BitBtnClose"));
    // Neither button is auto-default, so pressing Enter in a size field presses neither Close nor
    // the arranger.
    m_close->setAutoDefault(false);
    m_arrange->setAutoDefault(false);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    // QDialog::reject ends in done(Rejected), so Close runs the same ending as the window's own
    // close button.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_width, &QLineEdit::textEdited, this,
            [this](const QString& text) { typed(&EnclosureAssistant::setEditBreite, text); });
    connect(m_height, &QLineEdit::textEdited, this,
            [this](const QString& text) { typed(&EnclosureAssistant::setEditHoch, text); });
    connect(m_depth, &QLineEdit::textEdited, this,
            [this](const QString& text) { typed(&EnclosureAssistant::setEditTief, text); });
    // The check boxes only store their flag. They neither call the assistant nor refresh the
    // window, and the m_showing guard stops showState's setChecked from writing the value back.
    connect(m_together, &QCheckBox::toggled, this, [this](bool on) {
        if (m_assistant && !m_showing)
            m_assistant->fields().CheckBoxY = on;
    });
    connect(m_adjust, &QCheckBox::toggled, this, [this](bool on) {
        if (m_assistant && !m_showing)
            m_assistant->fields().CheckBoxTrenn = on;
    });
    // A click in "Adjust due to change of" runs the presets again.
    for (QRadioButton* choice : {m_byDepth, m_byWidth}) {
        // clicked fires only for user clicks, never for setChecked, so showState choosing a radio
        // button does not run the presets again.
        connect(choice, &QRadioButton::clicked, this, [this] {
            if (!m_assistant)
                return;
            m_assistant->fields().RadioGroupTB = m_byWidth->isChecked()
                                                     ? EnclosureAssistantFields::AdjustBy::Width
                                                     : EnclosureAssistantFields::AdjustBy::Depth;
            // FormActivate recomputes the presets from the new choice. showState then shows the
            // results.
            m_assistant->FormActivate();
            showState();
        });
    }
    connect(m_arrange, &QPushButton::clicked, this, [this] {
        if (!m_assistant)
            return;
        m_assistant->SpeedButtonstartClick();
        showState();
    });
    // currentChanged also fires when showState calls setCurrentIndex, and the m_showing guard
    // keeps that from reaching PageControl1Change.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        if (!m_assistant || m_showing)
            return;
        m_assistant->PageControl1Change(tab);
        showState();
    });
}

QAbstractButton* EnclosureAssistantWindow::arrangeButton() const
{
    return m_arrange;
}

QAbstractButton* EnclosureAssistantWindow::closeButton() const
{
    return m_close;
}

// The caller's editorChanged and objectCounter hooks are replaced by ones bound to this editor,
// while a beep the caller gave is kept. The lambdas hold the editor by reference, so the editor
// must outlive the assistant. A second call builds a new assistant in place of the old one.
void EnclosureAssistantWindow::connectEditor(const ProjectDocument& project, EnclosureEditorWindow& editor,
                                             UserDialogs& dialogs, EnclosureAssistantHooks hooks)
{
    m_editor = &editor;
    hooks.editorChanged = [&editor] { editor.redrawFromFields(); };
    hooks.objectCounter = [&editor](bool running) { editor.setObjectCounterRunning(running); };
    if (!hooks.beep)
        hooks.beep = [] { QApplication::beep(); };
    m_assistant = std::make_unique<EnclosureAssistant>(project, editor.document(), editor.editorFields(),
                                                       dialogs, std::move(hooks));
}

// Opens at most one snapshot edit, labelled with the window title. It does nothing when no editor
// is connected.
void EnclosureAssistantWindow::beginEdit()
{
    if (m_editOpen || !m_editor)
        return;
    m_editor->beginSnapshotEdit(windowTitle());
    m_editOpen = true;
}

// m_editOpen can only be true after beginEdit ran with an editor, so m_editor is never null here.
void EnclosureAssistantWindow::endEdit()
{
    if (!m_editOpen)
        return;
    m_editOpen = false;
    m_editor->endSnapshotEdit();
}

void EnclosureAssistantWindow::openCentred()
{
    // Without a primary screen the window opens at its default size and position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Room for the options' captions in their bold and normal fonts.
        resize(sizeHint().expandedTo(QSize(640, 420)));
        move(screen->availableGeometry().center() - rect().center());
    }
    // QDialog::open returns at once, so the presets below are computed while the window is already
    // showing.
    open();
    if (!m_assistant)
        return;
    // The presets are made when the command brings the window up; its own message boxes do not
    // make them again (they would overwrite what the arranger just enlarged).
    beginEdit();
    // The presets are computed before the first showState, so the window never shows the empty
    // fields.
    m_assistant->FormActivate();
    showState();
}

void EnclosureAssistantWindow::done(int result)
{
    // Only a run opened by the command ends as one: the document counts as changed and the
    // object counter stops.
    if (m_assistant && m_editOpen) {
        // close runs before endEdit, so whatever the assistant writes while closing falls inside
        // the same undo step.
        m_assistant->close();
        showState();
    }
    // Runs on every close path. It has no effect when no edit is open.
    endEdit();
    QDialog::done(result);
}

// Receives the assistant setter as a member pointer. For example, typing "45" in the width field
// calls setEditBreite("45"), and showState then writes back whatever text the assistant kept, such
// as a decimal it added.
void EnclosureAssistantWindow::typed(void (EnclosureAssistant::*set)(const QString&), const QString& text)
{
    if (!m_assistant || m_showing)
        return;
    (m_assistant.get()->*set)(text);
    showState();
}

// Returns white or fieldRed, whichever showState last set, because both are written to this same
// role.
QColor EnclosureAssistantWindow::fieldColour(const QLineEdit* field)
{
    return field->palette().color(QPalette::Base);
}

// The window shows the assistant's fields and verdict.
void EnclosureAssistantWindow::showState()
{
    // Callers call this only when an assistant exists. The flag stays set until the end, so every
    // signal emitted by the setters below is ignored by the handlers.
    m_showing = true;
    const EnclosureAssistantFields& f = m_assistant->fields();
    const EnclosureAssistantView& v = m_assistant->view();
    setText(m_width, f.EditBreite);
    setText(m_height, f.EditHoch);
    setText(m_depth, f.EditTief);
    m_together->setChecked(f.CheckBoxY);
    m_adjust->setChecked(f.CheckBoxTrenn);
    (f.RadioGroupTB == EnclosureAssistantFields::AdjustBy::Width ? m_byWidth : m_byDepth)->setChecked(true);
    setFieldColour(m_height, v.heightRed);
    setFieldColour(m_width, v.widthRed);
    m_tabs->setEnabled(v.pageControlEnabled);
    m_tabs->setCurrentIndex(v.currentTab);
    // For example, tab 0 makes groups 0 and 1 bold, tab 1 makes group 2 bold, and tab 2 leaves
    // every step normal and makes the volume check bold instead.
    for (int k = 0; k < 3; ++k) {
        // The step of the chosen tab stands out: dimensions are steps 1 and 2, placing step 3.
        const bool current = (v.currentTab == 0 && k < 2) || (v.currentTab == 1 && k == 2);
        QFont font = m_steps[k]->font();
        font.setBold(current);
        m_steps[k]->setFont(font);
    }
    QFont checkFont = m_volumeCheck->font();
    checkFont.setBold(v.currentTab == 2);
    m_volumeCheck->setFont(checkFont);
    // The volume check's captions turn red when the view flags the volume, and black otherwise.
    QPalette check = m_volumeCheck->palette();
    check.setColor(QPalette::WindowText, v.volumeCheckRed ? fieldRed : QColor(Qt::black));
    m_volumeCheck->setPalette(check);
    m_projectTotal->setText(v.LabelGesamtVol);
    m_boxVolume->setText(v.LabelVolBox);
    m_result->setText(v.LabelErgebnis);
    m_driverCount->setText(v.LabelChassisAnzahl);
    // The flag is cleared only after every widget is set, so any signal that arrives late during
    // the repaint is still ignored.
    m_showing = false;
}
