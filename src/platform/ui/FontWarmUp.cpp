// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

// The toolkit's own font database calls FcInit() again when it first needs a font; fontconfig
// keeps the configuration read here and hands it over.
FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) {}
