#include "platform/ui/FrenchTranslations.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/QtServices.h"
#include "platform/ui/Screens.h"
#include "resale/Form6.h"
#include "shell/Form1.h"
#include "shell/Form7.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PictureBox::setApplicationIconOnceStarted(QStringLiteral(":/art/bresvane-icon.svg"));
    installFrenchTranslations(application);
    QtServices services;
    Services::install(&services);

    Screens::registerScreen(QStringLiteral("Form1"), [] { return new Form1; });
    Screens::registerScreen(QStringLiteral("Form7"), [] { return new Form7; });
    Screens::registerScreen(QStringLiteral("Form6"), [] { return new Form6; });

    Screens::show(QStringLiteral("Form7"));
    return application.exec();
}
