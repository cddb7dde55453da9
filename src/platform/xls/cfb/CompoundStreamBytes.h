// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/StreamSource.h"
#include "platform/xls/cfb/CompoundSectors.h"
#include "platform/xls/cfb/CompoundStreamPlace.h"

// A stream of a compound file read where it lies: from the file's sectors, runs of them that
// follow one another at once, or from its bytes when it was in the mini stream.
class CompoundStreamBytes : public StreamSource {
public:
    CompoundStreamBytes(const CompoundSectors& sectors, const CompoundStreamPlace& place)
        : m_sectors(sectors), m_place(place) {}
    // Both are kept by reference: a temporary would be gone before the stream is read.
    CompoundStreamBytes(const CompoundSectors&&, const CompoundStreamPlace&) = delete;
    CompoundStreamBytes(const CompoundSectors&, const CompoundStreamPlace&&) = delete;
    CompoundStreamBytes(const CompoundSectors&&, const CompoundStreamPlace&&) = delete;

    qsizetype size() const override { return static_cast<qsizetype>(m_place.size); }
    void copy(qsizetype at, qsizetype length, char* to) const override;

private:
    const CompoundSectors& m_sectors;
    const CompoundStreamPlace& m_place;
};
