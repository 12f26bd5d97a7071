/*
 * Smooths one user channel in place by a fraction of an octave taken from the list index. The
 * channel's points are first copied into the diagram's shared scratch record, which overwrites
 * whatever that record held before. The smoothing reads from that copy and writes back into the
 * channel, and the diagram is repainted. Unless told not to, the user is then asked to confirm,
 * and answering No copies the saved points back.
 */
#include "diagram/channel_smoothing.h"

#include "diagram/curve_smoothing.h"
#include "diagram/diagram_language.h"
#include "diagram/diagram_model.h"
#include "shell/user_dialogs.h"

#include <algorithm>
#include <array>

int smoothingFraction(int listIndex)
{
    // Example: list index 3 picks fractions[2] = 9, that is 1/9 octave.
    static constexpr std::array<int, 6> fractions = {3, 6, 9, 12, 16, 32};
    return listIndex >= 1 && listIndex <= 6 ? fractions[listIndex - 1] : 0;
}

SmoothingOutcome smoothproc(DiagramModel& diagram, int channel, int listIndex, bool noMessage,
                            UserDialogs& dialogs)
{
    // A fraction of 0 marks "off" or an index outside the list, and then the channel is left
    // alone.
    const int n = smoothingFraction(listIndex);
    if (n == 0 || channel < DiagramModel::firstUserChannel || channel > DiagramModel::lastUserChannel)
        return SmoothingOutcome::Nothing;
    tdata& c = diagram.channel(channel);
    if (c.DATAxCount == 0)
        return SmoothingOutcome::Nothing;
    // This check comes before anything is copied, so refusing here changes neither the channel nor
    // the scratch record.
    if (!diagram.xAchse.LOGMODE) {
        dialogs.message(UserDialogs::Kind::Plain, QStringLiteral("Only \"x log\" mode"),
                        UserDialogs::Button::Ok);
        return SmoothingOutcome::NotLogarithmic;
    }
    // The scratch record keeps the curve as it was, for the interpolation and for No.
    TMessdatentyp& copy = diagram.Messdaten;
    // The count is clamped to the array size so the copy can never run past the fixed arrays.
    const std::uint32_t count = std::min<std::uint32_t>(c.DATAxCount, maxCurvePoints);
    std::copy_n(c.DATAx.begin(), count, copy.x.begin());
    std::copy_n(c.DATAy.begin(), count, copy.y.begin());
    copy.eintraege = count;

    // The smoothing reads the copy rather than the channel, because the loop below overwrites the
    // channel.
    const SmoothedCurve smoothed =
        smoothCurve(std::span<const float>(copy.x.data(), count),
                    std::span<const float>(copy.y.data(), count), n, maxCurvePoints);
    for (std::size_t i = 0; i < smoothed.x.size(); ++i) {
        c.DATAx[i] = static_cast<float>(smoothed.x[i]);
        c.DATAy[i] = static_cast<float>(smoothed.y[i]);
    }
    c.DATAxCount = static_cast<std::uint32_t>(smoothed.x.size());
    // The diagram is repainted before the question so the user sees the smoothed curve while
    // deciding.
    diagram.redraw();
    if (noMessage)
        return SmoothingOutcome::Applied;

    const QString question =
        englishOrGerman("Apply change? Channel: ", "Änderung übernehmen? Kanal: ") + QString::number(channel);
    if (dialogs.askYesNo(question))
        return SmoothingOutcome::Applied;
    // The original count of points is restored along with the points, whatever size the smoothed
    // curve had.
    std::copy_n(copy.x.begin(), count, c.DATAx.begin());
    std::copy_n(copy.y.begin(), count, c.DATAy.begin());
    c.DATAxCount = count;
    diagram.redraw();
    return SmoothingOutcome::Restored;
}
