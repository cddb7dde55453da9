// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class ClickLabel;
class FileEntries;
class QGroupBox;
class QLabel;

// The main menu: nine entries in four frames, from which every screen is reached.
class Form1 : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kDarkBrown{128, 64, 0};
    static inline const QColor kHighlight{255, 255, 255};

    explicit Form1(QWidget* parent = nullptr);

    // The colour an entry's text is drawn in while enabled.
    static QColor entryColour(const QLabel* entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFrames();
    void buildEntries();
    void buildFileLine();
    // Has the entry's look follow the pointer; the window's colours grey it while disabled.
    void watchEntry(ClickLabel* entry);
    void restoreLook();
    void resetEntryColours();
    void leadTo(const QString& screen);

    // What the entries do when clicked.
    void ouvrirUnFichier();
    void nouveauFichier();
    void enregistrerSous();
    void saisieDesDonnees();
    void recapitulatif();
    void calculPrixRevente();
    void calculetteEuro();
    void showAboutBox();
    void quitter();

    QList<ClickLabel*> m_entries;
    QList<QWidget*> m_workbookEntries; // enabled only while a workbook is in use
    QList<QObject*> m_resettingAreas;  // pointer moves over these reset the entries' colours
    QGroupBox* m_frame2 = nullptr;     // "Fichier"
    QGroupBox* m_frame5 = nullptr;     // "Calcul du prix de revient"
    QGroupBox* m_frame1 = nullptr;     // "Calcul du prix de revente"
    QGroupBox* m_frame3 = nullptr;     // "Informations" and "Quitter"
    QLabel* m_label8 = nullptr;
    FileEntries* m_fileEntries = nullptr; // Data1, Text1 to Text14, CommonDialog1, Timer1
    bool m_leaving = false;
};
