#pragma once

#include <QIcon>
#include <QSvgRenderer>
#include <QWidget>

#include <memory>

// An image control: draws a vector picture from the program's resources over its whole area.
// The picture is read when it is first drawn, so hidden pictures cost nothing at start.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(const QString& resource, QWidget* parent = nullptr);
    ~PictureBox() override;

    bool hasPicture() const { return renderer().isValid(); }

    // A window icon drawn from a vector picture without Qt's icon engine plugins, whose
    // loading would slow the start of the program.
    static QIcon iconFromResource(const QString& resource);
    // Gives the application that icon once its event loop runs, after the first window is up.
    static void setApplicationIconOnceStarted(const QString& resource);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer& renderer() const;

    QString m_resource;
    mutable std::unique_ptr<QSvgRenderer> m_renderer;
};
