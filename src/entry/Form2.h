// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/data/RowRefusal.h"

#include <QString>
#include <QWidget>

#include <array>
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

    void filter(QLineEdit* box, const Box& rule);
    void suivant();
    // Stores the boxes into the table; false, with the user told why, when it refused them.
    bool save();
    void tellRefusal(RowRefusal refusal);
    void leaveFor(const QString& screen);

    DataControl* m_data = nullptr;
    std::array<QLineEdit*, 5> m_boxes{};  // txtMarque, txtImmatri, txtPAchat, txtKm, txtAnnee
    std::array<QLineEdit*, 5> m_fields{}; // Text11 to Text15, bound to row 1's columns
    std::optional<RowRefusal> m_refusal;
    QString m_next; // where the screen leads when it closes
};
