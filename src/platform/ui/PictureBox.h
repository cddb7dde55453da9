#pragma once

#include <QSvgRenderer>
#include <QWidget>

// An image control: draws a vector picture from the program's resources over its whole area.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(const QString& resource, QWidget* parent = nullptr);

    bool hasPicture() const { return m_renderer.isValid(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer m_renderer;
};
