/*
 * Simulates the enclosure calculator's sealed, vented and passive-radiator pages and draws one
 * result curve into a DiagramModel channel. GehSimulation keeps a fixed order: check volume and
 * T-S parameters, choose the channel, then fillDriver, prepareDiagram, setUpPage, planView,
 * setAxes, runSweep and writeChannel. The steps share state through members: fillDriver sets
 * m_driver and m_xmaxMm, and setUpPage sets the page's box model. prepareDiagram sets
 * m_lowerXLimit, setAxes may lower it, and writeChannel reads it. Each sweep fills the owned
 * SimulationWorkspace, whose results writeChannel copies into the chosen channel.
 */
#include "enclosure/enclosure_simulation.h"

#include "diagram/diagram_model.h"
#include "enclosure/enclosure_sim_texts.h"
#include "enclosure/enclosure_texts.h"
#include "shell/user_dialogs.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>

namespace {

// Chooses which workspace sweep runSweep calls for a view.
enum class SweepKind { Response, Step, Excursion, AirSpeed };

// Colour and pen style of the limit line that prepareDiagram sets up in channel 0.
constexpr std::int32_t kMagenta = bgrColor(255, 0, 255);
constexpr std::uint8_t kPenDot = 2;

void showError(UserDialogs& dialogs, const TextDef& text)
{
    dialogs.showErrorBox(GetText(text));
}

// The page's volume field: an empty field becomes "0", and a value of 0 or below (or none at all)
// is refused.
bool volumeValid(QString& field)
{
    // The field is a reference, so an empty page field is written back as "0". The check then
    // refuses it, because 0 is not above 0.
    if (field.isEmpty())
        field = QStringLiteral("0");
    const auto volume = boxFieldValue(field, 2);
    return volume && *volume > 0.0;
}

// A field, the decimals it is read with, and the model value it sets.
struct FieldRead {
    const QString* text;
    int decimals;
    float* target;
};

// Reads every field of a list into its value; false when one cannot be read.
bool readFields(std::initializer_list<FieldRead> reads)
{
    // Reading stops at the first failure, and targets before it are already written. Every caller
    // reads into a local model that it then discards.
    for (const FieldRead& r : reads) {
        const auto value = boxFieldValue(*r.text, r.decimals);
        if (!value)
            return false;
        *r.target = static_cast<float>(*value);
    }
    return true;
}

} // namespace

// One view's plan: the sweep to run, where the network is probed, the area used to turn the result
// into excursion or air speed, the y unit, the short curve text and the limit line.
struct EnclosureSimulation::ViewPlan {
    SweepKind sweep = SweepKind::Response;
    Probe probe = Probe::Box;
    double area = 0; // m², excursion and air speed
    // Makes setAxes use a linear 0 to 100 ms axis and a % unit.
    bool stepAxes = false;
    bool unitEmpty = false;    // excursion: no y unit
    bool unitAirSpeed = false; // air speed: m/s
    // Points at a static texts:: constant. Null leaves the channel's short text as it is.
    const TextDef* shortText = nullptr;
    double limit = 0; // the dotted line, in the view's unit; 0 = none
};

EnclosureSimulation::EnclosureSimulation(DiagramModel& diagram, int highestAirSpeed)
    : m_diagram(diagram), m_highestAirSpeed(highestAirSpeed), m_work(std::make_unique<SimulationWorkspace>())
{
}

EnclosureSimulation::~EnclosureSimulation() = default;

BoxSimulationRun EnclosureSimulation::runner()
{
    // The callable captures this, so the EnclosureSimulation must outlive every use of it.
    return [this](BoxPage page, EnclosureCalculatorState& state, UserDialogs& dialogs) {
        return GehSimulation(page, state, dialogs);
    };
}

bool EnclosureSimulation::fillDriver(const EnclosureCalculatorFields& f, UserDialogs& dialogs)
{
    DriverModel d;
    float sdCm2 = 0, vasLitres = 0, xmaxMm = 0;
    // The parameter check has read every one of these already; a failure here is not expected
    // but still stops the run with its message.
    if (!readFields({{&f.Editfms, 1, &d.fs},
                     {&f.Editre, 2, &d.Re},
                     {&f.Editqms, 4, &d.Qms},
                     {&f.Editqes, 4, &d.Qes},
                     {&f.Editsd, 2, &sdCm2},
                     {&f.EditVas, 1, &vasLitres},
                     {&f.editXmax, 4, &xmaxMm},
                     {&f.EditPower, 2, &d.P}})) {
        showError(dialogs, texts::SimuParameterCheckFatal);
        return false;
    }
    // The field holds cm². Example: 220 cm² gives 0.022 m².
    d.Sd = sdCm2 * 1e-4f;
    // Litres to m³. Example: 40 l gives 0.04 m³.
    d.Vas = vasLitres * 1e-3f;
    // Millimetres to metres. Example: 5 mm gives 0.005 m.
    d.Xmax = xmaxMm * 1e-3f;
    // Rg is read only with the Qts correction checkbox set. Otherwise it keeps DriverModel's own
    // value.
    if (f.CheckBoxQtsKorrektur) {
        const auto rg = boxFieldValue(f.EditRl, 2);
        // Written as !(x > 0) so that a NaN is refused as well as 0 or a negative value.
        if (!rg || !(*rg > 0.0)) {
            showError(dialogs, texts::RgInputWrong);
            return false;
        }
        d.Rg = static_cast<float>(*rg);
    }
    // Qes or Qms of 0 pass the parameter check with a warning, but the network cannot be built
    // from them.
    if (!deriveDriverModel(d)) {
        showError(dialogs, texts::SimuParameterCheckFatal);
        return false;
    }
    // Stored only after every check has passed, so a failed run keeps the previous driver.
    m_driver = d;
    m_xmaxMm = xmaxMm; // the limit line shows the field's value, not its round trip through metres
    return true;
}

void EnclosureSimulation::prepareDiagram()
{
    // Every channel is hidden first, so only the channel that writeChannel fills and, when a limit
    // applies, channel 0 are shown.
    for (tdata& line : m_diagram.Intervall)
        line.DATAVISIBLE = false;
    // Channel 0 becomes a two-point horizontal line from 20 to 20020 Hz. Its y values and
    // visibility are set only in writeChannel, when the plan has a limit.
    tdata& limitLine = m_diagram.Intervall[0];
    limitLine.DATAxCount = 2;
    limitLine.DATAx[0] = 20.0f;
    limitLine.DATAx[1] = 20020.0f;
    limitLine.DATACOLOR = kMagenta;
    limitLine.DATAPENSTYLE = kPenDot;
    limitLine.DATAPENwidth = 2;
    m_diagram.ShortTxtVisible = true;
    // Points below 20 Hz are dropped later by writeChannel. Step views lower this to 0 in setAxes,
    // which must therefore run after this call.
    m_lowerXLimit = 20.0;
}

bool EnclosureSimulation::setUpPage(BoxPage page, EnclosureCalculatorFields& f, UserDialogs& dialogs)
{
    switch (page) {
    case BoxPage::Sealed: {
        SealedModel box;
        if (!readFields({{&f.EditQ, 3, &box.Qtc}, {&f.Editvolnettogeschlossen, 2, &box.Vnet}}) ||
            !setupSealed(box, m_driver)) {
            showError(dialogs, texts::SimuCalculateFirst);
            return false;
        }
        m_sealed = box;
        return true;
    }
    case BoxPage::Vented: {
        VentedModel box;
        // The model is built for a single port.
        box.Np = 1;
        box.portResonance = f.acSimuPortResonanz;
        box.highestAirSpeed = m_highestAirSpeed;
        float area = 0;
        if (!readFields({{&f.Editbassreflexkanal, 4, &area},
                         {&f.EditBassreflexVolumen, 4, &box.Vb},
                         {&f.EditBassreflexfb, 4, &box.fb}})) {
            showError(dialogs, texts::SimuCalculateFirst);
            return false;
        }
        // The port diameter comes from the port area as D = sqrt(4A/π). Example: an area of 78.54
        // gives D ≈ 10, in the field's unit.
        box.D = static_cast<float>(std::sqrt(4.0 * area / std::numbers::pi));
        if (!setupVented(box)) {
            showError(dialogs, texts::SimuCalculateFirst);
            return false;
        }
        m_vented = box;
        return true;
    }
    case BoxPage::Radiator: {
        RadiatorModel box;
        // The model is built for one radiator.
        box.n = 1;
        if (!readFields({{&f.edfsp, 1, &box.fsp},
                         {&f.edmmp, 4, &box.Mmp},
                         {&f.edqmp, 4, &box.Qmp},
                         {&f.edsdp, 1, &box.Sdp},
                         {&f.edXpmax, 1, &box.Xpmax},
                         {&f.edpassivvol2, 1, &box.Vb}}) ||
            !setupRadiator(box)) {
            showError(dialogs, texts::SimuRadiatorData);
            return false;
        }
        m_radiator = box;
        // Radiator views 1 and 2 set no short text, and without this they would show the previous
        // run's text.
        m_diagram.current().DATASHORTTXT.clear();
        return true;
    }
    case BoxPage::TransmissionLine:
        // Has no simulation. GehSimulation already returns before reaching this page.
        break;
    }
    return false;
}

EnclosureSimulation::ViewPlan EnclosureSimulation::planView(BoxPage page, int view) const
{
    // Millimetres as typed, so the driver's limit line is drawn in mm.
    const double xmaxMm = m_xmaxMm;
    ViewPlan p;
    const auto step = [&p](const TextDef& name) {
        p.sweep = SweepKind::Step;
        p.stepAxes = true;
        p.shortText = &name;
    };
    const auto excursion = [&p](Probe probe, double area, const TextDef& name, double limit) {
        p.sweep = SweepKind::Excursion;
        p.probe = probe;
        p.area = area;
        p.unitEmpty = true;
        p.shortText = &name;
        p.limit = limit;
    };
    // View 0, and any index with no branch, keeps the defaults: a frequency response probed at the
    // box.
    if (page == BoxPage::Sealed) {
        if (view == 1)
            step(texts::SimuStepResponse);
        else if (view == 2)
            excursion(Probe::Box, m_driver.Sd, texts::SimuExcursion, xmaxMm);
    } else if (page == BoxPage::Vented) {
        if (view == 1) {
            step(texts::SimuStepResponseShort);
        } else if (view == 2) {
            excursion(Probe::Cone, m_driver.Sd, texts::SimuExcursion, xmaxMm);
        } else if (view == 3) {
            p.sweep = SweepKind::AirSpeed;
            p.probe = Probe::Port;
            p.area = m_vented.Sv;
            p.unitAirSpeed = true;
            p.shortText = &texts::SimuAirSpeed;
            p.limit = m_vented.highestAirSpeed;
        }
    } else {
        // The radiator page. Views 1 and 2 are frequency responses probed at the cone and at the
        // radiator (Probe::Port).
        if (view == 1) {
            p.probe = Probe::Cone;
        } else if (view == 2) {
            p.probe = Probe::Port;
        } else if (view == 3) {
            step(texts::SimuStepResponseShort);
        } else if (view == 4) {
            excursion(Probe::Cone, m_driver.Sd, texts::SimuExcursionDriver, xmaxMm);
        } else if (view == 5) {
            // Total radiator area in m². Example: one radiator of 300 cm² gives 0.03 m².
            const double area = m_radiator.n * double(m_radiator.Sdp) * 1e-4;
            // The limit is Xpmax as read from its field, with no unit conversion.
            excursion(Probe::Port, area, texts::SimuExcursionRadiator, m_radiator.Xpmax);
        }
    }
    return p;
}

SolveStatus EnclosureSimulation::runSweep(BoxPage page, const ViewPlan& plan)
{
    NetlistBuilder build;
    // The builders capture plan by reference, so they are valid only during this call.
    if (page == BoxPage::Sealed)
        build = [this, &plan](Netlist& net) { buildSealedNetwork(net, m_driver, m_sealed, plan.probe); };
    else if (page == BoxPage::Vented)
        build = [this, &plan](Netlist& net) { buildVentedNetwork(net, m_driver, m_vented, plan.probe); };
    else
        build = [this, &plan](Netlist& net) { buildRadiatorNetwork(net, m_driver, m_radiator, plan.probe); };
    SimulationWorkspace& w = *m_work;
    switch (plan.sweep) {
    case SweepKind::Response:
        return SweepResponse(w, build, m_driver.A, m_driver.MaxSPL);
    case SweepKind::Step:
        return StepResponse(w, build);
    case SweepKind::Excursion:
        return SweepExcursion(w, build, m_driver.A, plan.area);
    case SweepKind::AirSpeed:
        return SweepAirSpeed(w, build, m_driver.A, plan.area);
    }
    // Reached only for a value outside SweepKind. Such a value is reported as a circuit error.
    return SolveStatus::CircuitError;
}

void EnclosureSimulation::writeChannel(BoxPage page, const ViewPlan& plan, int view,
                                       EnclosureCalculatorFields& f)
{
    tdata& channel = m_diagram.current();
    const SimulationResults& r = m_work->results;
    std::uint32_t count = 0;
    // Copies the result slice from r.first for r.count points and packs it from index 0, skipping
    // x below m_lowerXLimit. Example: with the 20 Hz limit, a 10 Hz point is dropped and the next
    // point takes its slot.
    for (int i = r.first; i < r.first + r.count; ++i) {
        if (r.ResultX[i] < m_lowerXLimit)
            continue;
        channel.DATAx[count] = static_cast<float>(r.ResultX[i]);
        channel.DATAy[count] = static_cast<float>(r.ResultY[i]);
        ++count;
    }
    channel.DATAxCount = count;

    // Example: "Driver: " plus the driver field. The radiator page then appends ", Radiator: " and
    // the radiator's name.
    m_diagram.Longtxt = GetText(texts::SimuDriver) + QStringLiteral(": ") + f.Editlsp;
    if (page == BoxPage::Radiator)
        m_diagram.Longtxt += GetText(texts::SimuRadiatorName) + f.stpassiv;
    channel.DATAVISIBLE = true;
    if (plan.shortText)
        channel.setShortText(GetText(*plan.shortText));
    // The response view names the curve after the page and its volume field. Example: "Sealed
    // 30l".
    if (view == 0) {
        if (page == BoxPage::Sealed)
            channel.setShortText(QStringLiteral("Sealed ") + f.Editvolnettogeschlossen + QStringLiteral("l"));
        else if (page == BoxPage::Vented)
            channel.setShortText(QStringLiteral("Vented ") + f.EditBassreflexVolumen + QStringLiteral("l"));
        else
            channel.setShortText(QStringLiteral(" Vol.: ") + f.edpassivvol2 + QStringLiteral("l"));
    }
    // A limit also shows the line and appends the power to the short text set above. Example:
    // "Excursion@50W".
    if (plan.limit > 0.0) {
        tdata& limitLine = m_diagram.Intervall[0];
        limitLine.DATAy[0] = static_cast<float>(plan.limit);
        limitLine.DATAy[1] = static_cast<float>(plan.limit);
        limitLine.DATAVISIBLE = true;
        m_diagram.Longtxt += GetText(texts::SimuForRatedPower);
        channel.setShortText(channel.DATASHORTTXT + QStringLiteral("@") + f.EditPower + QStringLiteral("W"));
    }
}

void EnclosureSimulation::setAxes(const ViewPlan& plan)
{
    tachse& x = m_diagram.xAchse;
    tachse& y1 = m_diagram.YAchse[0];
    // Default: a logarithmic 20 to 2000 Hz axis in dB. Step views replace this with a linear 0 to
    // 100 ms axis in %, and lower m_lowerXLimit to 0 so the curve starts at time 0.
    x.MIN = 20.0f;
    x.MAX = 2000.0f;
    x.LOGMODE = true;
    x.Lines = 2;
    x.INFO = QStringLiteral("Hz");
    m_diagram.current().DATAPENwidth = 2;
    y1.INFO = QStringLiteral("dB");
    if (plan.stepAxes) {
        x.MIN = 0.0f;
        x.MAX = 100.0f;
        x.LOGMODE = false;
        x.Lines = 10;
        x.INFO = QStringLiteral("ms");
        m_lowerXLimit = 0.0;
        y1.INFO = QStringLiteral("%");
    } else if (plan.unitEmpty) {
        y1.INFO.clear();
    } else if (plan.unitAirSpeed) {
        y1.INFO = QStringLiteral("m/s");
    }
}

bool EnclosureSimulation::GehSimulation(BoxPage page, EnclosureCalculatorState& state, UserDialogs& dialogs)
{
    // A transmission line has no simulation, so this returns false without a message.
    if (page == BoxPage::TransmissionLine)
        return false;
    EnclosureCalculatorFields& f = state.fields;
    // Only the sealed and vented pages check their volume field here. The radiator's volume is
    // read in setUpPage.
    if ((page == BoxPage::Sealed && !volumeValid(f.Editvolnettogeschlossen)) ||
        (page == BoxPage::Vented && !volumeValid(f.EditBassreflexVolumen))) {
        showError(dialogs, texts::SimuVolumeInvalid);
        return false;
    }
    if (BoxCalculator(state, dialogs).SetTHSParameter().fatal) {
        showError(dialogs, texts::SimuParameterCheckFatal);
        return false;
    }

    // Automatic import always draws into channel 1.
    if (m_autoImport.enabled)
        f.cbxyKanalRE = 1;
    // Keeps the page's channel choice inside the diagram's user-channel range.
    m_diagram.xykanal = static_cast<std::uint8_t>(
        std::clamp(f.cbxyKanalRE, DiagramModel::firstUserChannel, DiagramModel::lastUserChannel));
    if (bringToFront)
        bringToFront();

    if (!fillDriver(f, dialogs))
        return false;
    // Writes back the maximum SPL held in m_driver after fillDriver, with one decimal.
    f.EditmaxSPL = boxFieldText(m_driver.MaxSPL, 1);
    prepareDiagram();
    if (!setUpPage(page, f, dialogs))
        return false;

    const int viewCount = page == BoxPage::Sealed   ? simview::sealedCount
                          : page == BoxPage::Vented ? simview::ventedCount
                                                    : simview::radiatorCount;
    // An index outside the page's view count falls back to view 0. Example: -1 gives the response
    // view.
    const int view = f.cbSimulationR >= 0 && f.cbSimulationR < viewCount ? f.cbSimulationR : 0;
    const ViewPlan plan = planView(page, view);
    setAxes(plan);

    const SolveStatus status = runSweep(page, plan);
    // After a failure the message is shown, but partial results are still drawn. Only an empty
    // result ends the run.
    if (status != SolveStatus::Ok) {
        dialogs.message(UserDialogs::Kind::Plain, QString::fromLatin1(texts::generalCircuitError),
                        UserDialogs::Button::Ok);
        // What was computed up to the failure is still a true part of the curve; without it there
        // is nothing to show.
        if (m_work->results.count == 0)
            return false;
    }
    writeChannel(page, plan, view, f);

    if (m_autoImport.enabled && m_autoImport.import)
        m_autoImport.import(m_diagram.xykanal);
    m_diagram.StdDaten();
    // Auto-scales only when the page asks for it and a handler is set.
    if (f.acVolumenyAuto && m_diagram.onAutoScale)
        m_diagram.onAutoScale();
    return true;
}
