#pragma once

#include <QString>

class ArticlePriceSource;
class UserDialogs;
struct EnclosureDocument;

// The editor's "Save": the save dialog in `directory`, preset with the current file name unless that
// is "?", then saveEnclosureAs. False when the dialog was cancelled or the save failed.
bool GehFileSave(EnclosureDocument& document, const ArticlePriceSource& prices, const QString& directory,
                 UserDialogs& dialogs);

// Prices the material into BoxCost (the error box "Cost calculation faulty!" and "<Issue>" after the
// figure when the pricing had a problem; the file is still written) and writes the file. On success
// the document takes the name and is no longer modified. A failed write shows an error naming the
// file and leaves the name and the modified flag as they were, so the work is not taken for saved.
bool saveEnclosureAs(EnclosureDocument& document, const QString& fileName, const ArticlePriceSource& prices,
                     UserDialogs& dialogs);
