#pragma once

#include <QStringList>

struct AppConfig;
class ArticleQuery;
class DriverDatabase;
class ProjectWindow;

// Builds a two-way project (a woofer with its low-pass and vented box, a tweeter with its
// high-pass) from the shipped catalogue and crossover samples, the samples priced with the
// article database and saved into the crossover directory; calculates its cost and saves the
// project page as project_window<suffix>.png and the cost page as project_cost<suffix>.png.
QStringList takeProjectScreenshots(ProjectWindow& window, DriverDatabase& drivers, ArticleQuery& articles,
                                   const AppConfig& config, const QStringList& crossoverFiles, const QString& folder,
                                   const QString& suffix);
