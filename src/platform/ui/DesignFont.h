#pragma once

#include <QFont>

// The fonts the windows were designed with ("MS Sans Serif", "System"), which fall back to the
// system sans-serif at the same point size.
struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

QFont designFont(double pointSize, FontStyle style = {});
