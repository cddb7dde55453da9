// SPDX-License-Identifier: GPL-3.0-or-later

#include "FreexlReader.h"

#ifdef BRESVANE_HAVE_FREEXL
#include <freexl.h>
#endif

// Counts a workbook's filled cells through libfreexl, or, built without BRESVANE_HAVE_FREEXL,
// answers false and nothing so that callers still link.
bool freexlAvailable() {
#ifdef BRESVANE_HAVE_FREEXL
    return true;
#else
    return false;
#endif
}

std::optional<long long> readEveryCellWithFreexl(const QString& path) {
#ifdef BRESVANE_HAVE_FREEXL
    const QByteArray name = path.toLocal8Bit();
    const void* handle = nullptr;
    if (freexl_open(name.constData(), &handle) != FREEXL_OK) {
        return std::nullopt;
    }
    // Starts at zero because the call's result is not checked: without a sheet count the loop is
    // skipped.
    unsigned int sheets = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    long long cells = 0;
    for (unsigned int s = 0; s < sheets; ++s) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        // Selecting comes first, as dimensions and cells are read from the active sheet; a sheet
        // that fails is left out of the count.
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(s)) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            continue;
        }
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                // The loops cover the whole rectangle, blanks included: 3 rows by 2 columns with
                // one blank add 5.
                if (freexl_get_cell_value(handle, r, c, &value) == FREEXL_OK &&
                    value.type != FREEXL_CELL_NULL) {
                    ++cells;
                }
            }
        }
    }
    freexl_close(handle);
    return cells;
#else
    (void)path;
    return std::nullopt;
#endif
}
