#pragma once

#include <QString>

// The program-wide line break: carriage return then line feed, set when the start-up window
// loads; multi-line texts are assembled from lines joined with it.
extern QString SautDeLigne;
