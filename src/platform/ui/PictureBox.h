// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QPixmap>
#include <QWidget>

// An image control: draws a picture from the program's resources over its whole area. The
// pictures are PNG drawn at build time from our SVG artwork ("NAME.png", and "NAME@2x.png" for
// screens of high density), so no SVG renderer is loaded while the program starts. The picture
// is read when it is first drawn, so hidden pictures cost nothing at start.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(const QString& resource, QWidget* parent = nullptr);
    ~PictureBox() override;

    bool hasPicture() const { return !picture().isNull(); }

    // A window icon from the PNG sizes of a program's icon, "BASE-16.png", "BASE-32.png"...
    static QIcon iconFromResources(const QString& base);
    // Gives the application that icon once its event loop runs, after the first window is up.
    static void setApplicationIconOnceStarted(const QString& base);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& picture() const;

    QString m_resource;
    mutable QPixmap m_picture;
    mutable bool m_loaded = false;
};
