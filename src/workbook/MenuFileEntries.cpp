// SPDX-License-Identifier: GPL-3.0-or-later

#include "workbook/MenuFileEntries.h"

#include "platform/data/BoundControls.h"
#include "platform/data/DataControl.h"
#include "platform/files/DocumentLock.h"
#include "platform/ui/Services.h"
#include "program/LierFichierEnCours.h"
#include "program/ProgramValues.h"
#include "program/VehicleTable.h"
#include "program/WorkbookNotices.h"
#include "workbook/CommonDialog.h"
#include "workbook/TemplateLocator.h"
#include "workbook/WorkbookFiles.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

MenuFileEntries::MenuFileEntries(QWidget* menu, QList<QWidget*> workbookEntries, QLabel* pathLine,
                                 QString programFolder)
    : FileEntries(menu), m_workbookEntries(std::move(workbookEntries)), m_pathLine(pathLine),
      m_data1(new DataControl(menu)), m_commonDialog1(new CommonDialog(menu)),
      m_timer1(new QTimer(menu)), m_programFolder(std::move(programFolder)) {
    m_data1->setObjectName(QStringLiteral("Data1"));
    m_data1->setSchema(vehicletable::schema());
    const QStringList columns = vehicletable::columnNames();
    for (int i = 0; i < columns.size(); ++i) {
        // Hidden and placed outside the window's visible area.
        auto* text = new QLineEdit(menu);
        text->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        text->setGeometry(-1000, -1000, 10, 10);
        text->hide();
        m_textFields.append(bindControl(*m_data1, text, columns[i]));
        m_texts.append(text);
    }
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    connect(m_timer1, &QTimer::timeout, this, &MenuFileEntries::deferredBinding);
}

void MenuFileEntries::startDeferredBinding() {
    m_timer1->start(1);
}

void MenuFileEntries::showWorkbookInUse() {
    m_pathLine->setText(FichierEnCours);
    for (QWidget* entry : std::as_const(m_workbookEntries)) {
        entry->setEnabled(true);
    }
    FichierOuvert = QStringLiteral("1");
}

void MenuFileEntries::ouvrirUnFichier() {
    const auto chosen = m_commonDialog1->showOpen();
    if (!chosen) {
        return;
    }
    FichierEnCours = *chosen;
    m_pathLine->setText(FichierEnCours);
    startDeferredBinding();
    showWorkbookInUse();
}

void MenuFileEntries::deferredBinding() {
    m_timer1->stop();
    const bool bound = LierFichierEnCours(*m_data1);
    m_copyLock = DocumentLock(); // the copy's lock, if any, is now the data control's
    if (bound) {
        tellBeforeTyping(*m_data1);
        return;
    }
    Services::tell(bindingFailureMessage, QStringLiteral("ATTENTION"));
    for (QWidget* entry : std::as_const(m_workbookEntries)) {
        entry->setEnabled(false);
    }
    m_pathLine->clear();
    FichierOuvert.clear();
}

void MenuFileEntries::nouveauFichier() {
    m_commonDialog1->setFileName(QString());
    const auto chosen = m_commonDialog1->showSave();
    if (!chosen) {
        return;
    }
    const QString templatePath = TemplateLocator(QDir::currentPath(), m_programFolder).locate();
    if (templatePath.isEmpty()) {
        return;
    }
    // A workbook that another program has open is not replaced: its next save there would undo
    // the new file, or the new file its work. Ours from here on, so that no other program opens
    // it while it is made.
    m_copyLock = DocumentLock::take(*chosen);
    if (tellIfHeldElsewhere(m_copyLock)) {
        m_copyLock = DocumentLock();
        return;
    }
    // No data control may hold the file that the copy replaces.
    m_data1->setDatabaseName(QString());
    if (copyWorkbookFile(templatePath, *chosen) != CopyOutcome::Copied) {
        m_copyLock = DocumentLock();
        return;
    }
    // A copy that cannot be bound or zeroed leaves the workbook in use as it was.
    const QString previous = FichierEnCours;
    FichierEnCours = *chosen;
    bool zeroed = LierFichierEnCours(*m_data1);
    if (zeroed) {
        tellBeforeTyping(*m_data1);
    }
    for (int row = 0; zeroed && row < vehicletable::yearCount; ++row) {
        for (int i = 0; i < m_texts.size(); ++i) {
            m_texts[i]->setText(QStringLiteral("0"));
            // A cell that already reads "0" (a number 0 in a text column, a text "0" in a number
            // column) is written all the same, so that every cell ends up of its column's type.
            m_data1->fieldChanged(m_textFields[i]);
        }
        zeroed = m_data1->moveNext();
    }
    m_copyLock = DocumentLock();
    if (!zeroed || !m_data1->moveFirst()) {
        m_data1->setDatabaseName(QString());
        FichierEnCours = previous;
        return;
    }
    showWorkbookInUse();
}

void MenuFileEntries::enregistrerSous() {
    m_data1->setDatabaseName(QString());
    m_data1->refresh();
    const auto chosen = m_commonDialog1->showSave(FichierEnCours);
    if (!chosen) {
        startDeferredBinding();
        return;
    }
    m_copyLock = DocumentLock::take(*chosen);
    if (tellIfHeldElsewhere(m_copyLock)) {
        m_copyLock = DocumentLock();
        startDeferredBinding();
        return;
    }
    if (copyWorkbookFile(FichierEnCours, *chosen) == CopyOutcome::Failed) {
        // The workbook in use stays bound: switching to a name where no copy was made would
        // have the user work on whatever stands there.
        Services::tell(copyFailure, QStringLiteral("ATTENTION"));
        startDeferredBinding();
        return;
    }
    FichierEnCours = *chosen;
    m_pathLine->setText(FichierEnCours);
    startDeferredBinding();
}
