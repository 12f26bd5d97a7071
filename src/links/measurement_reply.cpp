/*
 * Splits a reply line into ";" fields, recognises BUSY, reads curve fields as (x, y) pairs and
 * writes them into a tdata channel. fillChannelFromCurveReply chains the other three helpers.
 */
#include "links/measurement_reply.h"

#include "diagram/channel_store.h"
#include "shell/number_text.h"

QStringList replyFields(const QString& reply)
{
    if (reply.isEmpty())
        return {};
    QStringList fields = reply.split(QLatin1Char(';'));
    // "1;2;" splits into "1", "2" and "", and the empty last field is dropped. A reply of one
    // blank field keeps that field.
    if (fields.size() > 1 && fields.last().trimmed().isEmpty())
        fields.removeLast();
    return fields;
}

bool isBusyReply(const QStringList& fields)
{
    return !fields.isEmpty() && fields.first().trimmed() == QLatin1String("BUSY");
}

std::optional<std::vector<std::pair<double, double>>> curveReplyPairs(const QStringList& fields,
                                                                      std::size_t maxPoints)
{
    std::vector<std::pair<double, double>> pairs;
    // Stops at maxPoints pairs or when fewer than two fields remain; five fields give two pairs
    // and the fifth is ignored.
    for (qsizetype i = 0; i + 1 < fields.size() && pairs.size() < maxPoints; i += 2) {
        const std::optional<double> x = parseNumberText(fields[i].trimmed());
        const std::optional<double> y = parseNumberText(fields[i + 1].trimmed());
        // One field that is not a number discards the whole reply instead of giving a shorter
        // curve.
        if (!x || !y)
            return std::nullopt;
        pairs.emplace_back(*x, *y);
    }
    return pairs;
}

bool fillChannelFromCurveReply(const QString& reply, tdata& target)
{
    const QStringList fields = replyFields(reply);
    if (isBusyReply(fields))
        return false;
    const auto pairs = curveReplyPairs(fields, maxCurvePoints);
    // The channel is written only after the whole reply has parsed, so every failure leaves it
    // untouched.
    if (!pairs || pairs->size() < 2)
        return false;
    // i stays below maxCurvePoints because the pairs were capped there. The doubles are narrowed
    // to float.
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        target.DATAx[i] = static_cast<float>((*pairs)[i].first);
        target.DATAy[i] = static_cast<float>((*pairs)[i].second);
    }
    target.DATAxCount = static_cast<std::uint32_t>(pairs->size());
    target.DATAMODE = 1;
    target.DATAPENwidth = 2;
    return true;
}

const QStringList& thieleSmallReplyNames()
{
    static const QStringList names = {QStringLiteral("Vas"), QStringLiteral("Qts"), QStringLiteral("Qes"),
                                      QStringLiteral("Qms"), QStringLiteral("fs"),  QStringLiteral("Nref"),
                                      QStringLiteral("BL"),  QStringLiteral("Cms"), QStringLiteral("Mms"),
                                      QStringLiteral("SPL"), QStringLiteral("SD"),  QStringLiteral("Re")};
    return names;
}
