// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/data/RowRefusal.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class DataControl;
class QLineEdit;

// The vehicle identification screen: make, plate number, prices and first year of use, typed
// anew and stored into row 1 and the year of every row when the user confirms.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Box;

    void buildBoxes();
    void buildButtons();
    void filter(QLineEdit* box, const Box& rule);
    void suivant();
    // Stores the boxes into the table; false, with the user told why, when it refused them.
    bool save();
    void tellRefusal(RowRefusal refusal);
    void leaveFor(const QString& screen);

    // A box the user types into, and the hidden field that carries its column of row 1 between
    // the table and the box.
    struct BoxAndField {
        QLineEdit* box = nullptr;
        QLineEdit* field = nullptr;
    };

    DataControl* m_data = nullptr;
    QList<BoxAndField> m_boxes; // in keyboard order
    QLineEdit* m_txtMarque = nullptr;
    QLineEdit* m_txtImmatri = nullptr;
    QLineEdit* m_txtPAchat = nullptr;
    QLineEdit* m_txtKm = nullptr; // the expected resale price, whatever its name says
    QLineEdit* m_txtAnnee = nullptr;
    QLineEdit* m_text11 = nullptr; // the make of row 1
    QLineEdit* m_text12 = nullptr; // the registration of row 1
    QLineEdit* m_text13 = nullptr; // the purchase price of row 1
    QLineEdit* m_text14 = nullptr; // the resale price of row 1
    QLineEdit* m_text15 = nullptr; // the year of the row shown
    std::optional<RowRefusal> m_refusal;
    QString m_next; // where the screen leads when it closes
};
