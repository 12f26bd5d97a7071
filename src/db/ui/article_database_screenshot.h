#pragma once

#include <QString>

class ArticleDatabaseWindow;

// Saves a picture of the article window as a PNG file: shown at a readable size, grouped, with
// the first listed article in the value editor.
void takeArticleDatabaseScreenshot(ArticleDatabaseWindow& window, const QString& file);
