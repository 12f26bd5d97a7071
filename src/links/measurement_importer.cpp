/*
 * Adapts MeasurementLink to the equalizer's Importer. The returned callable asks the link for one
 * channel's curve and copies the arrived points into an EqCurve. It captures the link and the
 * dialogs by reference.
 */
#include "links/measurement_importer.h"

#include "diagram/channel_store.h"
#include "links/measurement_link.h"

#include <memory>

EqualizerDocument::Importer measurementImporter(MeasurementLink& link, UserDialogs& dialogs)
{
    return [&link, &dialogs](int channel) -> std::optional<EqCurve> {
        auto scratch = std::make_unique<tdata>(); // a channel is too large for the stack
        if (!link.ImportAkustrabuAkustra(channel, *scratch, dialogs))
            return std::nullopt;
        EqCurve curve;
        // Only the first DATAxCount points are copied, so three reply pairs give three x and three
        // y values.
        curve.x.assign(scratch->DATAx.begin(), scratch->DATAx.begin() + scratch->DATAxCount);
        curve.y.assign(scratch->DATAy.begin(), scratch->DATAy.begin() + scratch->DATAxCount);
        return curve;
    };
}
