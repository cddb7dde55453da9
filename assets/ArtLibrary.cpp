// SPDX-License-Identifier: GPL-3.0-or-later

// The art libraries hold only compiled resources; a static library needs one source of its own.
namespace artlibrary {
int anchor = 0;
}
