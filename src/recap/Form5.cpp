#include "recap/Form5.h"

#include "platform/regional/RegionalText.h"
#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Services.h"
#include "platform/ui/Twips.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"
#include "recap/LineShape.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

using designlook::kBlack;
using designlook::kBlue;
using designlook::kMagenta;
using designlook::kRed;
using designlook::kWhite;

constexpr int kVerticalAxis = 420;
constexpr int kHorizontalAxis = 6960;
constexpr int kYearStep = 540;

// The grid lines Line33 … Line44 and the tops of the scale labels "1" … "12" beside them.
constexpr int kGridLines[12] = {6555, 6060, 5565, 5055, 4560, 4065,
                                3555, 3060, 2565, 2055, 1560, 1065};
constexpr int kScaleTops[12] = {6420, 5940, 5460, 4920, 4440, 3960,
                                3420, 2880, 2460, 1920, 1440, 960};

// The year ticks under the years 1 to 15.
int tickLine(int year) {
    return year <= 8 ? 15 + year : year <= 14 ? 16 + year : 46;
}

// Where a cost in francs per kilometre is drawn, in twips from the top: 500 twips a franc
// above 7000, neither clamped nor rescaled.
double heightOf(double francsPerKilometre) {
    return 7000.0 - francsPerKilometre * 1000.0 / 2.0;
}

} // namespace

Form5::Form5(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint) {
    designlook::apply(this, screen::Form5, 8820, 7920, kWhite);
    setFont(designFont(8.25));

    QLabel* title =
        addLabel(QStringLiteral("Label20"), QString(), twips::rect(0, 0, 6015, 315), 12, true);
    QLabel* date =
        addLabel(QStringLiteral("Label21"), QString(), twips::rect(6000, 0, 2775, 315), 12);
    for (QLabel* boxed : {title, date}) {
        boxed->setFrameShape(QFrame::Box);
        boxed->setFrameShadow(QFrame::Plain);
        boxed->setAlignment(Qt::AlignCenter);
    }

    designlook::setBackground(
        addLabel(QStringLiteral("Label16"), QString(), twips::rect(2400, 540, 255, 135)), kBlue);
    addLabel(QStringLiteral("Label18"), QStringLiteral("Prix au  kilométre"),
             twips::rect(2700, 480, 2535, 255), 9.75);
    designlook::setBackground(
        addLabel(QStringLiteral("Label17"), QString(), twips::rect(2400, 780, 255, 135)), kRed);
    addLabel(QStringLiteral("Label19"), QStringLiteral("Prix au km + amortissement"),
             twips::rect(2700, 720, 2535, 255), 9.75);
    designlook::setTextColour(
        addLabel(QStringLiteral("Label22"), QStringLiteral("Coût"), twips::rect(0, 540, 495, 255)),
        kMagenta);
    designlook::setTextColour(addLabel(QStringLiteral("Label23"), QStringLiteral("Années"),
                                       twips::rect(8160, 6720, 660, 255)),
                              kMagenta);

    buildScale();

    for (int year = 1; year <= vehicletable::yearCount; ++year) {
        QLabel* label = addLabel(QStringLiteral("Label%1").arg(year), QString(),
                                 twips::rect(720 + kYearStep * (year - 1), 7140, 435, 255));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }

    const auto addButton = [this](const QString& name, const QString& caption, int left) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(twips::rect(left, 7380, 1575, 435));
        m_buttons.append(button);
        return button;
    };
    connect(addButton(QStringLiteral("cmdImprimer"), QStringLiteral("&Imprimer"), 2040),
            &QPushButton::clicked, this, &Form5::print);
    connect(addButton(QStringLiteral("cmdRetour"), QStringLiteral("&Retour"), 5160),
            &QPushButton::clicked, this, &Form5::retour);

    // Load handling.
    CentrerFenetre(this);
    title->setText(QStringLiteral("Véhicule:") + MarqueVehicule +
                   QStringLiteral("   immatriculation:  ") + ImmatriculationVehicule);
    date->setText(regional::longDateText(Services::instance().today()));
    for (QLabel* boxed : {title, date})
        fitTextInto(boxed);
    drawSeries(1, PrixKm, kBlue);
    drawSeries(51, PrixKmAmort, kRed);
    for (int year = 1; year <= vehicletable::yearCount; ++year)
        findChild<QLabel*>(QStringLiteral("Label%1").arg(year))->setText(AnneeLigne[year - 1]);
}

QLabel* Form5::addLabel(const QString& name, const QString& caption, QRect geometry,
                        double pointSize, bool bold) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setFont(designFont(pointSize, {.bold = bold}));
    return label;
}

void Form5::buildScale() {
    auto* vertical = new LineShape(QStringLiteral("Line31"), this, kBlack, 2);
    vertical->setPoints(kVerticalAxis, 600, kVerticalAxis, 7200);
    auto* horizontal = new LineShape(QStringLiteral("Line32"), this, kBlack, 2);
    horizontal->setPoints(180, kHorizontalAxis, 8700, kHorizontalAxis);
    for (int step = 0; step < 12; ++step) {
        auto* grid = new LineShape(QStringLiteral("Line%1").arg(33 + step), this, kBlack, 1,
                                   Qt::DashDotDotLine);
        grid->setPoints(300, kGridLines[step], 8520, kGridLines[step]);
        QLabel* scale =
            addLabel(QStringLiteral("Label%1").arg(41 + step), QString::number(step + 1),
                     twips::rect(0, kScaleTops[step], 375, 255));
        scale->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    for (int year = 1; year <= vehicletable::yearCount; ++year) {
        const int x = 960 + kYearStep * (year - 1);
        auto* tick = new LineShape(QStringLiteral("Line%1").arg(tickLine(year)), this, kBlack);
        tick->setPoints(x, kHorizontalAxis, x, 7140);
    }
}

void Form5::drawSeries(int firstLine, const std::array<double, vehicletable::yearCount>& values,
                       const QColor& colour) {
    // Segment i runs from year i to year i + 1; the fifteenth is flat at year 15's value.
    for (int year = 1; year <= vehicletable::yearCount; ++year) {
        const double left = kVerticalAxis + kYearStep * (year - 1);
        const double next =
            values[year < vehicletable::yearCount ? year : vehicletable::yearCount - 1];
        auto* segment =
            new LineShape(QStringLiteral("Line%1").arg(firstLine + year - 1), this, colour);
        segment->setPoints(left, heightOf(values[year - 1]), left + kYearStep, heightOf(next));
    }
}

void Form5::retour() {
    close();
}

void Form5::print() {
    for (QPushButton* button : std::as_const(m_buttons))
        button->hide();
    Services::printWindow(this);
    for (QPushButton* button : std::as_const(m_buttons))
        button->show();
}

void Form5::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // A window without a title gets no border from a window manager: its fixed single border
    // is drawn here, one pixel around the client area.
    QPainter painter(this);
    painter.setPen(kBlack);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Form5::closeEvent(QCloseEvent* event) {
    // "&Retour" and a window manager's close request alike: the recap comes up, rebuilt from
    // the workbook, before the graph goes.
    Screens::show(screen::Form4);
    QWidget::closeEvent(event);
}
