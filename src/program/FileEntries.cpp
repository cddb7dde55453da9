// SPDX-License-Identifier: GPL-3.0-or-later

#include "program/FileEntries.h"

namespace {

// Keeps the one factory that makes the menu's file entries: registerFactory() stores it, replacing
// any earlier one, and create() calls it, so registration must come before the menu asks.
FileEntries::Factory& registeredFactory() {
    static FileEntries::Factory factory;
    return factory;
}

} // namespace

void FileEntries::registerFactory(Factory factory) {
    registeredFactory() = std::move(factory);
}

FileEntries* FileEntries::create(QWidget* menu, QList<QWidget*> workbookEntries, QLabel* pathLine) {
    const Factory& factory = registeredFactory();
    if (!factory)
        qFatal("no file entries registered for the menu");
    return factory(menu, std::move(workbookEntries), pathLine);
}
