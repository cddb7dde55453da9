// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QSet>
#include <QWidget>

class ClickLabel;
class QLabel;

// The information window: six terms of the recap, each clicked (or reached with Tab and
// pressed with Enter or Space) to show its definition, which a screen reader gives as the
// term's description. It stands over the recap, which stays disabled until it closes.
class Form9 : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kTermColour{0, 128, 0};
    static inline const QColor kPointedTermColour{0, 0, 0};

    // Opened over the recap by openOver, which disables and enables it.
    Form9();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the definition of the term of that number in the box, and has a screen reader say it.
    void showDefinition(ClickLabel* term, int number);

    QLabel* m_label7 = nullptr;
    QList<ClickLabel*> m_terms;
    QSet<ClickLabel*> m_pointed; // black since the pointer last crossed the background
};
