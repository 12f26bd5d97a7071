/*
 * Builds the fixed texts of the information box and the manual's address; the version text comes
 * from a macro set at build time.
 */
#include "shell/info_box_texts.h"

#include "shell/path_helpers.h"

std::array<QString, 4> ZeigeLaudesVersionTexts(const QString& fileVersion, const QString& programDir,
                                               const QString& homePage)
{
    std::array<QString, 4> texts = {
        QStringLiteral("Loudspeaker design suite by veltro engineering"),
        QStringLiteral("Corvana V25") + QLatin1Char(' ') + fileVersion,
        IncludeTrailingBackslash(programDir) + QStringLiteral("ac.grf"),
        homePage,
    };
    // Each text is cut to infoBoxTextLength (250) characters; shorter texts are left unchanged.
    for (QString& text : texts)
        text.truncate(infoBoxTextLength);
    return texts;
}

QString manualAddress(bool german)
{
    return german ? QStringLiteral("https://www.veltro-engineering.example/corvana/handbuch.pdf")
                  : QStringLiteral("https://www.veltro-engineering.example/corvana/manual.pdf");
}

QString programFileVersion()
{
    return QStringLiteral(CORVANA_VERSION);
}
