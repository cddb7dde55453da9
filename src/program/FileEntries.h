// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>

#include <functional>

class DataControl;
class QLabel;
class QWidget;

// The menu's file entries ("Ouvrir un fichier", "Nouveau fichier", "Enregistrer sous") as the
// menu sees them: the menu knows no subsystem, and registerScreens() names what makes them.
class FileEntries : public QObject {
    Q_OBJECT
public:
    // Makes the entries and their hidden parts as children of `menu`. `workbookEntries` are
    // enabled only while a workbook is in use; `pathLine` shows the workbook in use.
    using Factory = std::function<FileEntries*(QWidget* menu, QList<QWidget*> workbookEntries,
                                               QLabel* pathLine)>;

    static void registerFactory(Factory factory);
    // Asking before a factory is registered is a programming error: it ends the program, as
    // asking for a screen never registered does.
    static FileEntries* create(QWidget* menu, QList<QWidget*> workbookEntries, QLabel* pathLine);

    virtual void ouvrirUnFichier() = 0;
    virtual void nouveauFichier() = 0;
    virtual void enregistrerSous() = 0;

    // The menu's data control, Data1; the menu lets go of the workbook through it before
    // leading to another screen.
    virtual DataControl* data() const = 0;

protected:
    explicit FileEntries(QObject* parent) : QObject(parent) {}
};
