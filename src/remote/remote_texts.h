/*
 * Keeps the remote texts as one X-macro list of name, number and English default text, expanded
 * once inside namespace texts through the catalogue's define macro. Code elsewhere then names an
 * entry as texts::Name and passes it to GetText or the error boxes. Every entry is a single X
 * line, and the trailing backslashes join them into one macro definition.
 */
#pragma once

#include "shell/text_catalog.h"

// Texts of the remote synchronisation and the remote file store.
#define CORVANA_REMOTE_TEXTS(X)                                                                              \
    X(CloudUploadDate, 502, "Upload Date")                                                                   \
    X(CloudFileType, 503, "Type")                                                                            \
    X(CloudFilesUnreadable, 504, "Can not read cloud files!")                                                \
    X(CloudFileNotFound, 505, "File not found for download!")                                                \
    X(CloudFileNotDeleted, 506, "Can not delete file in cloud!")                                             \
    X(CloudUploadInvalid, 508, "Upload file invalid!")                                                       \
    X(CloudUploadError, 509, "Upload error")                                                                 \
    X(CloudRefresh, 510, "Refresh")                                                                          \
    X(CloudTable, 511, "Table")                                                                              \
    X(CloudFilesCaption, 512, "Cloud Files")                                                                 \
    X(CloudServiceDisabled, 513, "Cloud service disabled in setup.")                                         \
    X(CloudFilesLimit, 514, "Limit cloud files reached. Upload not possible. Delete files first.")           \
    X(DriverSyncFailed, 637, "Driver DB: Cloud sync. currently not possible. Please repeat")                 \
    X(DriverSyncLimit, 787, "Driver cloud sync. not possible. Limit exeeded for cloud storage! Max: ")       \
    X(ArticleSyncLimit, 919, "Article cloud sync. not possible. Limit exeeded for cloud storage! Max: ")     \
    X(ArticleSyncFailed, 936, "Articler DB: Cloud sync. currently not possible. Please repeat")

namespace texts {
// Each X(name, number, text) line of the list becomes whatever the catalogue's define macro makes
// of it, so adding a text needs only a new line in the list. Every line except the last must end
// with a backslash, or the list is cut off there.
CORVANA_REMOTE_TEXTS(CORVANA_DEFINE_TEXT)
} // namespace texts
