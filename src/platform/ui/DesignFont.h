// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

class QLabel;

// The fonts the windows were designed with ("MS Sans Serif", "System"), which fall back to the
// system sans-serif at the same point size.
struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

QFont designFont(double pointSize, FontStyle style = {});

// A control's design font: its size in points (none: the font of the window around it) and
// its style.
struct DesignFont {
    double points = 0;
    FontStyle style = {};
};

// Makes the label's font smaller, half a point at a time, until its text fits inside its borders
// (on one line, or within its height for a label that wraps), but not below minimumPointSize.
// For texts that vary (a date, a name) and headings in narrow boxes: the windows were laid out
// for a narrower font than the one standing in for it here.
void fitTextInto(QLabel* label, double minimumPointSize = 6);
