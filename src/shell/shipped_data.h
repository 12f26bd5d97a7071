#pragma once

#include <QString>

// The folder of the shipped databases (lsp_db.db, bauteil_db.db): $CORVANA_SHIPPED_DB_DIR, else
// <prefix>/share/corvana/db beside an installed executable, else data/db/ of the build tree the
// program was built in. Always ends with "/".
QString shippedDatabaseDir();

// File names of the shipped databases inside shippedDatabaseDir().
inline constexpr const char* kShippedDriverDatabase = "lsp_db.db";
inline constexpr const char* kShippedArticleDatabase = "bauteil_db.db";
