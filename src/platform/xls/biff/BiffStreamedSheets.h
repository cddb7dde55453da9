// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/StreamSource.h"
#include "platform/xls/biff/BiffSheetSource.h"
#include "platform/xls/biff/BiffStreamScan.h"
#include "platform/xls/biff/StreamReadSizes.h"

#include <QByteArray>

#include <cstddef>
#include <vector>

// The sheets of a workbook stream read where it lies: found through a scan of it, their cells
// read through a window that moves along their records, so that the stream is never held whole.
class BiffStreamedSheets : public BiffSheetSource {
public:
    BiffStreamedSheets(const StreamSource& stream, const BiffStreamScan& scan,
                       qsizetype windowSize = StreamReadSizes::defaultSize);

    const std::vector<BiffRecordSpan>& records() const override { return m_scan.records(); }
    std::size_t recordIndex(std::size_t at) const override { return m_scan.recordIndex(at); }
    const char* bofBody(std::size_t at) const override { return m_scan.bofBody(at); }
    XlsStatus readCells(BiffSheet& sheet, std::size_t bof, std::size_t eof,
                        const biff::CellTexts& texts) override;

private:
    void fill(qsizetype from, qsizetype end);
    bool followersHeld(std::size_t at, qsizetype end) const;
    XlsStatus readWindow(SheetCells& cells, const biff::CellTexts& texts, int& depth,
                         std::size_t& done);

    const StreamSource& m_stream;
    const BiffStreamScan& m_scan;
    qsizetype m_windowSize;
    QByteArray m_window;                 // the stream's bytes from m_windowStart on
    std::vector<BiffRecordSpan> m_spans; // the whole records in the window, offsets within it
    qsizetype m_windowStart = 0;
    qsizetype m_spansEnd = 0; // the stream offset after the last whole record in the window
    qsizetype m_end = 0;      // the stream offset of the sheet's EOF
};
