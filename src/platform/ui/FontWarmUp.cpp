// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

FontWarmUp::FontWarmUp() {
    std::promise<void> read;
    m_read = read.get_future().share();
    // The toolkit's own font database calls FcInit() again when it first needs a font;
    // fontconfig keeps the configuration read here and hands it over.
    m_thread = std::jthread([read = std::move(read)]() mutable {
        FcInit();
        read.set_value();
    });
}

void FontWarmUp::waitUntilRead() const {
    m_read.wait();
}
