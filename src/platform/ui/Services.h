// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QSize>
#include <QString>

#include <optional>

class QPicture;
class QWidget;

enum class MessageButtons { Ok, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// What a file dialog is asked for: one filter entry and the name it offers.
struct FileDialogRequest {
    QString filterDescription; // " (*.xls)"
    QString filterPattern;     // "*.xls"
    QString offeredName;       // the name last chosen, or empty
    // A save dialog asks before replacing a file that exists, except this one (the file in
    // use, which saving onto itself leaves as it is).
    QString replacedWithoutQuestion;
};

// The desktop services the windows use and the tests replace: message boxes, file dialogs,
// printing, starting another program, today's date and ending the program.
class Services {
public:
    virtual ~Services() = default;

    virtual MessageAnswer showMessage(const QString& text, const QString& title,
                                      MessageButtons buttons, MessageIcon icon) = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> chooseFileToSave(const FileDialogRequest& request) = 0;
    // Shows the print dialog and prints the painting, recorded at `size` in pixels, fitted to
    // the page of the chosen printer; false when cancelled or when printing failed.
    virtual bool printPicture(const QPicture& picture, const QSize& size) = 0;
    // Starts a program by its full path, without arguments and without waiting.
    virtual bool startProgram(const QString& path) = 0;
    virtual QDate today() = 0;
    // Ends the program at once, without a question.
    virtual void endProgram() = 0;

    // The services of this run, set up by main or by a test.
    static Services& instance();
    static void install(Services* services);

    // A message with one OK button and no icon.
    static void tell(const QString& text, const QString& title);

    // Prints the window's whole client area on the printer chosen in the print dialog, painted
    // anew at the printer's resolution (texts as texts, lines as lines); false when the user
    // cancels or printing fails.
    static bool printWindow(QWidget* window);
};
