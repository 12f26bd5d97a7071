#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

struct tdata;

// The replies of the measurement program: one line of fields separated by ";", numbers in the
// local number format (a decimal comma or point is accepted).

// The fields of a reply; an empty reply has none, and the empty field behind a closing ";" is
// not a field.
QStringList replyFields(const QString& reply);

// The first field is "BUSY": the program is measuring and sent no data.
bool isBusyReply(const QStringList& fields);

// The (frequency, level) pairs of a curve reply, first point first. Pairs are read while a
// complete pair remains, so an odd last field is ignored. nullopt when a paired field is no
// number. At most `maxPoints` pairs are taken.
std::optional<std::vector<std::pair<double, double>>> curveReplyPairs(const QStringList& fields,
                                                                      std::size_t maxPoints);

// Fills the channel from a curve reply: point i gets pair i, DATAxCount the number of pairs,
// DATAMODE 1, DATAPENwidth 2, every other field unchanged. False, with the channel untouched,
// for a BUSY reply, a field that is no number, or fewer than 2 pairs. Pairs beyond the
// channel's capacity are not taken.
bool fillChannelFromCurveReply(const QString& reply, tdata& target);

// The names of the twelve values of the Thiele-Small reply, in reply order.
const QStringList& thieleSmallReplyNames();
