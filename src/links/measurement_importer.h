#pragma once

#include "eq/equalizer_document.h"

class MeasurementLink;
class UserDialogs;

// The equalizer's importer over the measurement link: the curve of Akustra's channel, or
// nothing when fewer than 2 points arrived (the equalizer reports it). The link and the dialogs
// must outlive the importer.
EqualizerDocument::Importer measurementImporter(MeasurementLink& link, UserDialogs& dialogs);
