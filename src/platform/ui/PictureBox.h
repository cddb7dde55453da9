#pragma once

#include <QIcon>
#include <QSvgRenderer>
#include <QWidget>

// An image control: draws a vector picture from the program's resources over its whole area.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(const QString& resource, QWidget* parent = nullptr);

    bool hasPicture() const { return m_renderer.isValid(); }

    // A window icon drawn from a vector picture without Qt's icon engine plugins, whose
    // loading would slow the start of the program.
    static QIcon iconFromResource(const QString& resource);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer m_renderer;
};
