// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/data/RowRefusal.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class DataControl;
class QLabel;
class QPlainTextEdit;

// The yearly expenses screen: one row of the vehicle table at a time, its nine amounts bound to
// the table and written back as the user moves to another year or leaves.
class Form3 : public QWidget {
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGrid();
    void buildBottomLine();
    // Names the year label and the boxes for screen readers, with the year of the row shown.
    void nameCells();
    void filter(QPlainTextEdit* box);
    void tellWhenUnbound();
    void tellRefusal(RowRefusal refusal);
    void leaveFor(const QString& screen);

    // An entry box and the spoken heading it stands under.
    struct NamedBox {
        QString heading;
        QPlainTextEdit* box = nullptr;
    };

    DataControl* m_data = nullptr;
    QLabel* m_year = nullptr;            // Label11, the year of the row shown
    QList<NamedBox> m_boxes;             // Text2 to Text10, in keyboard order
    std::optional<RowRefusal> m_refusal; // why the table last turned the row down
    QString m_next;                      // where the screen leads when it closes
    bool m_leaving = false;
    bool m_bound = true;        // false once the workbook could not be bound at load
    bool m_toldUnbound = false; // the user has heard that nothing typed here is stored
};
