// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/files/DocumentLock.h"
#include "program/FileEntries.h"

#include <QCoreApplication>
#include <QList>

class CommonDialog;
class DataControl;
class QLabel;
class QLineEdit;
class QTimer;
class QWidget;

// The menu's file entries ("Ouvrir un fichier", "Nouveau fichier", "Enregistrer sous") and the
// deferred binding, with the hidden parts they work on: Data1, Text1 to Text14, CommonDialog1
// and Timer1, made as children of the menu window.
class MenuFileEntries : public FileEntries {
    Q_OBJECT
public:
    static inline const QString copyFailure =
        QStringLiteral("Impossible d'enregistrer le fichier sous ce nom.");

    // `workbookEntries` are the entries enabled only while a workbook is in use ("Enregistrer
    // sous", "Saisie des données", "Récapitulatif"); `pathLine` shows the workbook in use.
    // "Nouveau fichier" looks for the template in the working folder, then in the program's
    // folder (the running executable's unless told otherwise; none when empty).
    MenuFileEntries(QWidget* menu, QList<QWidget*> workbookEntries, QLabel* pathLine,
                    QString programFolder = QCoreApplication::applicationDirPath());

    void ouvrirUnFichier() override;
    void nouveauFichier() override;
    void enregistrerSous() override;

    DataControl* data() const override { return m_data1; }

private:
    void deferredBinding();
    void showWorkbookInUse();
    void startDeferredBinding();

    QList<QWidget*> m_workbookEntries;
    QLabel* m_pathLine;
    DataControl* m_data1;
    QList<QLineEdit*> m_texts;
    QList<int> m_textFields; // the fields of Data1 that Text1 to Text14 are bound to
    CommonDialog* m_commonDialog1;
    QTimer* m_timer1;
    QString m_programFolder;
    // The lock of the file "Nouveau fichier" or "Enregistrer sous" writes, from before the copy
    // until the file is bound.
    DocumentLock m_copyLock;
};
