# SPDX-License-Identifier: GPL-3.0-or-later
# One place for the warning flags and the sanitizers; every target of ours links it.
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra -Wpedantic)
if(BRESVANE_WERROR)
    target_compile_options(project_options INTERFACE -Werror)
endif()
if(BRESVANE_SANITIZE)
    target_compile_options(project_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()
