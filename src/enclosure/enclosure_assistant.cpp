#include "enclosure/enclosure_assistant.h"

#include "enclosure/enclosure_assistant_texts.h"
#include "enclosure/enclosure_document.h"
#include "enclosure/enclosure_volume.h"
#include "project/project_document.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <algorithm>
#include <cmath>

namespace {

namespace T = assistant_texts;

QString text(const char* english)
{
    return QString::fromUtf8(english);
}

QString fixed(double value, int decimals)
{
    return formatFixed(value, 15, decimals);
}

// Round as the assistant has always rounded: halves to even.
double roundEven(double value)
{
    return std::nearbyint(value);
}

bool isNamed(const LSPtyp& way)
{
    return !way.LSPBezeichnung.isEmpty() && way.LSPBezeichnung != QLatin1String("?");
}

// A driver dimension in mm as the checks and presets read it: 1 decimal.
std::optional<double> dimension(const QString& text)
{
    return readNumber(text, 1);
}

// The project total: the volumes of every way with a driver, litres.
double projectTotal(const ProjectDocument& project)
{
    double total = 0;
    for (int i = 1; i <= ProjectDocument::wayCount; ++i) {
        const LSPtyp& way = project.ways[static_cast<std::size_t>(i)];
        if (isNamed(way))
            total += way.Gehaeuse.Volumen;
    }
    return total;
}

void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// A way's volume below this counts as none, as everywhere in the project.
constexpr float noVolume = 0.1f;

} // namespace

EnclosureAssistant::EnclosureAssistant(const ProjectDocument& project, EnclosureDocument& document,
                                       EnclosureEditorFields& editor, UserDialogs& dialogs,
                                       EnclosureAssistantHooks hooks)
    : m_project(project), m_document(document), m_editor(editor), m_dialogs(dialogs),
      m_hooks(std::move(hooks))
{
}

void EnclosureAssistant::setField(QString& field, const QString& value)
{
    if (field == value)
        return;
    field = value;
    CheckVolumen();
}

void EnclosureAssistant::setEditBreite(const QString& value)
{
    setField(m_fields.EditBreite, value);
}

void EnclosureAssistant::setEditHoch(const QString& value)
{
    setField(m_fields.EditHoch, value);
}

void EnclosureAssistant::setEditTief(const QString& value)
{
    setField(m_fields.EditTief, value);
}

void EnclosureAssistant::redrawEditor()
{
    redrawDocumentValues(m_editor, m_document);
    call(m_hooks.editorChanged);
}

bool EnclosureAssistant::CheckVolumen()
{
    m_view.pageControlEnabled = true;
    // The thickness is taken first, so that the height and width checks below use the thickness
    // the volume is computed with, not the one of the previous check.
    if (const auto t = readNumber(m_editor.editholzcm, 1))
        m_document.BoxPanelThickness = static_cast<float>(*t);
    const double t2 = 2.0 * m_document.BoxPanelThickness;

    const double total = projectTotal(m_project);
    double needHeight = t2, minInner = t2;
    int named = 0;
    for (int i = 1; i <= ProjectDocument::wayCount; ++i) {
        const LSPtyp& way = m_project.ways[static_cast<std::size_t>(i)];
        if (!isNamed(way))
            continue;
        ++named;
        if (const auto b = dimension(way.Wandler.B))
            needHeight += *b / 10;
        if (const auto a = dimension(way.Wandler.A))
            minInner = std::max(minInner, *a / 10);
    }

    const auto take = [](const QString& field, float& value) {
        if (const auto v = readNumber(field, 0))
            value = static_cast<float>(*v);
    };
    take(m_fields.EditHoch, m_document.BoxHeight);
    take(m_fields.EditBreite, m_document.BoxWidth);
    take(m_fields.EditTief, m_document.BoxDepth);
    // A box narrower than its panels holds nothing; two such sizes must not multiply into a volume.
    const auto inner = [t2](float outer) { return std::max(0.0, outer - t2); };
    const double innerVolume =
        inner(m_document.BoxHeight) * inner(m_document.BoxWidth) * inner(m_document.BoxDepth) / 1000;
    m_editor.Edit1Hoch = m_fields.EditHoch;
    m_editor.Edit1Breit = m_fields.EditBreite;
    m_editor.Edit1Tief = m_fields.EditTief;

    m_view.heightRed = needHeight > m_document.BoxHeight;
    m_view.widthRed = m_document.BoxWidth < t2 + minInner;
    m_view.LabelChassisAnzahl = QString::number(named) + text(T::SpeakerCount);
    m_view.LabelGesamtVol = fixed(total, 2) + text(T::Litres);
    m_view.LabelVolBox = fixed(innerVolume, 2) + text(T::Litres);

    m_view.volumeCheckRed = false;
    if (innerVolume <= total) {
        if (m_batch)
            m_batchBeep = true;
        else
            call(m_hooks.beep);
        m_view.volumeCheckRed = true;
        m_view.LabelErgebnis = text(T::VolumeNotSufficient);
        return true;
    }
    if (total < 1) {
        m_view.volumeCheckRed = true;
        m_view.LabelErgebnis = text(T::MissingProjectData);
        m_dialogs.showErrorBox(text(T::MissingProjectDataAbort));
        m_view.pageControlEnabled = false;
        return false;
    }
    m_view.LabelErgebnis = text(T::VolumeSufficient);
    return true;
}

// The presets and the arranger run several checks while they fill the fields one by one; only the
// verdict they end with is worth a beep.
class EnclosureAssistant::BatchGuard {
public:
    explicit BatchGuard(EnclosureAssistant& assistant) : m_assistant(assistant)
    {
        m_assistant.m_batch = true;
        m_assistant.m_batchBeep = false;
    }
    ~BatchGuard()
    {
        m_assistant.m_batch = false;
        if (m_assistant.m_batchBeep && m_assistant.m_view.LabelErgebnis == text(T::VolumeNotSufficient))
            call(m_assistant.m_hooks.beep);
    }
    BatchGuard(const BatchGuard&) = delete;
    BatchGuard& operator=(const BatchGuard&) = delete;

private:
    EnclosureAssistant& m_assistant;
};

void EnclosureAssistant::FormActivate()
{
    const BatchGuard batch(*this);
    m_view.pageControlEnabled = true;
    m_document.EnclosureModified = true;
    // Nothing the check reads changes between showing the first tab and starting the counter, so
    // one check gives the verdict (and at most one error box) for both.
    const bool checked = CheckVolumen();
    m_view.currentTab = EnclosureAssistantView::Dimensions;
    if (m_hooks.objectCounter)
        m_hooks.objectCounter(true);
    if (!checked)
        return;

    const double editorHeight = readNumber(m_editor.Edit1Hoch, 0).value_or(0);
    setEditHoch(formatShortest(static_cast<float>(std::max(20.0, editorHeight))));

    m_driverCount = 0;
    for (int i = 1; i <= ProjectDocument::wayCount; ++i) {
        const LSPtyp& way = m_project.ways[static_cast<std::size_t>(i)];
        if (!isNamed(way))
            continue;
        if (m_hooks.positionDriverDatabase)
            m_hooks.positionDriverDatabase(way.LSPBezeichnung);
        ++m_driverCount;
    }
    if (m_driverCount == 0)
        return;

    const double t2 = 2.0 * m_document.BoxPanelThickness;
    m_editor.Edit1Tief = QStringLiteral("0");
    double maxB = 0, sumB = 0;
    for (int i = 1; i <= m_driverCount; ++i) {
        const LSPtyp& way = m_project.ways[static_cast<std::size_t>(i)];
        if (const auto b = dimension(way.Wandler.B)) {
            maxB = std::max(maxB, *b);
            sumB += *b / 10;
        } else {
            m_dialogs.message(UserDialogs::Kind::Plain, text(T::DiameterFaulty).arg(way.LSPBezeichnung),
                              UserDialogs::Button::Ok);
            maxB = 0;
        }
        // Only a mounting depth that alone reaches the depth set so far makes the box deeper.
        const double depthNow = readNumber(m_editor.Edit1Tief, 0).value_or(0);
        const auto c = dimension(way.Wandler.C);
        if (c && *c >= 10 * depthNow)
            m_editor.Edit1Tief = fixed(std::max(20.0, roundEven(*c / 10 + t2) + 2), 1);
    }
    setEditTief(m_editor.Edit1Tief);
    if (!CheckVolumen())
        return;

    if (maxB <= 0) {
        m_dialogs.error(text(T::DiameterAllFaulty));
        return;
    }
    const double width = roundEven(maxB / 10 + t2) + 2;
    m_document.BoxWidth = static_cast<float>(width);
    m_editor.Edit1Breit = fixed(width, 1);
    setEditBreite(fixed(width, 1));

    const double total = projectTotal(m_project);
    const double stacked = sumB + t2;
    const double floor = (width - t2) * (m_document.BoxDepth - t2);
    const double forVolume = floor > 0 ? total * 1000 / floor + t2 : 0;
    const double height = std::max(20.0, roundEven(std::max(stacked, forVolume)) + 2);
    m_document.BoxHeight = static_cast<float>(height);
    setEditHoch(fixed(height, 1));
    m_editor.Edit1Hoch = fixed(height, 1);
    redrawEditor();
}

void EnclosureAssistant::PageControl1Change(int tab)
{
    const auto width = readNumber(m_fields.EditBreite, 0);
    const auto height = readNumber(m_fields.EditHoch, 0);
    const auto depth = readNumber(m_fields.EditTief, 0);
    if (!width || !height || !depth || *width <= 0 || *height <= 0 || *depth <= 0) {
        m_dialogs.error(text(T::DimensionError));
        return;
    }
    m_view.currentTab = tab;
    if (tab != EnclosureAssistantView::Place && tab != EnclosureAssistantView::Check)
        return;
    m_document.BoxWidth = static_cast<float>(*width);
    m_editor.Edit1Hoch = m_fields.EditHoch;
    m_editor.Edit1Breit = m_fields.EditBreite;
    m_editor.Edit1Tief = m_fields.EditTief;
    redrawEditor();
    if (tab == EnclosureAssistantView::Check)
        CheckVolumen();
}

void EnclosureAssistant::close()
{
    m_view.currentTab = (m_view.currentTab + 1) % 3;
    m_document.EnclosureModified = true;
    if (m_hooks.objectCounter)
        m_hooks.objectCounter(false);
}

int EnclosureAssistant::newObjectSlot()
{
    const int slot = std::min<int>(m_document.CurrentElement + 1, EnclosureDocument::slotCount);
    m_document.CurrentElement = static_cast<std::uint8_t>(slot);
    m_document.ElementCount = static_cast<std::uint8_t>(slot);
    return slot;
}

void EnclosureAssistant::SpeedButtonstartClick()
{
    const BatchGuard batch(*this);
    bool missing = false;
    for (int i = 1; i <= m_driverCount; ++i) {
        const LSPtyp& way = m_project.ways[static_cast<std::size_t>(i)];
        if (way.Wandler.Typ.trimmed().isEmpty()) {
            m_dialogs.message(UserDialogs::Kind::Plain, text(T::TypeMissing).arg(way.LSPBezeichnung),
                              UserDialogs::Button::Ok);
            missing = true;
        }
        const auto b = parseNumberText(way.Wandler.B);
        if (!b || *b <= 0) {
            m_dialogs.message(UserDialogs::Kind::Plain, text(T::DiameterMissing).arg(way.LSPBezeichnung),
                              UserDialogs::Button::Ok);
            missing = true;
        }
    }
    if (missing)
        return;

    m_document.CurrentElement = 0;
    m_editor.Edit1Tief = m_fields.EditTief;
    call(m_hooks.editorChanged);
    call(m_hooks.showEnclosureEditor);
    // Without project volumes there is nothing to divide the box by; the check has said so.
    if (!CheckVolumen())
        return;
    if (!placeDrivers())
        return;
    if (m_fields.CheckBoxTrenn) {
        placeLimiters();
        if (enlargeChambers())
            placeBottomLimiter();
    }
    // Both sizes the enlarging may have changed go back into the assistant's fields, so that the
    // next tab does not copy the old width over the enlarged one.
    setEditBreite(m_editor.Edit1Breit);
    setEditTief(m_editor.Edit1Tief);
    m_dialogs.information(text(T::PlacerFinished));
}

bool EnclosureAssistant::placeDrivers()
{
    const double t = m_document.BoxPanelThickness;
    const double width = m_document.BoxWidth;
    double y = t;
    bool allPlaced = true;
    for (int i = 1; i <= m_driverCount; ++i) {
        const LSPtyp& way = m_project.ways[static_cast<std::size_t>(i)];
        Grafiktyp g;
        bool faulty = false;
        const QString* sizes[5] = {&way.Wandler.A, &way.Wandler.B, &way.Wandler.C, &way.Wandler.D,
                                   &way.Wandler.E};
        float* targets[5] = {&g.A, &g.B, &g.C, &g.D, &g.E};
        for (int k = 0; k < 5; ++k) {
            // Database texts may come from either kind of system: comma and point are both read.
            if (const auto v = parseNumberText(*sizes[k])) {
                *targets[k] = static_cast<float>(*v / 10);
            } else {
                m_dialogs.message(UserDialogs::Kind::Plain, text(T::DimensionFaulty[k]) + *sizes[k],
                                  UserDialogs::Button::Ok);
                faulty = true;
            }
        }
        g.xp = static_cast<float>(width / 2);
        g.yp = static_cast<float>(y + g.B / 2.0);
        y = g.yp + g.B / 2.0 + (m_fields.CheckBoxY ? 0.0 : t);
        g.Typ = driverObjectType(way.Wandler);
        if (faulty) {
            // A half-read driver is left out: its slot stays empty rather than holding a shape
            // built from the fields that happened to be readable.
            m_document.slot(i) = Grafiktyp{};
            allPlaced = false;
            continue;
        }
        m_document.slot(i) = g;
        // Counting by slot number keeps every placed driver inside ElementCount even when an
        // earlier one was left out.
        m_document.CurrentElement = static_cast<std::uint8_t>(i);
        m_document.ElementCount = static_cast<std::uint8_t>(i);
        call(m_hooks.editorChanged);
    }
    return allPlaced;
}

void EnclosureAssistant::placeLimiters()
{
    for (int i = 1; i <= m_driverCount; ++i) {
        const Grafiktyp driver = m_document.slot(i);
        if (driver.Typ != EnclosureObjectType::ConeRound)
            continue;
        Grafiktyp& limiter = m_document.slot(newObjectSlot());
        limiter = Grafiktyp{};
        limiter.xp = driver.xp;
        limiter.yp = driver.yp - driver.B / 2;
        limiter.Typ = EnclosureObjectType::VolumeLimiter;
        limiter.A = m_document.BoxPanelThickness;
        limiter.DBTag = m_editor.Labelholztyp;
        call(m_hooks.editorChanged);
    }
}

bool EnclosureAssistant::enlargeChambers()
{
    const bool byWidth = m_fields.RadioGroupTB == EnclosureAssistantFields::AdjustBy::Width;
    for (int i = 1; i <= m_driverCount; ++i) {
        const Grafiktyp& driver = m_document.slot(i);
        const auto volume = CalcVolumen(m_document, driver.yp, m_dialogs);
        if (!volume)
            return false; // the box has no inner size; the error is shown
        const double needed = m_project.ways[static_cast<std::size_t>(i)].Gehaeuse.Volumen;
        if (!(*volume < needed) || driver.Typ != EnclosureObjectType::ConeRound || *volume <= 0)
            continue;
        const double t2 = 2.0 * m_document.BoxPanelThickness;
        const double innerSize = (byWidth ? m_document.BoxWidth : m_document.BoxDepth) - t2;
        const double newSize = t2 + innerSize * needed / *volume;
        const QString question =
            text(T::AdjustQuestion).arg(text(byWidth ? T::WordWidth : T::WordDepth), fixed(newSize, 1));
        if (!m_dialogs.askYesNo(question))
            continue;
        if (byWidth) {
            m_document.BoxWidth = static_cast<float>(newSize);
            m_editor.Edit1Breit = fixed(newSize, 1);
        } else {
            m_document.BoxDepth = static_cast<float>(newSize);
            m_editor.Edit1Tief = fixed(newSize, 1);
        }
        redrawEditor();
        centerObjects(m_document);
    }
    return true;
}

void EnclosureAssistant::placeBottomLimiter()
{
    const int last = m_driverCount;
    if (last < 1)
        return;
    const Grafiktyp driver = m_document.slot(last);
    const double needed = m_project.ways[static_cast<std::size_t>(last)].Gehaeuse.Volumen;
    // Only a cone driver has a chamber of its own (from its limiter down); below a tweeter or
    // another shape the chamber is the previous cone's, and a way without a volume would draw the
    // limiter up through the drivers until that chamber is empty.
    if (driver.Typ != EnclosureObjectType::ConeRound || needed < noVolume)
        return;
    const auto volume = CalcVolumen(m_document, driver.yp - 2, m_dialogs);
    if (!volume || !(*volume > needed))
        return;

    const double t = m_document.BoxPanelThickness;
    const int scale = m_document.DrawScale;
    // The inner face of the bottom panel, as the editor's drawing places it.
    const double bottom = scale > 0 ? double(panelBottomPixel(m_document) - kEnclosureDrawMargin) / scale - t
                                    : m_document.BoxHeight - t;
    const int slot = newObjectSlot();
    {
        Grafiktyp& limiter = m_document.slot(slot);
        limiter = Grafiktyp{};
        limiter.xp = driver.xp;
        limiter.yp = static_cast<float>(bottom);
        limiter.Typ = EnclosureObjectType::VolumeLimiter;
        limiter.A = static_cast<float>(t);
        limiter.DBTag = m_editor.Labelholztyp;
    }
    const auto above = CalcVolumen(m_document, bottom - 2, m_dialogs);
    const double area = innerCrossSection(m_document);
    if (above && area > 0) {
        Grafiktyp& limiter = m_document.slot(slot);
        limiter.yp = static_cast<float>(limiter.yp - (*above - needed) * 1000 / area);
    }
    call(m_hooks.editorChanged);
}
