#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252 ("ANSI") text, the code page of every INI-style file and of the language
// file, so that files move between this program and Windows installations unchanged.
// Characters outside the code page are written as '?', as Windows does.
QString decodeWindows1252(QByteArrayView bytes);
QByteArray encodeWindows1252(QStringView text);
