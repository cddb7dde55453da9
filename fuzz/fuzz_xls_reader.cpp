// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer entry for the workbook reader.
#include "XlsFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzXlsReader(data, size);
    return 0;
}
