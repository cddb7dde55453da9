#pragma once

#include <QList>
#include <QWidget>

class ClickLabel;
class QLabel;

// The information window: six terms of the recap, each clicked to show its definition. It
// stands over the recap, which stays disabled until it closes.
class Form9 : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kTermColour{0, 128, 0};
    static inline const QColor kPointedTermColour{0, 0, 0};

    // The caller only keeps the window above it; openOver disables and enables it.
    explicit Form9(QWidget* caller = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_label7 = nullptr;
    QList<ClickLabel*> m_terms;
};
