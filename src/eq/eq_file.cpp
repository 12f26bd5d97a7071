#include "eq/eq_file.h"

#include "eq/eq_texts.h"
#include "shell/input_file.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

// A picture format such as "00.0": at least `integerDigits` digits before the decimal mark,
// halves away from zero, and no minus sign on a value that shows as zero.
QString formatPicture(double value, int integerDigits, int decimals, const QLocale& locale)
{
    // Values read from a file unchecked may be anything; beyond the picture's reach they show plainly.
    if (!std::isfinite(value) || std::abs(value) >= 1e12)
        return locale.toString(value, 'g', 7);
    const double scale = std::pow(10.0, decimals);
    const auto scaled = static_cast<long long>(std::round(std::abs(value) * scale));
    const long long unit = static_cast<long long>(scale);
    QString text = value < 0 && scaled != 0 ? QStringLiteral("-") : QString();
    text += QStringLiteral("%1").arg(scaled / unit, integerDigits, 10, QLatin1Char('0'));
    if (decimals > 0)
        text +=
            locale.decimalPoint() + QStringLiteral("%1").arg(scaled % unit, decimals, 10, QLatin1Char('0'));
    return text;
}

} // namespace

bool readEqFile(const QString& path, TEQSetup& setup)
{
    // A regular file only: a device or a FIFO named as a setup would never end.
    const InputFileRead read = readInputFile(path, inputLimits::eqSetup);
    if (!read.ok())
        return false;
    const QByteArray bytes = read.bytes.left(eqSetupSize);
    decodeEqSetup(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()), setup);
    return true;
}

AtomicWriteResult writeEqFile(const QString& path, const TEQSetup& setup)
{
    const std::array<std::uint8_t, eqSetupSize> bytes = encodeEqSetup(setup);
    return writeFileAtomically(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), eqSetupSize));
}

QString bandListLine(int number, const TEQBand& band, const QLocale& locale)
{
    if (band.isFree())
        return GetText(texts::EqBandFree);
    return QString::number(number) + (band.On ? QStringLiteral("<On >") : QStringLiteral("<Off>")) +
           QStringLiteral(" fo=") + formatPicture(band.fo, 5, 0, locale) + QStringLiteral("Hz Q =") +
           formatPicture(band.Q, 2, 1, locale) + QStringLiteral(" Vu=") +
           formatPicture(band.Vu, 1, 1, locale) + QStringLiteral("dB");
}
