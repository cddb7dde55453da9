#pragma once

class QApplication;
class QPushButton;
class QWidget;

// Enter on a focused push button presses it, in every window, as Space does; Enter elsewhere in
// a window that has a default button presses that button, multi-line boxes included. Installed
// once by each program's main and by the tests.
void installButtonKeys(QApplication& application);

// Makes the button the window's default button: drawn as such, and pressed by Enter whichever
// control of the window has the focus. Dialogs have theirs from QPushButton::setDefault.
void setDefaultButton(QWidget* window, QPushButton* button);
